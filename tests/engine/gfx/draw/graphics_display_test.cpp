/*
 * Checks the display-level calls against the device that GfxTest starts: the white texture,
 * reapplied settings, a changed screen size and presenting a frame. Each test alters some state
 * first, calls the function and then reads the device or render state back.
 */
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/graphics_display.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

using GraphicsDisplayTest = GfxTest;

TEST_F(GraphicsDisplayTest, StartUpMadeAOneByOneWhiteTexture) {
    const TextureRecord* white = Texture_Get(GR_WhiteTexture());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width, 1);
    EXPECT_EQ(white->height, 1);
    EXPECT_EQ(white->inv_width, 1.0f);
}

TEST_F(GraphicsDisplayTest, ReapplyingSettingsUsesTheDisplayInterpolationAndEnablesBlending) {
    // Blending and interpolation are first set to the opposite of what is expected below, so the
    // checks pass only if the reapply changes both.
    RenderState_SetState(kRsBlendEnable, 0);
    GR_SetInterpolation(true);
    GR_ReapplySettings();
    EXPECT_EQ(RenderState_Get(kRsBlendEnable), 1u);
    EXPECT_FALSE(GR_GetInterpolation()) << "the test display was started without interpolation";
    EXPECT_FALSE(RenderState_HasPending()) << "everything was flushed";
    EXPECT_EQ(RenderState_GetAppliedSamplerState(4, kSamplerMagFilter), 0u);
}

TEST_F(GraphicsDisplayTest, DisplayChangeResizesTheBackBufferAndClearsIt) {
    // The white square covers pixel (1, 1), the one read after the resize to show that nothing
    // drawn earlier is left.
    Draw_SetColour(0xFFFFFF);
    Draw_Rectangle(0, 0, 3, 3, 0);
    GR_SetScreenSize(kSize / 2, kSize / 4);
    ASSERT_TRUE(GR_ResetAfterDisplayChange());
    EXPECT_EQ(GR_Device()->BackBufferWidth(), kSize / 2);
    EXPECT_EQ(GR_Device()->BackBufferHeight(), kSize / 4);
    EXPECT_EQ(GR_ReadScreenPixel(1, 1), 0u) << "cleared to transparent black";
    GR_SetScreenSize(kSize, kSize);
    ASSERT_TRUE(GR_ResetAfterDisplayChange());
    EXPECT_EQ(GR_Device()->BackBufferWidth(), kSize);
}

TEST_F(GraphicsDisplayTest, PresentDrawsTheOpenBatchAndMeasuresOnRequest) {
    ASSERT_TRUE(GR_StartFrame());
    Draw_SetColour(0x00FF00);
    Draw_Rectangle(0, 0, 3, 3, 0);
    EXPECT_TRUE(GR_Present(true));
    EXPECT_EQ(VertexBatch_Texture(), -1);
    // Only the lower bound is checked, since a quick present may measure as 0.
    EXPECT_GE(GR_LastPresentTime(), 0);
    EXPECT_TRUE(GR_Present(false));
    // A present without measuring sets the time to 0 instead of leaving the last measurement
    // standing.
    EXPECT_EQ(GR_LastPresentTime(), 0);
}

} // namespace
} // namespace vornak::test
