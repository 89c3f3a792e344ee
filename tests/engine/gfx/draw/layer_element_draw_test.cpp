/*
 * Checks how tiles, tilemaps, legacy tiles and sprite elements on a layer are drawn. The fixture
 * builds a small page whose four pixel colours in image 1 reveal any turn, mirroring or offset,
 * and registers it as tile set 0. Most tests draw and then read pixels from the back buffer; the
 * tilemap tests that care about geometry record the submitted vertices with a BatchRecorder
 * instead. The yellow border shows up in a readback if a tile is cut from the wrong place.
 */
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/draw/layer_element_draw.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/tilemaps/tile_word.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

/// A tile set of 2 x 2 tiles in one row of three images, each inside a 1-pixel border of
/// yellow: image 0 is yellow, image 1 is red green / blue white, image 2 all white. Tile 1
/// animates through images 1 and 2; tile 2 is image 2.
class LayerElementDrawTest : public GfxTest {
  protected:
    // Three images side by side, each 2 pixels plus a border of 1 on both sides: 3 * 4 = 12 wide
    // and 4 high.
    static constexpr int kImageWidth = 12, kImageHeight = 4;

    void SetUp() override {
        GfxTest::SetUp();
        std::vector<uint8_t> pixels(kImageWidth * kImageHeight * 4);
        auto put = [&](int x, int y, Rgba c) {
            uint8_t* p = &pixels[(y * kImageWidth + x) * 4];
            std::copy(c.begin(), c.end(), p);
        };
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x)
                put(x, y, kYellow);
        // Image 1 starts at column 4. Its border takes column 4 and row 0, so the tile itself
        // begins at (5, 1).
        put(5, 1, kRed), put(6, 1, kGreen), put(5, 2, kBlue), put(6, 2, kWhite);
        // Image 2 starts at column 8, which puts its tile in columns 9 and 10.
        for (int x : {9, 10})
            for (int y : {1, 2})
                put(x, y, kWhite);
        texture = Texture_Create(kImageWidth, kImageHeight, pixels.data());
        ASSERT_GE(texture, 0);
        auto tiles = std::make_unique<CBackground>();
        tiles->hasEntry = true;
        // The entry spans the whole texture without an offset, so positions in the tile set are
        // also positions in the pixels above.
        tiles->entry = {0,
                        0,
                        kImageWidth,
                        kImageHeight,
                        0,
                        0,
                        kImageWidth,
                        kImageHeight,
                        kImageWidth,
                        kImageHeight,
                        static_cast<int16_t>(texture)};
        tiles->width = kImageWidth;
        tiles->height = kImageHeight;
        tiles->tileWidth = tiles->tileHeight = 2;
        tiles->borderX = tiles->borderY = 1;
        tiles->columns = 3;
        tiles->tileCount = 3;
        tiles->framesPerTile = 2;
        // Holds framesPerTile images for each tile in turn, so tile t at frame f is entry t * 2 +
        // f. Tile 1 at frame 1 is entry 3, which is image 2.
        tiles->tileIds = {0, 0, 1, 2, 2, 2};
        // The table must be empty here, because the tests name this tile set by the literal index
        // 0.
        Background_FreeAll();
        Background_Add(std::move(tiles));
    }
    void TearDown() override {
        // The tile set goes before the texture that its entry refers to.
        Background_FreeAll();
        Texture_Free(texture);
        GfxTest::TearDown();
    }

    /// The 2 x 2 pixels at (x, y): top-left, top-right, bottom-left, bottom-right.
    std::array<Rgba, 4> Quad(int x, int y) {
        return {PixelAt(x, y), PixelAt(x + 1, y), PixelAt(x, y + 1), PixelAt(x + 1, y + 1)};
    }

    /// Every sprite vertex the batch has submitted so far, in order.
    static std::vector<gpu::SpriteVertex> SpriteVertices(BatchRecorder& recorder) {
        std::vector<gpu::SpriteVertex> out;
        for (const RecordedBatch& batch : recorder.Batches())
            out.insert(out.end(), batch.sprite.begin(), batch.sprite.end());
        return out;
    }

    int32_t texture = -1;
};

