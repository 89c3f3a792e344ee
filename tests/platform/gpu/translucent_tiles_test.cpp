/*
 * Uploads made-up pixels to two tile maps, one marking tiles with texels that are not opaque and
 * one marking tiles with texels that are not fully clear, and compares the marked runs of both. A
 * first upload covers the whole image, and some cases overwrite part of it to see which marks are
 * dropped. The last test marks rectangles directly and asks for the largest area left unmarked.
 */
#include "platform/gpu/translucent_tiles.h"

#include "platform/gpu/pixel_rects.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vornak::gpu {
namespace {

constexpr int kTile = LitTiles::kTileSide;
constexpr int kSide = 2 * kTile; // two tiles by two

// Returns the marked tiles as rectangles over the full image. Neighbouring tiles come back joined,
// so four marked tiles compare as one {0, 0, kSide, kSide}.
std::vector<PixelRect> MarkedRuns(const LitTiles& tiles) {
    std::array<PixelRect, 16> out;
    const size_t count = tiles.Runs({0, 0, kSide, kSide}, out);
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count)};
}

/// `rect`'s pixels of `bytes` each, every alpha `alpha` but that of the texel at (x, y) in it.
std::vector<uint8_t> Pixels(const PixelRect& rect, int bytes, uint8_t alpha, int x, int y, uint8_t other) {
    // The bytes other than alpha are 0x7F, neither clear nor opaque. Reading one of them as alpha
    // would mark tiles in both maps and fail the cases.
    std::vector<uint8_t> pixels(static_cast<size_t>(rect.width * rect.height * bytes), 0x7F);
    // Alpha is the last byte of a texel: offsets 3, 7, 11 with four bytes each and 1, 3, 5 with
    // two.
    for (int i = 0; i < rect.width * rect.height; ++i)
        pixels[static_cast<size_t>(i * bytes + bytes - 1)] = i == y * rect.width + x ? other : alpha;
    return pixels;
}

TEST(TranslucentTilesTest, UploadsMarkTheTilesHoldingTexelsNotOpaqueAndThoseHoldingVisibleOnes) {
    const PixelRect whole{0, 0, kSide, kSide};
    const struct {
        const char* name;
        int bytes;
        uint8_t alpha, other;
        // An empty rectangle means there is no second upload. An update one column narrower than
        // its tile cannot clear that tile's mark, because the texels of the last column keep their
        // earlier alpha.
        PixelRect update; ///< then uploaded all of `alpha`, after the whole of `other`
        std::vector<PixelRect> translucent, visible;
    } cases[] = {
        {"opaque but one faint texel", 4, 0xFF, 1, {}, {{kTile, 0, kTile, kTile}}, {{0, 0, kSide, kSide}}},
        {"clear but one faint texel", 4, 0, 1, {}, {{0, 0, kSide, kSide}}, {{kTile, 0, kTile, kTile}}},
        {"clear but one opaque texel, of grey and alpha",
         2,
         0,
         0xFF,
         {},
         {{0, 0, kSide, kSide}},
         {{kTile, 0, kTile, kTile}}},
        {"a whole tile updated clear",
         4,
         0,
         0xFF,
         {0, kTile, kTile, kTile},
         {{0, kTile, kTile, kTile}},
         {{0, 0, kSide, kTile}, {kTile, kTile, kTile, kTile}}},
        {"part of a tile updated clear keeps it",
         4,
         0,
         0xFF,
         {0, kTile, kTile - 1, kTile},
         {{0, kTile, kTile, kTile}},
         {{0, 0, kSide, kSide}}},
        {"a whole tile updated opaque",
         4,
         0xFF,
         0,
         {kTile, 0, kTile, kTile},
         {{0, 0, kTile, kTile}, {0, kTile, kSide, kTile}},
         {{kTile, 0, kTile, kTile}}},
    };
    for (const auto& c : cases) {
        // Both maps get the same uploads, since a tile can be marked in both: one opaque texel in
        // a clear tile leaves it translucent and visible at once.
        LitTiles translucent(kSide, kSide), visible(kSide, kSide);
        // Made whole of one alpha, then the update; or with one texel of another alpha in the
        // second tile of the top row.
        const bool updated = !PixelRect_IsEmpty(c.update);
        // Passing `other` as both alphas makes the image uniform, so the position given with it
        // does not matter. In the cases without an update the odd texel is at (kTile + 1, 1), one
        // in from the tile's corner.
        const std::vector<uint8_t> made = updated ? Pixels(whole, c.bytes, c.other, 0, 0, c.other)
                                                  : Pixels(whole, c.bytes, c.alpha, kTile + 1, 1, c.other);
        TranslucentTiles_Record(translucent, whole, made.data(), c.bytes);
        VisibleTiles_Record(visible, whole, made.data(), c.bytes);
        if (updated) {
            // The part holds only the update's own texels, packed to its width, so the pointer
            // passed on is to the update's first texel and not into the whole image.
            const std::vector<uint8_t> part = Pixels(c.update, c.bytes, c.alpha, 0, 0, c.alpha);
            TranslucentTiles_Record(translucent, c.update, part.data(), c.bytes);
            VisibleTiles_Record(visible, c.update, part.data(), c.bytes);
        }
        EXPECT_EQ(MarkedRuns(translucent), c.translucent) << c.name;
        EXPECT_EQ(MarkedRuns(visible), c.visible) << c.name;
    }
}

// The 200 x 100 image ends in a short column and a short row of tiles, so a result reaching them
// must stop at the image's edge. Marks widen to whole tiles: were tiles 32 wide, the one-pixel
// mark at x = 40 would take columns 32 to 63, and 40 / 32 * 32 + 32 = 64 is where the free area
// starts. In the last case the free 96 columns on the left beat the 72 right of x = 128.
TEST(TranslucentTilesTest, TheLargestUnmarkedRectangleIsOfWholeTilesCutToTheBoundsAskedFor) {
    const struct {
        const char* name;
        std::vector<PixelRect> marked;
        PixelRect within, largest;
    } cases[] = {
        {"every tile marked", {{0, 0, 200, 100}}, {0, 0, 200, 100}, {}},
        {"nothing marked, cut to the bounds", {}, {5, 3, 150, 90}, {5, 3, 150, 90}},
        {"the middle of a ring",
         {{0, 0, 200, kTile}, {0, 2 * kTile, 200, 100 - 2 * kTile}, {0, 0, kTile, 100}, {192, 0, 8, 100}},
         {0, 0, 200, 100},
         {kTile, kTile, 192 - kTile, kTile}},
        {"the taller of two, through a short last row",
         {{0, 0, 200, kTile}, {40, kTile, 1, 60}},
         {0, 0, 200, 100},
         {40 / kTile * kTile + kTile, kTile, 200 - (40 / kTile * kTile + kTile), 100 - kTile}},
        {"the wider of two", {{96, 0, 32, 100}}, {0, 0, 200, 100}, {0, 0, 96, 100}},
    };
    for (const auto& c : cases) {
        LitTiles tiles(200, 100);
        for (const PixelRect& r : c.marked)
            tiles.Mark(r);
        // With every tile marked the expected answer is the empty rectangle.
        EXPECT_EQ(LitTiles_LargestUnmarked(tiles, c.within), c.largest) << c.name;
    }
}

} // namespace
} // namespace vornak::gpu
