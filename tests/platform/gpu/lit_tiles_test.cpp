/*
 * Checks LitTiles, a grid that records which parts of a target were touched and gives them back as
 * a list of rectangles. Tests mark rectangles or triangles on a new grid and compare the runs it
 * returns, their order included, from the top down. The targets of 200 x 100 and 128 x 128 use
 * tiles of 8 x 8 pixels, so the expected numbers are mostly multiples of 8. Larger targets and
 * short output lists make the grid coarser, which has its own test.
 */
#include "platform/gpu/lit_tiles.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vornak::gpu {
namespace {

std::vector<PixelRect> RunsOf(const LitTiles& tiles, const PixelRect& within, int min_side = 0) {
    // The room is limited to 16 runs on purpose, as Runs joins tiles into larger blocks when they
    // do not fit. Only the first `count` entries are filled.
    std::array<PixelRect, 16> out;
    const size_t count = tiles.Runs(within, out, min_side);
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(LitTilesTest, RunsHoldTheTilesTouchedWithinTheBoundsAskedFor) {
    // Pixel (40, 70) is in column 5, row 8, so its tile starts at 40, 64. Marks widen to whole
    // tiles and are then cut to the bounds: the one at 5, 5 lights 0 to 8, of which 5 to 8 is
    // left. With blocks of 32 the same pixel gives 32 to 64 across and 64 to 96 down.
    const struct {
        const char* name;
        std::vector<PixelRect> marked;
        PixelRect within;
        int min_side;
        std::vector<PixelRect> runs;
    } cases[] = {
        {"nothing marked", {}, {0, 0, 200, 100}, 0, {}},
        {"one pixel lights its tile", {{40, 70, 1, 1}}, {0, 0, 200, 100}, 0, {{40, 64, 8, 8}}},
        {"far apart parts, cut to the bounds",
         {{5, 5, 2, 2}, {150, 80, 10, 10}},
         {5, 5, 155, 85},
         0,
         {{5, 5, 3, 3}, {144, 80, 16, 10}}},
        {"a part over a tile edge, joined down its rows",
         {{30, 30, 4, 40}},
         {0, 0, 200, 100},
         0,
         {{24, 24, 16, 48}}},
        {"rows of different columns stay apart",
         {{0, 0, 64, 10}, {0, 40, 32, 10}},
         {0, 0, 200, 100},
         0,
         {{0, 0, 64, 16}, {0, 40, 32, 16}}},
        {"the short last tiles end at the target's edge",
         {{195, 99, 50, 50}},
         {0, 0, 200, 100},
         0,
         {{192, 96, 8, 4}}},
        {"nothing asked for outside the target", {{0, 0, 10, 10}}, {300, 0, 10, 10}, 0, {}},
        {"over blocks of 32 pixels", {{40, 70, 1, 1}}, {0, 0, 200, 100}, 32, {{32, 64, 32, 32}}},
        {"blocks joined along a row and down", {{30, 30, 4, 40}}, {0, 0, 200, 100}, 32, {{0, 0, 64, 96}}},
    };
    for (const auto& c : cases) {
        // Marks add up, so each case needs a grid of its own.
        LitTiles tiles(200, 100);
        for (const PixelRect& r : c.marked)
            tiles.Mark(r);
        EXPECT_EQ(RunsOf(tiles, c.within, c.min_side), c.runs) << c.name;
    }
}

TEST(LitTilesTest, UnmarkingClearsOnlyTheTilesWhollyInside) {
    LitTiles tiles(200, 100);
    tiles.Mark({0, 0, 200, 100});
    tiles.Unmark({10, 0, 190, 37}); // columns 2.. whole (the last one short), rows 0..3 whole
    // Column 1 spans 8 to 16 and row 4 spans 32 to 40. Both are only partly inside the unmarked
    // rectangle and stay lit, leaving two columns beside the hole and everything from 32 down.
    EXPECT_EQ(RunsOf(tiles, {0, 0, 200, 100}), (std::vector<PixelRect>{{0, 0, 16, 32}, {0, 32, 200, 68}}));
}

TEST(LitTilesTest, LargeTargetsTakeWiderTilesAndTooManyRunsTakeWiderBlocks) {
    LitTiles wide(4096, 64); // 16-pixel tiles across, 256 of them
    wide.Mark({100, 10, 1, 1});
    // Only the width of the tiles grows: pixel 100 falls in 96 to 112, while row 10 still has an
    // 8-pixel tile, 8 to 16.
    EXPECT_EQ(RunsOf(wide, {0, 0, 4096, 64}), (std::vector<PixelRect>{{96, 8, 16, 8}}));
    LitTiles scattered(2048, 32);
    // One pixel every 64 lights 32 separate tiles, twice the room RunsOf gives. The joined blocks
    // are cut at the target's height of 32.
    for (int x = 0; x < 2048; x += 64)
        scattered.Mark({x, 0, 1, 1});
    // 32 tiles apart do not fit in 16 runs, nor do blocks of 2 or 4 tiles; blocks of 8 (64
    // pixels) join them all.
    EXPECT_EQ(RunsOf(scattered, {0, 0, 2048, 32}), (std::vector<PixelRect>{{0, 0, 2048, 32}}));
    scattered.Mark({0, 0, 2048, 32});
    // One element gives the empty span a real address. With the whole target lit, a result of 0
    // can only come from the missing room.
    std::array<PixelRect, 1> one;
    EXPECT_EQ(scattered.Runs({0, 0, 2048, 32}, std::span<PixelRect>(one.data(), 0)), 0u) << "no room at all";
}

std::vector<PixelRect> TriangleRuns(const std::array<double, 3>& xs, const std::array<double, 3>& ys,
                                    const PixelRect& within, int grow) {
    LitTiles tiles(128, 128);
    // The marks are limited to `within`, but the runs are read over the whole grid, so a tile lit
    // outside the limit would show in the result.
    tiles.MarkTriangle(xs, ys, within, grow);
    return RunsOf(tiles, {0, 0, 128, 128});
}

TEST(LitTilesTest, APrimitiveLightsOnlyTheTilesAlongIt) {
    const PixelRect all{0, 0, 128, 128};
    // `grow` widens the shape in pixels before tiles are chosen. Grown by 1, the point at 20.5
    // reaches 19.5 to 21.5 and stays in tile 16 to 24, while the one at 8.5 reaches back to 7.5
    // and lights four tiles. The limit keeps whole tiles: a draw reaching from x 20 still lights
    // the tile starting at 16.
    const struct {
        const char* name;
        std::array<double, 3> xs, ys;
        PixelRect within;
        int grow;
        std::vector<PixelRect> runs;
    } cases[] = {
        {"a point in a tile's middle", {20.5, 20.5, 20.5}, {20.5, 20.5, 20.5}, all, 1, {{16, 16, 8, 8}}},
        {"a point by a tile's corner lights its neighbours",
         {8.5, 8.5, 8.5},
         {8.5, 8.5, 8.5},
         all,
         1,
         {{0, 0, 16, 16}}},
        // Down a diagonal line the tiles along it: its bounds would light 6 x 6 tiles.
        {"a diagonal line",
         {4, 44, 44},
         {4, 44, 44},
         all,
         1,
         {{0, 0, 16, 8}, {0, 8, 24, 8}, {8, 16, 24, 8}, {16, 24, 24, 8}, {24, 32, 24, 8}, {32, 40, 16, 8}}},
        {"a thin triangle along a row", {2, 60, 2}, {10, 10.5, 11}, all, 0, {{0, 8, 64, 8}}},
        {"a triangle on a tile's edges lights that tile alone",
         {8, 16, 8},
         {8, 8, 16},
         all,
         0,
         {{8, 8, 8, 8}}},
        {"corners a hair past the tile's edges light no more",
         {7.9999, 16.0001, 7.9999},
         {7.9999, 7.9999, 16.0001},
         all,
         0,
         {{8, 8, 8, 8}}},
        {"grown, the tiles around it too", {8, 16, 8}, {8, 8, 16}, all, 1, {{0, 0, 24, 16}, {0, 16, 16, 8}}},
        {"cut to what the draw can reach",
         {4, 44, 44},
         {4, 44, 44},
         {20, 0, 108, 128},
         1,
         {{16, 16, 16, 8}, {16, 24, 24, 8}, {24, 32, 24, 8}, {32, 40, 16, 8}}},
        {"outside what it can reach", {4, 10, 4}, {4, 4, 10}, {64, 64, 64, 64}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TriangleRuns(c.xs, c.ys, c.within, c.grow), c.runs) << c.name;
}

// A sprite's rectangle is marked at once: it must light exactly what its two triangles would,
// split along either diagonal, with corners on, a hair off and between tile edges.
TEST(LitTilesTest, ARectangleLightsWhatItsTwoHalvesLight) {
    // Besides corners on and off tile edges, the cases include a rectangle far past the target,
    // one limited to a narrow band, and one without width, whose triangles are flat lines.
    const struct {
        double left, top, right, bottom;
        PixelRect within;
    } cases[] = {
        {8, 8, 16, 16, {0, 0, 128, 128}},          {7.9999, 7.9999, 16.0001, 16.0001, {0, 0, 128, 128}},
        {3.5, 60.25, 97.75, 61, {0, 0, 128, 128}}, {-20, -5, 40.5, 300, {0, 0, 128, 128}},
        {10, 10, 90, 90, {30, 0, 20, 128}},        {50.5, 50.5, 50.5, 80, {0, 0, 128, 128}},
    };
    for (const auto& c : cases) {
        LitTiles rectangle(128, 128);
        rectangle.MarkRectangle(c.left, c.top, c.right, c.bottom, c.within);
        // The upper and lower halves meet on the diagonal from top left to bottom right, the left
        // and right halves on the one from top right to bottom left.
        const std::array<double, 3> upper_xs{c.left, c.right, c.right}, upper_ys{c.top, c.top, c.bottom};
        const std::array<double, 3> lower_xs{c.left, c.right, c.left}, lower_ys{c.top, c.bottom, c.bottom};
        const std::array<double, 3> left_xs{c.left, c.right, c.left}, left_ys{c.top, c.top, c.bottom};
        const std::array<double, 3> right_xs{c.right, c.right, c.left}, right_ys{c.top, c.bottom, c.bottom};
        LitTiles main_diagonal(128, 128), other_diagonal(128, 128);
        // Each grid takes both halves of one split, so it ends up with every tile that either half
        // touches. They are not grown, as MarkRectangle takes no such width.
        main_diagonal.MarkTriangle(upper_xs, upper_ys, c.within, 0);
        main_diagonal.MarkTriangle(lower_xs, lower_ys, c.within, 0);
        other_diagonal.MarkTriangle(left_xs, left_ys, c.within, 0);
        other_diagonal.MarkTriangle(right_xs, right_ys, c.within, 0);
        const PixelRect all{0, 0, 128, 128};
        EXPECT_EQ(RunsOf(rectangle, all), RunsOf(main_diagonal, all)) << c.left << "," << c.top;
        EXPECT_EQ(RunsOf(rectangle, all), RunsOf(other_diagonal, all)) << c.left << "," << c.top;
    }
}

} // namespace
} // namespace vornak::gpu
