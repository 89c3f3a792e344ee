/*
 * Takes a skeleton sprite from description files on disk through the packer, the game data loader
 * and the sprite table to the skeleton an instance gets. Each test packs a one-sprite game from
 * the fixture's folder; the loading tests then upload the texture pages and fill the sprite table
 * from the result. The failures differ by stage: a page that is no PNG stops the packing, while
 * unreadable skeleton JSON passes through it and shows up when the sprites load.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/sprite_loading.h"
#include "engine/gfx/sprite_services_impl.h"
#include "engine/gfx/sprite_table.h"
#include "engine/gfx/texture_table.h"
#include "engine/physics/skeleton_install.h"
#include "engine/physics/skeleton_of_instance.h"
#include "engine/physics/skeleton_sprite.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/physics/skeleton_fixture.h"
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
        Write("broken.png", "not an image");
        // Hooks and services are installed before the test body, which loads sprites and asks the
        // services for instance skeletons.
        Skeleton_InstallHooks();
        Sprites_InstallServices();
    }
    void TearDown() override {
        // Sprites hold page textures, so they are freed before the base class tears down.
        Sprite_FreeAll();
        std::filesystem::remove_all(m_folder);
        GfxTest::TearDown();
    }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the packer opens it. Binary mode keeps the PNG bytes free of newline translation.
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    /// The packed game whose only sprite has the skeleton description `skeleton`.
    std::vector<uint8_t> Packed(const std::string& skeleton) const {
        // The skeleton text is spliced in as it stands, so it must be a complete JSON value. File
        // names inside it are relative to m_folder, which is handed to the reader.
        const std::string json =
            R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Bones",
                           "major_version": 2},
                "sprites": [{"name": "spr_bones", "skeleton": )" +
            skeleton + "}]}";
        return pack::PackGame(pack::ReadJsonDescription(json, m_folder.string()));
    }

    // The process id keeps test processes that run at the same time out of each other's folders,
    // which matters because TearDown deletes the whole folder.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("vornak_skeleton_" + std::to_string(::getpid()));
};

TEST_F(SkeletonGameDataTest, APackedSkeletonSpriteLoadsIntoTheTableAndGivesItsInstancesSkeletons) {
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(
        Packed(R"({"json": "small.json", "atlas": "small.atlas", "pages": ["small.png"]})"), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    Sprites_LoadFromGameData(*data, TexturePages_Upload(*data));

    const CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "spr_bones");
    EXPECT_EQ(sprite->kind, kSpriteKindSkeleton);
    // The sprite holds its skeleton through a base type; the cast gives null if another kind was
    // installed.
    const auto* skeleton = dynamic_cast<const CSkeletonSprite*>(sprite->skeleton.get());
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->IsLoaded());
    EXPECT_EQ(skeleton->Data().animations.size(), 2u);
    EXPECT_TRUE(Texture_Exists(skeleton->GetAtlasPageTexture(0)));

    const std::unique_ptr<CSkeletonInstance> state = Sprites().Skeleton_Create(0);
    const auto* owned = dynamic_cast<const InstanceSkeleton*>(state.get());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->Skeleton().GetAnimationName(0), "wave") << "the first animation plays from the start";
}

TEST_F(SkeletonGameDataTest, ASkeletonThatCannotBeReadLeavesTheSpriteWithoutOne) {
    // An empty bone list is still valid JSON, so packing and loading succeed. The sprite keeps its
    // place in the table with a null skeleton, and creating an instance state from it gives null
    // too.
    Write("bad.json", R"({"bones": []})");
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(
        Packed(R"({"json": "bad.json", "atlas": "small.atlas", "pages": ["small.png"]})"), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    Sprites_LoadFromGameData(*data, TexturePages_Upload(*data));
    ASSERT_NE(Sprite_Data(0), nullptr);
    EXPECT_EQ(Sprite_Data(0)->skeleton, nullptr);
    EXPECT_EQ(Sprites().Skeleton_Create(0), nullptr);
}

TEST_F(SkeletonGameDataTest, ThePackerRefusesAPageThatIsNotAPng) {
    EXPECT_THROW(Packed(R"({"json": "small.json", "atlas": "small.atlas", "pages": ["broken.png"]})"),
                 pack::PackError);
}

} // namespace
} // namespace vornak::test