// Image 1 has a different colour in each corner, so each of the orientations listed gives its own
// order of four. A clockwise turn brings the bottom-left blue to the top left and the top-left red
// to the top right. Mirroring before the turn brings white to the top left; turning first would
// bring red there.
TEST_F(LayerElementDrawTest, MirrorFlipAndRotateBits) {
    const struct {
        uint32_t bits;
        std::array<Rgba, 4> expected;
    } cases[] = {
        {0, {kRed, kGreen, kBlue, kWhite}},
        {kTileMirrorBit, {kGreen, kRed, kWhite, kBlue}},
        {kTileFlipBit, {kBlue, kWhite, kRed, kGreen}},
        {kTileMirrorBit | kTileFlipBit, {kWhite, kBlue, kGreen, kRed}},
        {kTileRotateBit, {kBlue, kRed, kWhite, kGreen}},                  // a quarter turn clockwise
        {kTileRotateBit | kTileMirrorBit, {kWhite, kGreen, kBlue, kRed}}, // mirrored, then turned
    };
    int x = 2;
    for (const auto& c : cases) {
        Draw_Tile(0, 1 | c.bits, 0, static_cast<float>(x), 4, 0);
        // Steps by twice the tile width, which leaves two empty columns where a border drawn by
        // mistake would show.
        x += 4;
    }
    x = 2;
    for (const auto& c : cases) {
        EXPECT_EQ(Quad(x, 4), c.expected) << std::hex << c.bits;
        EXPECT_EQ(PixelAt(x + 2, 4), kBlack) << "the border is not drawn";
        x += 4;
    }
}

