#include <gtest/gtest.h>

#include "engine/gfx/app_surface.h"

namespace vornak {
namespace {

TEST(AppSurfacePlaceTest, FillsTheAreaKeepingTheAspectRatioCentred) {
    struct Case {
        int32_t surfaceWidth, surfaceHeight;
        double areaWidth, areaHeight;
        SurfaceArea expected;
    };
    const Case cases[] = {
        {320, 240, 320, 240, {0, 0, 320, 240}},  // same size
        {320, 240, 640, 480, {0, 0, 640, 480}},  // scaled up evenly
        {320, 240, 800, 480, {80, 0, 720, 480}}, // wider area: pillar-boxed
        {320, 240, 640, 600, {0, 60, 640, 540}}, // taller area: letter-boxed
        {100, 100, 101, 50, {25, 0, 75, 50}},    // odd margin: the left one rounds down
        {0, 240, 640, 480, {0, 0, 640, 480}},    // no surface size: the whole area
    };
    for (const Case& c : cases) {
        const SurfaceArea area = AppSurface_Place(c.surfaceWidth, c.surfaceHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(area.x0, c.expected.x0) << c.areaWidth << " x " << c.areaHeight;
        EXPECT_EQ(area.y0, c.expected.y0) << c.areaWidth << " x " << c.areaHeight;
        EXPECT_EQ(area.x1, c.expected.x1) << c.areaWidth << " x " << c.areaHeight;
        EXPECT_EQ(area.y1, c.expected.y1) << c.areaWidth << " x " << c.areaHeight;
    }
}

} // namespace
} // namespace vornak
