#include "platform/gpu/lit_tiles.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vornak::gpu {
namespace {

std::vector<PixelRect> RunsOf(const LitTiles& tiles, const PixelRect& within) {
    std::array<PixelRect, 16> out;
    const size_t count = tiles.Runs(within, out);
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(LitTilesTest, RunsHoldTheTilesTouchedWithinTheBoundsAskedFor) {
    const struct {
        const char* name;
        std::vector<PixelRect> marked;
        PixelRect within;
        std::vector<PixelRect> runs;
    } cases[] = {
        {"nothing marked", {}, {0, 0, 200, 100}, {}},
        {"one pixel lights its tile", {{40, 70, 1, 1}}, {0, 0, 200, 100}, {{32, 64, 32, 32}}},
        {"far apart parts, cut to the bounds",
         {{5, 5, 2, 2}, {150, 80, 10, 10}},
         {5, 5, 155, 85},
         {{5, 5, 27, 27}, {128, 64, 32, 26}}},
        {"a part over a tile edge, joined down its rows",
         {{30, 30, 4, 40}},
         {0, 0, 200, 100},
         {{0, 0, 64, 96}}},
        {"rows of different columns stay apart",
         {{0, 0, 64, 10}, {0, 40, 32, 10}},
         {0, 0, 200, 100},
         {{0, 0, 64, 32}, {0, 32, 32, 32}}},
        {"the short last tiles end at the target's edge",
         {{195, 99, 50, 50}},
         {0, 0, 200, 100},
         {{192, 96, 8, 4}}},
        {"nothing asked for outside the target", {{0, 0, 10, 10}}, {300, 0, 10, 10}, {}},
    };
    for (const auto& c : cases) {
        LitTiles tiles(200, 100);
        for (const PixelRect& r : c.marked)
            tiles.Mark(r);
        EXPECT_EQ(RunsOf(tiles, c.within), c.runs) << c.name;
    }
}

TEST(LitTilesTest, UnmarkingClearsOnlyTheTilesWhollyInside) {
    LitTiles tiles(200, 100);
    tiles.Mark({0, 0, 200, 100});
    tiles.Unmark({10, 0, 190, 40}); // columns 1..6 whole (the last one short), row 0 whole
    EXPECT_EQ(RunsOf(tiles, {0, 0, 200, 100}), (std::vector<PixelRect>{{0, 0, 32, 32}, {0, 32, 200, 68}}));
}

TEST(LitTilesTest, LargeTargetsTakeWiderTilesAndTooManyRunsGiveNone) {
    LitTiles wide(4096, 64); // 64-pixel tiles across, 64 of them
    wide.Mark({100, 10, 1, 1});
    EXPECT_EQ(RunsOf(wide, {0, 0, 4096, 64}), (std::vector<PixelRect>{{64, 0, 64, 32}}));
    LitTiles scattered(2048, 32);
    for (int x = 0; x < 2048; x += 64)
        scattered.Mark({x, 0, 1, 1});
    EXPECT_TRUE(RunsOf(scattered, {0, 0, 2048, 32}).empty()) << "32 runs do not fit in 16";
}

} // namespace
} // namespace vornak::gpu
