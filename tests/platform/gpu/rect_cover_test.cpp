/*
 * Draws lists of rectangles into a small grid of per-pixel counts and compares the grid of the
 * input with that of the cover computed from it. The other tests pin exact covers: how the gap
 * argument decides whether neighbouring spans merge, and what comes back when the output array is
 * too small.
 */
#include "platform/gpu/rect_cover.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vornak::gpu {
namespace {

constexpr int kGrid = 40;

/// How many of the rectangles hold each pixel of a kGrid x kGrid image.
std::vector<int> Coverage(std::span<const PixelRect> rects) {
    // Counts start at zero. The index is not checked, so a case must stay inside the grid: {38, 0,
    // 2, 40} ends exactly at its edge.
    std::vector<int> counts(kGrid * kGrid);
    for (const PixelRect& r : rects)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                ++counts[static_cast<size_t>(y * kGrid + x)];
    return counts;
}

TEST(RectCoverTest, TheCoverHoldsEachPixelOfTheUnionOnceAndNothingElse) {
    const std::vector<std::vector<PixelRect>> cases = {
        {},
        {{3, 4, 5, 6}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {20, 0, 10, 10}, {2, 2, 3, 3}},
        {{0, 0, 40, 2}, {0, 0, 2, 40}, {38, 0, 2, 40}, {0, 38, 40, 2}},
        {{1, 1, 30, 5}, {5, 3, 5, 30}, {4, 20, 20, 4}, {25, 0, 3, 3}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::array<PixelRect, 32> out;
        const size_t count = PixelRects_DisjointCover(cases[i], 0, out);
        const std::vector<int> union_ = Coverage(cases[i]);
        const std::vector<int> cover = Coverage(std::span(out.data(), count));
        // Overlaps count more than once in the input, so it is reduced to held or not: pixel (6,
        // 6) of the third case counts 2 there but must count 1 in the cover.
        for (size_t p = 0; p < union_.size(); ++p)
            ASSERT_EQ(cover[p], union_[p] > 0 ? 1 : 0) << "case " << i << ", pixel " << p;
    }
}

TEST(RectCoverTest, SpansCloserThanTheGapAreDrawnAsOneAndBandsOfTheSameSpansAreJoined) {
    const PixelRect rects[] = {{0, 0, 10, 10}, {14, 0, 10, 20}};
    std::array<PixelRect, 4> out;
    // The columns between x = 10 and x = 14 make a gap of 4, which a gap argument of 4 still
    // bridges and 3 does not. Rows 0 to 9 then become one span 24 wide, while rows 10 to 19 hold
    // the right span alone.
    ASSERT_EQ(PixelRects_DisjointCover(rects, 4, out), 2u);
    EXPECT_EQ(out[0], (PixelRect{0, 0, 24, 10}));
    EXPECT_EQ(out[1], (PixelRect{14, 10, 10, 10}));
    ASSERT_EQ(PixelRects_DisjointCover(rects, 3, out), 2u);
    EXPECT_EQ(out[0], (PixelRect{0, 0, 10, 10}));
    EXPECT_EQ(out[1], (PixelRect{14, 0, 10, 20})) << "the right span grows down through both bands";
}

TEST(RectCoverTest, ACoverThatDoesNotFitGivesNothing) {
    const PixelRect rects[] = {{0, 0, 2, 2}, {10, 0, 2, 2}, {20, 0, 2, 2}};
    std::array<PixelRect, 2> out;
    // Three separate squares need three rectangles and there is room for two, so the answer is 0
    // and not a partial count.
    EXPECT_EQ(PixelRects_DisjointCover(rects, 0, out), 0u);
}

} // namespace
} // namespace vornak::gpu
