/*
 * Checks how background records turn into table slots and how a tile set maps a tile number and a
 * frame to an image. The load test fills the shared table, which the fixture empties after each
 * test, while the image test uses a background of its own.
 */
#include "engine/data/resource_chunks.h"
#include "engine/world/layers/background_table.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

class BackgroundTableTest : public ::testing::Test {
  protected:
    void TearDown() override { Background_FreeAll(); }
};

TEST_F(BackgroundTableTest, LoadsRecordsWithTheirPageTexturesAndLeavesEmptySlots) {
    GameResources resources;
    TexturePageEntry entry{};
    entry.frameWidth = 64;
    entry.frameHeight = 32;
    // This is an index into pageTextures below, where entry 1 is 7, so the loaded background
    // reports 7.
    entry.texture = 1;
    resources.pageEntries.entries = {entry};
    BackgroundRecord tiles;
    tiles.name = "tiles";
    tiles.entry = 0;
    tiles.tileWidth = 16;
    tiles.tileHeight = 8;
    tiles.tileCount = 3;
    tiles.framesPerTile = 2;
    tiles.tileIds = {0, 0, 1, 2, 3, 4};
    BackgroundRecord bad = tiles;
    bad.entry = 5; // names no entry
    resources.backgrounds = {tiles, std::nullopt, bad};
    const int32_t pageTextures[] = {-1, 7};
    Backgrounds_Load(resources, pageTextures);

    const CBackground* bg = Background_GetOrNull(0);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name, "tiles");
    EXPECT_EQ(bg->entry.texture, 7);
    EXPECT_EQ(Background_GetWidth(0), 64);
    EXPECT_EQ(Background_GetHeight(0), 32);
    EXPECT_EQ(bg->tileCount, 3);
    EXPECT_FALSE(Background_Exists(1));
    EXPECT_FALSE(Background_GetOrNull(2)->hasEntry);
    EXPECT_EQ(Background_GetWidth(2), 0);
    EXPECT_FALSE(Background_Exists(3));
    EXPECT_FALSE(Background_Exists(-1));
}

TEST_F(BackgroundTableTest, TileImagesFollowTheAnimationFrames) {
    CBackground bg;
    bg.tileCount = 3;
    bg.framesPerTile = 2;
    // Images lie tile by tile, two each: for tile 1, frame 3 wraps to 1 and reads position 1 * 2 +
    // 1 = 3, image 2.
    bg.tileIds = {0, 0, 1, 2, 3, 4};
    EXPECT_EQ(bg.ImageOf(1, 0), 1);
    EXPECT_EQ(bg.ImageOf(1, 1), 2);
    EXPECT_EQ(bg.ImageOf(1, 3), 2) << "frames wrap";
    EXPECT_EQ(bg.ImageOf(2, -1), 4) << "negative frames wrap too";
    EXPECT_EQ(bg.ImageOf(9, 0), 9) << "outside the table: the tile's own number";
    // Zero frames leave nothing to wrap by, so the tile number comes back unchanged.
    bg.framesPerTile = 0;
    EXPECT_EQ(bg.ImageOf(2, 5), 2);
}

} // namespace
} // namespace vornak
