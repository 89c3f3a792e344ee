/*
 * Draws shapes on an offscreen device and reads the pixels back, so the checks cover the path from
 * drawing call through vertex batch, render state and projection to the target. GfxTest supplies
 * an opaque black square target of kSize pixels a side. CountCoverage counts the pixels of one
 * colour inside and outside a box whose right and bottom edges are exclusive, so a shape must both
 * fill its box and stay within it. Drawing is batched, which matters wherever a test changes the
 * target or clears it.
 */
#include "engine/gfx/device/display_blit.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/graphics_display.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <cmath>

namespace vornak::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

using PixelTest = GfxTest;

TEST_F(PixelTest, FilledRectangleCoversItsCornersInclusive) {
    Draw_SetColour(0xFFFFFF);
    // Both corners belong to the rectangle: columns 10 to 30 are 21 and rows 20 to 25 are 6, hence
    // the box that ends at 31 and 26.
    Draw_Rectangle(10, 20, 30, 25, 0);
    const Coverage c = CountCoverage(ReadBack(), kWhite, 10, 20, 31, 26);
    EXPECT_EQ(c.inside, 21 * 6);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(PixelTest, ViewProjectionPutsTheViewCornerAtTheTopLeft) {
    // With the view corner at (100, 200), the rectangle from there to (103, 201) lands on columns
    // 0 to 3 and rows 0 to 1, which is 8 pixels.
    GR_SetViewProjection(100, 200, kSize, kSize, 0);
    Draw_SetColour(0xFFFFFF);
    Draw_Rectangle(100, 200, 103, 201, 0);
    const Coverage c = CountCoverage(ReadBack(), kWhite, 0, 0, 4, 2);
    EXPECT_EQ(c.inside, 8);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(PixelTest, OutlineRectangleIsAClosedOnePixelRing) {
    Draw_SetColour(0xFFFFFF);
    Draw_Rectangle(10, 10, 30, 20, 1);
    const std::vector<Rgba> pixels = ReadBack();
    // Lines on whole coordinates fall to the row above and the column left of them: the ring
    // runs round [9, 32) x [9, 22).
    EXPECT_EQ(CountCoverage(pixels, kWhite, 9, 9, 32, 22).outside, 0);
    EXPECT_EQ(CountCoverage(pixels, kWhite, 10, 10, 31, 21).inside, 0);
    // The ring is 23 wide and 13 high: two full rows of 23, and two columns of 11 once the corners
    // are left to the rows.
    EXPECT_EQ(CountCoverage(pixels, kWhite, 0, 0, kSize, kSize).inside, 2 * 23 + 2 * 11);
}

TEST_F(PixelTest, FilledCircleCoversItsAreaRoundItsCentre) {
    Draw_SetColour(0xFFFFFF);
    Draw_Circle(31, 31, 12, 0);
    const std::vector<Rgba> pixels = ReadBack();
    const Coverage c = CountCoverage(pixels, kWhite, 0, 0, kSize, kSize);
    const double area = 3.14159265 * 12 * 12;
    // The circle is drawn from straight pieces and whole pixels, so its count may differ from the
    // area of about 452 by 5 percent, some 22 pixels.
    EXPECT_NEAR(c.inside, area, area * 0.05);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * kSize + x)]; };
    EXPECT_EQ(at(32, 32), kWhite);
    EXPECT_EQ(at(32 + 10, 32), kWhite);
    EXPECT_EQ(at(32, 32 - 10), kWhite);
    // Nine across and nine down is about 12.7 from the centre, more than the radius of 12.
    EXPECT_EQ(at(32 + 9, 32 + 9), kBlack) << "outside the rim on the diagonal";
}