// The tiles stand 4 pixels apart on one row, so each word has its own quad to check. The first two
// must leave the buffer black, and the fractional frame 2.5 is floored to 2 before it wraps to 0.
TEST_F(LayerElementDrawTest, EmptyWordsIndicesPastTheCountAndAnimationFrames) {
    Draw_Tile(0, 0, 0, 0, 0, 0);                // empty
    Draw_Tile(0, 3, 0, 4, 0, 0);                // past the tile count
    Draw_Tile(0, 1, 1, 8, 0, 0);                // tile 1 at frame 1 is image 2
    Draw_Tile(0, 1, 2.5f, 12, 0, 0);            // frames wrap: frame 2 is frame 0
    Draw_Tile(0, 1 | 0x80000000u, 0, 16, 0, 0); // bit 31 is not part of the index
    EXPECT_EQ(Quad(0, 0), (std::array{kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(Quad(4, 0), (std::array{kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(Quad(8, 0), (std::array{kWhite, kWhite, kWhite, kWhite}));
    EXPECT_EQ(Quad(12, 0), (std::array{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(Quad(16, 0), (std::array{kRed, kGreen, kBlue, kWhite}));
}

TEST_F(LayerElementDrawTest, TilemapsDrawTheirCellsAtTheLayerOffsetUnderTheirMask) {
    CLayer layer;
    layer.x = 3;
    layer.y = 1;
    CLayerTilemapElement map;
    map.tileSet = 0;
    // A cell lands at layer offset plus map position plus 2 pixels per column and row: the first
    // is at (3 + 10, 1 + 20) = (13, 21). Cells are stored row by row, so index 4 is column 1, row
    // 1, at (15, 23).
    map.x = 10;
    map.y = 20;
    map.width = 3;
    map.height = 2;
    map.cells = {1, 0, 2, kTileFlipBit | 1, 1 | 0x100, 0};
    // The mask has to be applied before the tile index is read, since cell (1, 1) is expected to
    // look like plain tile 1. The flip bit must be kept in it, or cell (0, 1) would lose its flip.
    map.tileMask = 0xFF | kTileFlipBit; // drops the 0x100 of cell (1, 1)
    LayerTilemap_Draw(map, layer);
    EXPECT_EQ(Quad(13, 21), (std::array{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(Quad(15, 21), (std::array{kBlack, kBlack, kBlack, kBlack})) << "an empty cell";
    EXPECT_EQ(Quad(17, 21), (std::array{kWhite, kWhite, kWhite, kWhite}));
    EXPECT_EQ(Quad(13, 23), (std::array{kBlue, kWhite, kRed, kGreen}));
    EXPECT_EQ(Quad(15, 23), (std::array{kRed, kGreen, kBlue, kWhite}));
    // Position 1.5 counts as frame 1, where tile 1 shows the white image 2. The second draw covers
    // the first without a clear.
    map.animationPosition = 1.5f;
    LayerTilemap_Draw(map, layer);
    EXPECT_EQ(Quad(13, 21), (std::array{kWhite, kWhite, kWhite, kWhite})) << "the map's animation frame";
}

TEST_F(LayerElementDrawTest, TileImagesComeFromTheirColumnAndRowOfTheGridAndFramesWrapBothWays) {
    // The same page cut as three columns of 2 x 1 images without a top border: image 3k + c
    // lies at column c, row k.
    auto rows = std::make_unique<CBackground>(*Background_GetOrNull(0));
    // Works on a copy, so set 0 keeps its animation for the last three cases. With no border above
    // or below, images lie 1 pixel apart down the page, while borderX stays 1 and keeps them 4
    // apart across.
    rows->tileHeight = 1;
    rows->borderY = 0;
    rows->tileCount = 9;
    // Without animation frames the tile index itself is the image number. Word 4 is 3 * 1 + 1, so
    // column 1, row 1, which starts at pixel (5, 1), the red one.
    rows->framesPerTile = 0;
    rows->tileIds.clear();
    const int32_t rowSet = Background_Add(std::move(rows));
    const struct {
        int32_t tileSet;
        uint32_t word;
        float frame;
        Rgba left, right; ///< the tile's top two pixels
    } cases[] = {
        {rowSet, 4, 0, kRed, kGreen},     // column 1, row 1
        {rowSet, 7, 0, kBlue, kWhite},    // column 1, row 2
        {rowSet, 1, 0, kYellow, kYellow}, // column 1, row 0: the border
        {0, 1, -1, kWhite, kWhite},       // frame -1 is frame 1: image 2
        {0, 1, -2, kRed, kGreen},         // frame -2 is frame 0: image 1
        {0, 1, -2.5f, kWhite, kWhite},    // floor(-2.5) = -3 is frame 1
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        Draw_Tile(cases[i].tileSet, cases[i].word, cases[i].frame, static_cast<float>(4 * i), 0, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int x = static_cast<int>(4 * i);
        EXPECT_EQ(PixelAt(x, 0), cases[i].left) << i;
        EXPECT_EQ(PixelAt(x + 1, 0), cases[i].right) << i;
    }
}

// Draws the same map twice, once as a whole and once cell by cell through Draw_Tile, and requires
// identical vertices in the same order. Any shortcut taken by Tilemap_Draw must therefore keep the
// corner order, texture coordinates and colours of Draw_Tile.
TEST_F(LayerElementDrawTest, TilemapsDrawTheQuadsTheirCellsDrawOneByOne) {
    CLayerTilemapElement map;
    map.tileSet = 0;
    map.width = 4;
    map.height = 3;
    // Every flag combination, an index past the count, an empty word, a masked-off bit; the
    // cell array ends two cells into the last row, which ends the drawing there.
    map.cells = {1,
                 2 | kTileMirrorBit,
                 1 | kTileFlipBit,
                 2 | kTileRotateBit,
                 1 | kTileMirrorBit | kTileFlipBit,
                 1 | kTileRotateBit | kTileMirrorBit,
                 0,
                 3,
                 1 | kTileRotateBit | kTileFlipBit | 0x100,
                 2 | kTileRotateBit | kTileMirrorBit | kTileFlipBit};
    map.tileMask = 0xFF | kTileMirrorBit | kTileFlipBit | kTileRotateBit;
    map.animationPosition = 1.5f;
    const float x = 4, y = 8;
    // Must exist before the first draw, as it collects the batches of both passes.
    BatchRecorder recorder;
    Tilemap_Draw(map, x, y);
    const std::vector<gpu::SpriteVertex> drawn = SpriteVertices(recorder);
    for (size_t at = 0; at < map.cells.size(); ++at) {
        // Index 9 is column 1, row 2, so its tile goes to (4 + 2, 8 + 4) = (6, 12).
        const auto cx = static_cast<float>(at % 4), cy = static_cast<float>(at / 4);
        // Draw_Tile gets the word as it is, so the map's mask is applied here by hand.
        Draw_Tile(0, map.cells[at] & map.tileMask, map.animationPosition, x + 2 * cx, y + 2 * cy, 0);
    }
    // Holds both passes, the map's vertices first and the single tiles' after them, which is why
    // the size doubles and the second half is compared with the first.
    const std::vector<gpu::SpriteVertex> all = SpriteVertices(recorder);
    ASSERT_EQ(all.size(), 2 * drawn.size());
    // Ten cells less the empty word and index 3, which is past the count; each tile is two
    // triangles, so 6 vertices.
    EXPECT_EQ(drawn.size(), 8u * 6u) << "eight cells hold a tile";
    EXPECT_EQ(std::memcmp(all.data(), all.data() + drawn.size(), drawn.size() * sizeof(gpu::SpriteVertex)),
              0);
}

// The cell array holds four valid tiles in each case, so the size alone decides whether something
// is drawn. The rows at y = -100 repeat negative heights with the map above the view, where
// leaving out rows that can't be seen must not bring any cells back.
TEST_F(LayerElementDrawTest, TilemapsOfNoColumnsOrNoRowsDrawNothingWhateverTheirCells) {
    const struct {
        int32_t width, height;
        float y; ///< the map's top: inside the view, or far above it
        size_t vertices;
    } cases[] = {{2, 2, 0, 4 * 6}, // the same cells in a 2 x 2 map draw
                 {0, 2, 0, 0},     {2, 0, 0, 0},     {-1, 2, 0, 0},
                 {2, -1, 0, 0},    {2, -1, -100, 0}, {-3, -3, -100, 0}};
    for (const auto& c : cases) {
        CLayerTilemapElement map;
        map.tileSet = 0;
        map.width = c.width;
        map.height = c.height;
        map.cells = {1, 1, 1, 1};
        // A new recorder for each case, so the count doesn't include vertices of the cases before.
        BatchRecorder recorder;
        Tilemap_Draw(map, 0, c.y);
        EXPECT_EQ(SpriteVertices(recorder).size(), c.vertices)
            << c.width << " x " << c.height << " at " << c.y;
    }
}

TEST_F(LayerElementDrawTest, LegacyTilesDrawTheirRegionScaledAndHideWhenInvisible) {
    CLayer layer;
    layer.x = 1;
    CLayerTileElement tile;
    tile.visible = true;
    // Names the fixture's tile set, not an entry of the sprite table.
    tile.sprite = 0;
    tile.x = 20;
    tile.y = 30;
    // The region covers the red and green pixels at (5, 1) and (6, 1). Doubled in width from x =
    // 20 + 1, red fills columns 21 and 22 and green 23 and 24; the height stays one row.
    tile.regionLeft = 5;
    tile.regionTop = 1;
    tile.regionWidth = 2;
    tile.regionHeight = 1;
    tile.xscale = 2;
    LayerTile_Draw(tile, layer);
    EXPECT_EQ(PixelAt(21, 30), kRed);
    EXPECT_EQ(PixelAt(22, 30), kRed);
    EXPECT_EQ(PixelAt(23, 30), kGreen);
    EXPECT_EQ(PixelAt(24, 30), kGreen);
    EXPECT_EQ(PixelAt(21, 31), kBlack);
    tile.visible = false;
    // Moved to a row not drawn on yet, so the red of the first draw can't be mistaken for this
    // one.
    tile.y = 40;
    LayerTile_Draw(tile, layer);
    EXPECT_EQ(PixelAt(21, 40), kBlack);
}

TEST_F(LayerElementDrawTest, SpriteElementsDrawAtTheLayerOffsetWithTheirBlend) {
    auto sprite = std::make_unique<CSprite>();
    RgbaImage strip{2, 2, std::vector<uint8_t>(2 * 2 * 4, 255)};
    ASSERT_TRUE(sprite->SetFromStrip(strip, 1, false, true, false, false, 0, 0));
    // Leaves the new sprite as the only one, so that index + 1 below is sure to be missing.
    Sprite_FreeAll();
    const int32_t index = Sprite_Add(std::move(sprite));
    CLayer layer;
    layer.x = 10;
    layer.y = 20;
    CLayerSpriteElement element;
    element.sprite = index;
    element.x = 5;
    element.y = 6;
    element.xscale = 2;
    element.blend = 0xFF0000FF; // red, whatever the top byte holds
    LayerSprite_Draw(element, layer);
    element.sprite = index + 1; // no such sprite
    element.y = 40;
    LayerSprite_Draw(element, layer);
    // The 2 x 2 sprite starts at (10 + 5, 20 + 6) and is doubled in width, giving 4 x 2 = 8
    // pixels. A draw with the missing sprite would show as red outside this area.
    const Coverage c = CountCoverage(ReadBack(), kRed, 15, 26, 19, 28);
    EXPECT_EQ(c.inside, 8);
    EXPECT_EQ(c.outside, 0);
    // The fixture's TearDown frees backgrounds but not sprites, so this test clears the sprite
    // table itself.
    Sprite_FreeAll();
}

} // namespace
} // namespace vornak::test
