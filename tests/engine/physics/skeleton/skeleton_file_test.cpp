/*
 * Adds a skeleton kept as loose files through Sprite_AddFromFile and checks the outcome. SetUp()
 * writes the JSON, the atlas and the page image into a temporary save area, and the tests then add
 * to, replace or remove those files before the call. Results are read from the returned index, the
 * global sprite table and the captured standard output, so the exact wording of the load messages
 * is under test too.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/png_codec.h"
#include "engine/data/sprite_chunk.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_install.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "engine/world/rooms/sprite_services.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/gfx/temp_save_area.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

namespace vornak::test {
namespace {

/// The small skeleton as the two files and the page image that sprite_add reads.
class SkeletonFileTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Skeleton_InstallHooks();
        // The sprite table is global, so it is emptied here as well as in TearDown(); the count of
        // 0 expected after failed adds depends on that.
        Sprite_FreeAll();
        std::filesystem::create_directories(m_save.root() / "bones");
        Write("bones/small.json", kSmallSkeleton);
        Write("bones/small.atlas", kSmallAtlas);
        // The size agrees with the atlas's "size: 64,32" line, at four bytes a pixel.
        RgbaImage page{64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)};
        std::vector<uint8_t> png;
        ASSERT_EQ(Png_Encode(page, png), "");
        Write("bones/small.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override {
        Sprite_FreeAll();
        GfxTest::TearDown();
    }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next call reads them. An existing file is replaced, and binary mode keeps the PNG
        // bytes unchanged.
        std::ofstream(m_save.root() / name, std::ios::binary) << bytes;
    }

    // Gives null both for an index without a sprite and for a sprite of another kind. The sprite
    // keeps ownership of the result.
    const CSkeletonSprite* SkeletonOf(int32_t index) const {
        const CSprite* sprite = Sprite_Data(index);
        return sprite != nullptr ? dynamic_cast<const CSkeletonSprite*>(sprite->skeleton.get()) : nullptr;
    }

    TempSaveArea m_save{"skeleton_file_test"};
};

TEST_F(SkeletonFileTest, EitherFileOfASkeletonAddsASkeletonSpriteWithItsPagesFromTheAtlasFolder) {
    for (const char* name : {"bones/small.json", "bones/SMALL.ATLAS"}) {
        if (std::string(name).ends_with("ATLAS")) {
            // Save-area names are exact: the upper-case name only says which kind of file it is.
            Write("bones/SMALL.atlas", kSmallAtlas);
            // No upper-case page image is needed, because the page name comes from the atlas text,
            // which still says small.png.
            Write("bones/SMALL.json", kSmallSkeleton);
        }
        testing::internal::CaptureStdout();
        const int32_t index = Sprite_AddFromFile(name, 1, false, true, false, false, 0, 0);
        // The capture ends before the first assertion, so a failing one cannot leave standard
        // output redirected.
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_GE(index, 0) << name << ": " << said;
        EXPECT_EQ(Sprite_Data(index)->kind, kSpriteKindSkeleton);
        EXPECT_EQ(Sprite_Data(index)->frameCount, kSkeletonFrameCount);
        const CSkeletonSprite* skeleton = SkeletonOf(index);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_TRUE(skeleton->IsLoaded());
        EXPECT_TRUE(Texture_Exists(skeleton->GetAtlasPageTexture(0))) << "small.png beside the atlas";
        EXPECT_EQ(said, "First region name: body, x: 0, y: 0\n"
                        "First page name: small.png, size: 64, 32\n"
                        "Default skin name: default\n");
    }
}

TEST_F(SkeletonFileTest, AMissingFileAddsNothingSilentlyAndABrokenSkeletonSaysWhy) {
    std::filesystem::remove(m_save.root() / "bones/small.atlas");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Sprite_AddFromFile("bones/small.json", 1, false, true, false, false, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    Write("bones/small.atlas", kSmallAtlas);
    // This is well-formed JSON, but the slot names a bone that is not in the list. The atlas is
    // whole again, so its first region is reported before the skeleton is refused.
    Write("bones/small.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nobody"}]})");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Sprite_AddFromFile("bones/small.json", 1, false, true, false, false, 0, 0), -1);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(said.starts_with("First region name: body, x: 0, y: 0\n")) << said;
    EXPECT_THAT(said, ::testing::HasSubstr("\nError: "));
    EXPECT_EQ(Sprite_Count(), 0);
}

} // namespace
} // namespace vornak::test