TEST_F(PixelTest, HalfAlphaBlendsOverTheColourBelow) {
    Draw_SetColour(0x0000FF);
    Draw_Rectangle(0, 0, 20, 20, 0);
    Draw_SetColour(0xFF0000);
    Draw_SetAlpha(0.5f);
    Draw_Rectangle(10, 10, 30, 30, 0);
    // Blue at 127/255 over red: red keeps 255 x 128/255 = 128 and blue adds 127.
    EXPECT_TRUE(NearRgba(PixelAt(15, 15), {128, 0, 127, 191}, 2));
    EXPECT_TRUE(NearRgba(PixelAt(25, 25), {0, 0, 127, 191}, 2)) << "over the black clear";
    EXPECT_TRUE(NearRgba(PixelAt(5, 5), {255, 0, 0, 255}));
}

TEST_F(PixelTest, LegacyBlendModes) {
    struct Case {
        int mode;
        uint32_t below, above;
        Rgba expected;
    };
    // In mode 2 the lower colour is scaled by 1 - upper: red 128 + 200 x 127/255 = 228. In mode 3
    // only that scaled part remains: blue 50 x 127/255 = 25.
    const Case cases[] = {
        {0, 0x00FF00, 0x0000C8, {200, 0, 0, 255}},
        {1, 0x006400, 0x0000C8, {200, 100, 0, 255}},
        {2, 0x3264C8, 0x808080, {228, 178, 153, 255}},
        {3, 0x3264C8, 0x8000FF, {0, 100, 25, 255}},
    };
    for (const Case& c : cases) {
        // The lower square is drawn opaque in mode 0, so nothing of the previous case shows
        // through.
        GR_SetBlendMode(0);
        Draw_SetColour(c.below);
        Draw_Rectangle(0, 0, 9, 9, 0);
        GR_SetBlendMode(c.mode);
        Draw_SetColour(c.above);
        Draw_Rectangle(0, 0, 9, 9, 0);
        const Rgba got = PixelAt(4, 4);
        // Alpha is replaced by 255 before comparing, so a case judges the three colours alone.
        EXPECT_TRUE(NearRgba({got[0], got[1], got[2], 255}, c.expected, 2)) << "mode " << c.mode;
    }
    GR_SetBlendMode(0);
}

TEST_F(PixelTest, BlendingOffWritesTheSourceAlpha) {
    RenderState_SetState(kRsBlendEnable, 0);
    Draw_SetColour(0x00FF00);
    Draw_SetAlpha(0.25f);
    Draw_Rectangle(0, 0, 9, 9, 0);
    // 0.25 x 255 is 63.75, cut to 63.
    EXPECT_TRUE(NearRgba(PixelAt(4, 4), {0, 255, 0, 63}));
}

