/*
 * Tests the cell storage beneath the tilemap script functions: creating, resizing, reaching a
 * cell, and checking a tile index against a tile set. Most tests start from Numbered, whose values
 * encode their own row and column, so a cell moved to the wrong place shows in the comparison. The
 * maps are local objects, but the global tile mask is shared state.
 */
#include "engine/world/layers/background_table.h"
#include "engine/world/tilemaps/tilemap.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornak {
namespace {

/// A w x h map whose cell (x, y) holds 100 y + x + 1.
CLayerTilemapElement Numbered(int32_t w, int32_t h) {
    CLayerTilemapElement map;
    // The cells must exist before the loop, since Tilemap_Cell returns null for a map without
    // them.
    EXPECT_TRUE(Tilemap_CreateCells(map, w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            *Tilemap_Cell(map, x, y) = static_cast<uint32_t>(100 * y + x + 1);
    return map;
}

// A size with a zero side succeeds and is recorded, but leaves nothing to point at. Reusing one
// map also shows that creating again drops the earlier cells.
TEST(TilemapTest, CreateZeroesAndZeroSizesHaveNoCells) {
    CLayerTilemapElement map;
    ASSERT_TRUE(Tilemap_CreateCells(map, 3, 2));
    EXPECT_EQ(map.cells, std::vector<uint32_t>(6, 0));
    for (auto [w, h] : {std::pair{0, 0}, {4, 0}, {0, 4}}) {
        ASSERT_TRUE(Tilemap_CreateCells(map, w, h));
        EXPECT_FALSE(Tilemap_HasCells(map)) << w << " x " << h;
        EXPECT_EQ(map.width, w);
        EXPECT_EQ(Tilemap_Cell(map, 0, 0), nullptr);
    }
}

TEST(TilemapTest, SizesThatWouldWrapOrGoNegativeAreRefused) {
    CLayerTilemapElement map = Numbered(2, 2);
    // 65536 * 65537 is 2^32 + 65536. In 32 bits that wraps to 65536, which would pass the bound,
    // so the product must be formed in a wider type or avoided.
    const std::pair<int32_t, int32_t> refused[] = {
        {-1, 4},        {4, -1}, {INT32_MIN, INT32_MIN}, {1 << 15, 1 << 15}, // 2^30 cells: 0 modulo 2^30
        {65536, 65537},                                                      // past the bound, not wrapped
    };
    for (auto [w, h] : refused)
        EXPECT_FALSE(Tilemap_CreateCells(map, w, h)) << w << " x " << h;
    EXPECT_FALSE(Tilemap_Resize(map, 1 << 15, 1 << 15));
    EXPECT_FALSE(Tilemap_Resize(map, 65536, 65537));
    EXPECT_EQ(map.cells, Numbered(2, 2).cells) << "a refused size changes nothing";
    EXPECT_EQ(map.width, 2);
    EXPECT_TRUE(Tilemap_SizeFits(4096, 4096)) << "the bound itself fits";
    EXPECT_FALSE(Tilemap_SizeFits(4096, 4097));
}

// Rows move within the array when the width changes. Going from 3 to 4 columns shifts 101, at cell
// (0, 1), from entry 3 to entry 4.
TEST(TilemapTest, ResizeKeepsTheOverlapAndZeroesTheRest) {
    CLayerTilemapElement map = Numbered(3, 2);
    ASSERT_TRUE(Tilemap_Resize(map, 4, 3));
    EXPECT_EQ(map.cells, (std::vector<uint32_t>{1, 2, 3, 0, 101, 102, 103, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(Tilemap_Resize(map, 2, 3));
    EXPECT_EQ(map.cells, (std::vector<uint32_t>{1, 2, 101, 102, 0, 0}));
    ASSERT_TRUE(Tilemap_Resize(map, 2, 1));
    EXPECT_EQ(map.cells, (std::vector<uint32_t>{1, 2}));
}

// Unlike creation, which accepts 0 and refuses negatives, a resize turns both into 1.
TEST(TilemapTest, ResizeBelowTwoGivesOneAndKeepsColumnZero) {
    for (int32_t w : {0, 1, -5}) {
        CLayerTilemapElement map = Numbered(3, 2);
        ASSERT_TRUE(Tilemap_Resize(map, w, 2));
        EXPECT_EQ(map.width, 1) << w;
        EXPECT_EQ(map.cells, (std::vector<uint32_t>{1, 101})) << w;
    }
}

TEST(TilemapTest, CellsOutsideTheMapOrItsArrayAreNotReached) {
    CLayerTilemapElement map = Numbered(3, 2);
    EXPECT_EQ(*Tilemap_Cell(map, 2, 1), 103u);
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}})
        EXPECT_EQ(Tilemap_Cell(map, x, y), nullptr) << x << ", " << y;
    // The bounds check has to look at the array as well as the size: cell (2, 1) is entry 5, past
    // the four that remain.
    map.cells.resize(4); // an array shorter than its size says
    EXPECT_EQ(Tilemap_Cell(map, 2, 1), nullptr);
}

TEST(TilemapTest, TheIndexCheckUsesTheMapAndGlobalMasks) {
    CLayerTilemapElement map;
    CBackground tileSet;
    tileSet.tileCount = 8;
    EXPECT_TRUE(Tilemap_IndexFits(map, tileSet, 7));
    EXPECT_FALSE(Tilemap_IndexFits(map, tileSet, 8));
    EXPECT_TRUE(Tilemap_IndexFits(map, tileSet, 0xF0000007)) << "flags are not the index";
    // 0xFF & 0x3 is 3, below the 8 tiles, so the index passes.
    map.tileMask = 0x3;
    EXPECT_TRUE(Tilemap_IndexFits(map, tileSet, 0xFF));
    map.tileMask = 0x7FFFFFFF;
    Layer_System().globalTileMask = 0;
    EXPECT_TRUE(Tilemap_IndexFits(map, tileSet, 0x7FFFF));
    // Puts the shared mask back, as a value of 0 would make every later index check pass.
    Layer_System().globalTileMask = 0x7FFFFFFF;
}

} // namespace
} // namespace vornak
