/*
 * Packs a small game from a JSON description, reads it back and fills the sprite table, so a
 * skeleton is followed from its source files to an instance's pose. Packed() builds the bytes;
 * Load() reads them into m_data, uploads the texture pages and passes the result to
 * Sprites_LoadFromGameData. The tests then use the global sprite table, where index 0 is the
 * skeleton sprite and index 1 the one-frame patch sprite, and get instance skeletons from
 * Sprites().
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_services_impl.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_install.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "engine/physics/skeleton/skeleton_sprite_attachment.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"
#include "tools/pack/chunk_builder.h"
#include "tools/pack/file_output.h"
#include "tools/pack/json_description.h"

namespace vornak::test {
namespace {

/// A description folder holding the small skeleton's texts and a 64 x 32 page image.
class SkeletonGameDataTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        std::filesystem::create_directories(m_folder);
        Write("small.json", kSmallSkeleton);
        Write("small.atlas", kSmallAtlas);
        RgbaImage page{64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)};
        std::vector<uint8_t> png;
        ASSERT_EQ(Png_Encode(page, png), "");
        Write("small.png", std::string(png.begin(), png.end()));
        // Only the test of the packer's refusal names this file, so its content does not disturb
        // the other tests.
        Write("broken.png", "not an image");
        RgbaImage patch{8, 4, std::vector<uint8_t>(8 * 4 * 4, 200)};
        std::vector<uint8_t> patchPng;
        ASSERT_EQ(Png_Encode(patch, patchPng), "");
        Write("patch.png", std::string(patchPng.begin(), patchPng.end()));
        Skeleton_InstallHooks();
        Sprites_InstallServices();
    }
    void TearDown() override {
        Sprite_FreeAll();
        std::filesystem::remove_all(m_folder);
        GfxTest::TearDown();
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    /// The packed game whose only sprite has the skeleton description `skeleton`.
    std::vector<uint8_t> Packed(const std::string& skeleton) const {
        // The argument is pasted in unquoted, so it must be a complete JSON object. The file names
        // inside it are looked up in m_folder.
        const std::string json =
            R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Bones",
                           "major_version": 2},
                "sprites": [{"name": "spr_bones", "skeleton": )" +
            skeleton + R"(}, {"name": "spr_patch", "frames": ["patch.png"], "origin": [3, 2]}]})";
        return pack::PackGame(pack::ReadJsonDescription(json, m_folder.string()));
    }

    /// Packs and reads the game, then fills the sprite table from it; false when it does not read.
    bool Load(const std::string& skeleton) {
        // Success here covers the game data only: with bad.json the load still returns true,
        // although sprite 0 ends up without a skeleton. Tests that need the skeleton must check
        // for it separately.
        const LoadStatus status = GameData_Load(Packed(skeleton), nullptr, m_data);
        EXPECT_TRUE(status.ok()) << status.error;
        if (!status.ok()) return false;
        Sprites_LoadFromGameData(*m_data, TexturePages_Upload(*m_data));
        return true;
    }

    std::unique_ptr<GameData> m_data;
    // The process id keeps test processes running side by side out of each other's files. Tests
    // within one process reuse the name, so TearDown() removes the folder.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("vornak_skeleton_" + std::to_string(::getpid()));
};

TEST_F(SkeletonGameDataTest, APackedSkeletonSpriteLoadsIntoTheTableAndGivesItsInstancesSkeletons) {
    ASSERT_TRUE(Load(R"({"json": "small.json", "atlas": "small.atlas", "pages": ["small.png"]})"));

    const CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "spr_bones");
    EXPECT_EQ(sprite->kind, kSpriteKindSkeleton);
    const auto* skeleton = dynamic_cast<const CSkeletonSprite*>(sprite->skeleton.get());
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->IsLoaded());
    // The two are "wave" and "blink"; "wave" stands first in the JSON, which is why a new instance
    // plays it.
    EXPECT_EQ(skeleton->Data().animations.size(), 2u);
    EXPECT_TRUE(Texture_Exists(skeleton->GetAtlasPageTexture(0)));

    const std::unique_ptr<CSkeletonInstance> state = Sprites().Skeleton_Create(0);
    const auto* owned = dynamic_cast<const InstanceSkeleton*>(state.get());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->Skeleton().GetAnimationName(0), "wave") << "the first animation plays from the start";
}

TEST_F(SkeletonGameDataTest, AnAttachmentMadeOfASpriteFrameIsShownBySlotsAndKeptByCopies) {
    ASSERT_TRUE(Load(R"({"json": "small.json", "atlas": "small.atlas", "pages": ["small.png"]})"));
    const std::unique_ptr<CSkeletonInstance> state = Sprites().Skeleton_Create(0);
    // The cast relies on Skeleton_Create() giving an InstanceSkeleton, which the test above
    // establishes with a dynamic_cast.
    auto& owned = static_cast<InstanceSkeleton&>(*state);
    const CSprite& patch = *Sprite_Data(1);
    ASSERT_EQ(patch.entries.size(), 1u);

    EXPECT_FALSE(owned.Skeleton().SetSlotAttachment("body", "patch")) << "nothing of that name yet";
    SpriteAttachmentPlacement at;
    at.xOrigin = 5;
    at.colour = 0x0000FF;
    at.alpha = 0.5f;
    ASSERT_TRUE(Skeleton_AttachSpriteFrame(owned.Skeleton(), "patch", patch, 3, at)) << "frame 3 wraps to 0";
    // Making the attachment only registers it under its name; the slot shows it after this second
    // call, the same one that failed before the name existed.
    ASSERT_TRUE(owned.Skeleton().SetSlotAttachment("body", "patch"));
    EXPECT_EQ(owned.Skeleton().GetAttachment("body"), "patch");
    // Slot 0 is "body", the first slot in the skeleton's JSON.
    const SkeletonAttachment* made = owned.Skeleton().PoseState().Slots()[0].attachment;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->texture, patch.entries[0].texture);
    EXPECT_EQ(made->width, 8);
    // The placement's xOrigin of 5 is what counts, less the columns cropped from the frame's left;
    // the sprite's own origin of (3, 2) does not enter.
    EXPECT_EQ(made->x, 5 - patch.entries[0].cropX);
    // Red sits in the low byte, so 0x0000FF becomes red 1, green 0 and blue 0, with the alpha of
    // 0.5 carried over beside it.
    EXPECT_EQ(made->colour, (SkeletonColour{1, 0, 0, 0.5f}));
    const TextureRecord* page = Texture_Get(patch.entries[0].texture);
    ASSERT_NE(page, nullptr);
    // The region's right edge is the frame's left pixel on its page plus the width of 8, scaled to
    // a texture coordinate by the page's inverse width.
    EXPECT_FLOAT_EQ(made->region->u2, (patch.entries[0].x + 8) * page->inv_width);

    const std::unique_ptr<CSkeletonInstance> copy = owned.Clone();
    const auto& cloned = static_cast<const InstanceSkeleton&>(*copy);
    EXPECT_EQ(cloned.Skeleton().GetAttachment("body"), "patch");
    // The name alone would also match if both poses pointed at one object, so the addresses are
    // compared: a shared attachment would tie the clone to the original's lifetime.
    EXPECT_NE(cloned.Skeleton().PoseState().Slots()[0].attachment, made) << "the copy owns its own";
}

TEST_F(SkeletonGameDataTest, ASkeletonThatCannotBeReadLeavesTheSpriteWithoutOne) {
    // The text is valid JSON with an empty bone list, so it passes through packing and loading and
    // is turned down only when the sprite's skeleton is read.
    Write("bad.json", R"({"bones": []})");
    ASSERT_TRUE(Load(R"({"json": "bad.json", "atlas": "small.atlas", "pages": ["small.png"]})"));
    ASSERT_NE(Sprite_Data(0), nullptr);
    EXPECT_EQ(Sprite_Data(0)->skeleton, nullptr);
    // A sprite without a skeleton gives a null state, so callers have to test the result before
    // using it.
    EXPECT_EQ(Sprites().Skeleton_Create(0), nullptr);
}

TEST_F(SkeletonGameDataTest, ThePackerRefusesAPageThatIsNotAPng) {
    // The exception comes out of Packed() itself, so no game data is produced and the sprite table
    // is not touched.
    EXPECT_THROW(Packed(R"({"json": "small.json", "atlas": "small.atlas", "pages": ["broken.png"]})"),
                 pack::PackError);
}

} // namespace
} // namespace vornak::test