TEST_F(PixelTest, ScissorLimitsDrawing) {
    ASSERT_TRUE(GR_Device()->SetScissor({8, 4, 16, 12}).Ok());
    Draw_SetColour(0xFFFFFF);
    Draw_Rectangle(0, 0, kSize, kSize, 0);
    const Coverage c = CountCoverage(ReadBack(), kWhite, 8, 4, 24, 16);
    EXPECT_EQ(c.inside, 16 * 12);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(PixelTest, ColourWriteMaskKeepsMaskedChannels) {
    Draw_SetColour(0xFFFFFF);
    // Bit 1 lets red through; green and blue keep the black of the target.
    RenderState_SetState(kRsColourWriteMask, 1 | 8);
    Draw_Rectangle(0, 0, 9, 9, 0);
    EXPECT_TRUE(NearRgba(PixelAt(4, 4), {255, 0, 0, 255}));
}

TEST_F(PixelTest, ClearAlphaFillsTheWholeTarget) {
    Draw_SetColour(0xFFFFFF);
    Draw_Rectangle(0, 0, 9, 9, 0);
    Draw_ClearAlpha(0x804020, 0.5f);
    // 0x804020 is blue 0x80, green 0x40, red 0x20, so the bytes appear here in reverse.
    const Coverage c = CountCoverage(ReadBack(), {0x20, 0x40, 0x80, 127}, 0, 0, kSize, kSize);
    EXPECT_EQ(c.inside, kSize * kSize) << "the open batch is drawn before the clear";
}

TEST_F(PixelTest, ScreenTextureBlitCoversTheBackBufferUprightAndRestoresStates) {
    // The top row is red and the bottom row blue, so an upside-down blit would swap the two pixels
    // checked below.
    uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const int32_t texture = Texture_Create(2, 2, pixels);
    ASSERT_GE(texture, 0);
    // Without interpolation the four texels stretch into solid blocks with no mixed colours
    // between them.
    GR_SetInterpolation(false);
    RenderState_SetState(kRsBlendEnable, 0);
    Display_BlitScreenTexture(texture, 32, 32);
    EXPECT_TRUE(NearRgba(PixelAt(3, 3), {255, 0, 0, 255}));
    EXPECT_TRUE(NearRgba(PixelAt(60, 60), {0, 0, 255, 255}));
    // The size passed to the blit is what viewport and scissor are left at, not the area covered:
    // (60, 60) lies beyond 32 and was still drawn.
    EXPECT_EQ(GR_Device()->Viewport().width, 32);
    EXPECT_EQ(GR_Device()->Scissor().height, 32);

    GR_SetViewport(0, 0, kSize, kSize);
    ASSERT_TRUE(GR_Device()->SetScissor({0, 0, kSize, kSize}).Ok());
    RenderState_SetState(kRsBlendEnable, 1);
    Draw_SetColour(0xFFFFFF);
    Draw_SetAlpha(0.5f);
    Draw_Rectangle(0, 0, 3, 3, 0);
    EXPECT_TRUE(NearRgba(PixelAt(1, 1), {255, 127, 127, 191}, 2)) << "transforms and blending are back";
    Texture_Free(texture);
}

TEST_F(PixelTest, RenderTargetRowsComeBackUprightThroughTheBlit) {
    const int32_t target = Texture_CreateRenderTarget(kSize, kSize, false);
    ASSERT_GE(target, 0);
    ASSERT_TRUE(GR_Device()->SetRenderTarget(Texture_Get(target)->handle).Ok());
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    Draw_SetColour(0x00FF00);
    Draw_Rectangle(0, 0, 7, 3, 0);
    // The rectangle must leave the batch while the texture is still the target; otherwise it would
    // be drawn to the back buffer.
    VertexBatch_Flush();
    ASSERT_TRUE(GR_Device()->SetRenderTarget({}).Ok());
    Display_BlitScreenTexture(target, kSize, kSize);
    const Coverage c = CountCoverage(ReadBack(), {0, 255, 0, 255}, 0, 0, 8, 4);
    EXPECT_EQ(c.inside, 32);
    EXPECT_EQ(c.outside, 0);
    Texture_Free(target);
}

TEST_F(PixelTest, ScreenPixelIsReadFromTheBackBufferWhileASurfaceIsTheTarget) {
    Draw_SetColour(0x0080FF);
    Draw_Rectangle(0, 0, 3, 3, 0);
    EXPECT_EQ(GR_ReadScreenPixel(1, 1), 0xFF0080FFu);
    // Columns run from 0 to kSize - 1, so kSize is the first one outside and reads as 0.
    EXPECT_EQ(GR_ReadScreenPixel(kSize, 0), 0u) << "outside the back buffer";
    const int32_t target = Texture_CreateRenderTarget(8, 8, false);
    ASSERT_GE(target, 0);
    const gpu::TextureHandle handle = Texture_Get(target)->handle;
    ASSERT_TRUE(GR_Device()->SetRenderTarget(handle).Ok());
    // An unusual viewport, set after the target, so that the checks below can tell whether the
    // read puts both back.
    ASSERT_TRUE(GR_Device()->SetViewport({1, 2, 3, 4}).Ok());
    EXPECT_EQ(GR_ReadScreenPixel(1, 1), 0xFF0080FFu);
    EXPECT_TRUE(GR_Device()->RenderTarget() == handle);
    EXPECT_EQ(GR_Device()->Viewport().height, 4);
    // The back buffer becomes the target again before the texture is freed, so the device is not
    // left drawing into a freed one.
    ASSERT_TRUE(GR_Device()->SetRenderTarget({}).Ok());
    Texture_Free(target);
}

} // namespace
} // namespace vornak::test
