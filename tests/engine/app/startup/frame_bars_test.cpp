#include "engine/app/startup/frame_bars.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/app/run/run_state.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/screen_read.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/world/objects/object_table.h"

namespace vornak {
namespace {

/// The frame bars drawn on an offscreen back buffer cleared to black, wide enough for the version.
class FrameBarsTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 512, kHeight = 128;
    void SetUp() override {
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, kWidth, kHeight};
        ASSERT_TRUE(GR_InitDisplay(config)) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
        Draw_InitState();
        m_clocks = Run_Clocks();
    }
    void TearDown() override {
        Run_Clocks() = m_clocks;
        GR_Shutdown();
    }

    /// Draws the bars after a frame whose work would allow `fpsReal` frames a second at 60.
    static void DrawAfterAFrameOf(float fpsReal) {
        Run_Clocks().targetRate = 60;
        Run_Clocks().fpsReal = fpsReal;
        GR_Device()->Clear({0x00000000, 1.0f, 0, gpu::kClearAll});
        FrameBars_Draw();
    }
    /// Red, green and blue of the bar `fromNewest` frames back, `above` pixels over the bars' foot.
    static std::array<uint8_t, 3> BarPixel(int fromNewest, int above) {
        const int x = static_cast<int>(8 + (kFrameBarCount - 1 - fromNewest) * kFrameBarWidth + 1);
        const int y = static_cast<int>(kFrameBarTop + kFrameBarHeight) - above;
        uint8_t pixel[4] = {};
        EXPECT_TRUE(GR_ReadBackBuffer(x, y, 1, 1, pixel));
        return {pixel[0], pixel[1], pixel[2]};
    }

    /// The lit pixels of the whole back buffer after the part is drawn for a frame at 60.
    static int LitPixels() {
        DrawAfterAFrameOf(60);
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        EXPECT_TRUE(GR_ReadBackBuffer(0, 0, kWidth, kHeight, pixels));
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 384 ? 1 : 0;
        return lit;
    }

    FrameClocks m_clocks;
};

TEST_F(FrameBarsTest, EachFrameIsABarAsTallAsItsShareOfThePeriodRedPastIt) {
    constexpr std::array<uint8_t, 3> kGreen = {0, 255, 0}, kRed = {255, 0, 0};
    DrawAfterAFrameOf(120); // half the period
    EXPECT_EQ(BarPixel(0, 4), kGreen);
    EXPECT_NE(BarPixel(0, 28), kGreen) << "half the period reaches half the height";
    DrawAfterAFrameOf(30); // twice the period
    EXPECT_EQ(BarPixel(0, 28), kRed);
    EXPECT_EQ(BarPixel(1, 4), kGreen) << "the frame before moved one bar back";
    EXPECT_NE(BarPixel(1, 28), kGreen);
}

TEST_F(FrameBarsTest, TheVersionLineEndsInAStarOnceAnObjectCarriedTheSpriteMarker) {
    std::vector<std::optional<ObjectRecord>> records(2);
    records[0].emplace();
    records[0]->name = "obj_plain";
    ASSERT_TRUE(Object_LoadAll(records, false));
    const int plain = LitPixels();
    EXPECT_FALSE(Object_SpriteMarkerSet());
    records[1].emplace();
    records[1]->name = "obj_marked";
    records[1]->spriteIndex = 5;
    records[1]->spriteMarker = true;
    ASSERT_TRUE(Object_LoadAll(records, false));
    EXPECT_TRUE(Object_SpriteMarkerSet());
    EXPECT_GT(LitPixels(), plain) << "the star after the version";
    Object_FreeAll();
    EXPECT_FALSE(Object_SpriteMarkerSet()) << "gone with the objects";
}

} // namespace
} // namespace vornak
