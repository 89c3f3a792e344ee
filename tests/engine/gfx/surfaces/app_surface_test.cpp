/*
 * Checks where the application surface lands inside a window area and which size it takes when
 * drawing begins. The placement cases are plain arithmetic, while the size cases call
 * AppSurface_Begin on the fixture's device. Those depend on surfaces and settings that outlive a
 * single test, so each clears them first and the teardown clears them again.
 */
#include <gtest/gtest.h>

#include "engine/gfx/surfaces/app_surface.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/gfx/surfaces/surface.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak {
namespace {

TEST(AppSurfacePlaceTest, FillsTheAreaKeepingTheAspectRatioCentred) {
    struct Case {
        int32_t surfaceWidth, surfaceHeight;
        double areaWidth, areaHeight;
        SurfaceArea expected;
    };
    // The smaller of the two ratios sets the scale: 100 x 100 in 101 x 50 scales by 0.5 to 50 x
    // 50, and the spare 51 columns give a left margin of 25.5, cut to 25, so the right edge is 75.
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

class AppSurfaceSizeTest : public test::GfxTest {
  protected:
    // A test may finish with the application surface still begun, so it is ended before the
    // surfaces are freed.
    void TearDown() override {
        (void)AppSurface_End();
        Surface_FreeAll();
        AppSurface_ResetSettings();
        test::GfxTest::TearDown();
    }
};

TEST_F(AppSurfaceSizeTest, StartsAtTheSizeAskedForBeforeItWasMadeAndKeepsItWhenItLosesItsPixels) {
    Surface_FreeAll();
    AppSurface_ResetSettings();
    Surface_SetApplicationPendingSize(96, 54);
    ASSERT_TRUE(AppSurface_Begin(kSize, kSize));
    EXPECT_EQ(AppSurface_Width(), 96) << "not the back buffer's width";
    EXPECT_EQ(AppSurface_Height(), 54);
    (void)AppSurface_End();

    Surface_FreeAll(); // as a display reset does
    ASSERT_TRUE(AppSurface_Begin(kSize, kSize));
    EXPECT_EQ(AppSurface_Width(), 96);
    EXPECT_EQ(AppSurface_Height(), 54);
}

TEST_F(AppSurfaceSizeTest, WithoutAnAskedSizeItTakesTheBackBuffersSize) {
    Surface_FreeAll();
    AppSurface_ResetSettings();
    ASSERT_TRUE(AppSurface_Begin(kSize, kSize));
    EXPECT_EQ(AppSurface_Width(), kSize);
    EXPECT_EQ(AppSurface_Height(), kSize);
}

} // namespace
} // namespace vornak
