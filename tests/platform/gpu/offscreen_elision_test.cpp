/*
 * Checks that the device may hold back, merge, shrink or drop clears and draws without changing a
 * pixel. Most tests arrange surfaces with the fixture's helpers, take the device's counters, issue
 * calls and compare the number of clears, draws, target switches or pixels with a figure worked
 * out by hand. The last test runs a table of frames with elision off and on and compares the back
 * buffer and the textures the frames list. Blend, sampler, scissor and alpha test state stays in
 * the device from call to call, so helpers draw with what their caller left set unless they set it
 * themselves.
 */
#include "offscreen_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace vornak::gpu::testing {
namespace {

// Packed colours hold red in the lowest byte and alpha in the highest, which is why a test below
// reads the alpha with a shift by 24.
constexpr PackedColour kPackedRed = Pack(255, 0, 0, 255), kPackedGreen = Pack(0, 255, 0, 255),
                       kPackedHalfBlue = Pack(0, 0, 255, 128), kPackedClear = Pack(0, 0, 0, 0);
// Transparent, yet with colour in it, unlike kPackedClear. Blends that weigh by alpha cannot tell
// the two apart, but those that use the source's colour directly can.
constexpr PackedColour kPackedTransparentWhite = Pack(255, 255, 255, 0);
constexpr int kTarget = 32;
/// Wide enough for tiles of what was drawn to lie apart.
constexpr int kWide = 128;
/// Wide enough for groups of tiles to lie apart when each reaches into its neighbours.
constexpr int kWider = 256;
/// A vignette texture's side: four tiles, the middle two by two of them clear.
constexpr int kVignette = 128;
/// A target the vignette is stretched over four times, for parts around its clear middle to pay.
constexpr int kVignetteView = 4 * kVignette;
/// A view of the game's size.
constexpr int kViewWidth = 640, kViewHeight = 360;
constexpr BlendState kNormalBlend{};
// Leaves destination x (1 - source), channel by channel. An opaque source therefore takes the
// destination's alpha to 0, while one with alpha 128 leaves 255 x (1 - 128 / 255) = 127.
constexpr BlendState kSubtractBlend{true, BlendFactor::Zero, BlendFactor::InvSrcColour, BlendFactor::Zero,
                                    BlendFactor::InvSrcColour};

/// A quad over [left, right) x [top, bottom) sampling (u0, v0) .. (u1, v1) of a texture.
std::array<SpriteVertex, 6> Quad(float left, float top, float right, float bottom, float u0, float v0,
                                 float u1, float v1, PackedColour colour = 0xFFFFFFFF) {
    // Corner order is top left, top right, bottom left, then top right, bottom right, bottom left,
    // so the two triangles share a diagonal. Giving u0 greater than u1, or v0 greater than v1,
    // flips the picture, and coordinates short of 0 to 1 show only a part of it.
    return {{{u0, v0, colour, left, top, 0},
             {u1, v0, colour, right, top, 0},
             {u0, v1, colour, left, bottom, 0},
             {u1, v0, colour, right, top, 0},
             {u1, v1, colour, right, bottom, 0},
             {u0, v1, colour, left, bottom, 0}}};
}

/// The frames below drive the device through these from outside the fixture.
class OffscreenElision : public OffscreenGpuTest {
  public:
    using OffscreenGpuTest::device;
    using OffscreenGpuTest::DrawColour;
    using OffscreenGpuTest::DrawSprite;
    using OffscreenGpuTest::kSize;
    using OffscreenGpuTest::MakeTexture;

    void TearDown() override {
        // Several tests turn elision off for a while. Turning it on here covers those that an
        // ASSERT ends in between.
        device().SetElision(true);
        OffscreenGpuTest::TearDown();
    }

    // The two flags make the texture a render target and let it have a depth and stencil buffer,
    // which the frames testing depth need.
    TextureHandle MakeTarget() { return MakeTexture({kTarget, kTarget, TextureFormat::Rgba8, true, true}); }

    void DrawInto(TextureHandle target, const PixelRect& scissor, PackedColour colour) {
        // A failed ASSERT returns from this helper only, and the calling test carries on with
        // whatever state was reached.
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        ASSERT_TRUE(device().SetScissor(scissor).Ok());
        device().SetTransforms(PixelTransforms(kTarget, kTarget));
        // The rectangle spans the whole target and the scissor alone limits it. With {4, 6, 8, 5}
        // the pixels changed are x 4 to 12 and y 6 to 11, and the device has to take the scissor
        // into account when it notes what was drawn.
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, kTarget, kTarget, colour));
    }

    /// Into the current target, flakes in turn: a line, then a dot of two triangles over its
    /// start, some of them `apart` pixels from the one before and so over its dot, with a point
    /// among them, in colours that show which was drawn last.
    void DrawInTurn(float apart) {
        const PackedColour line = Pack(255, 0, 0, 160), dot = Pack(0, 255, 0, 200),
                           point = Pack(0, 0, 255, 255);
        for (int i = 0; i < 12; ++i) {
            // Twelve flakes in three rows of four, 7 pixels apart across and 9 down. With 3 for
            // `apart`, the last starts at x = 2 + 21 + 3 = 26 and its line ends at 31, still on a
            // target of 32.
            const float x = 2.0f + static_cast<float>(i % 4) * 7.0f + (i % 3 == 2 ? apart : 0.0f);
            const float y = 2.0f + static_cast<float>(i / 4) * 9.0f;
            const ColourVertex trail[] = {{x, y, 0, line}, {x + 5.0f, y + 3.0f, 0, line}};
            DrawColour(PrimitiveKind::LineList, trail);
            DrawColour(PrimitiveKind::TriangleList, RectangleVertices(x - 1, y - 1, x + 2, y + 2, dot));
            const ColourVertex tip[] = {{x + 5.0f, y + 3.0f, 0, point}};
            // A single point among the lines and triangles, at the end of the sixth flake's line,
            // brings in a third kind of primitive that must keep its place in the order.
            if (i == 5) DrawColour(PrimitiveKind::PointList, tip);
        }
    }

    void ClearTo(TextureHandle target, PackedColour colour) {
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        // Clears colour, depth to 1 and stencil to 0 together, and leaves the target current. Many
        // callers draw straight after this without setting the target again.
        device().Clear({colour, 1.0f, 0, kClearAll});
    }

    /// A target cleared to transparent white with a green rectangle drawn into `part` of it.
    TextureHandle MakeCornerDrawn(const PixelRect& part) {
        TextureHandle target = MakeTarget();
        ClearTo(target, kPackedTransparentWhite);
        // Uses the blend state in force. With normal blending the opaque green replaces what is
        // under it, while outside `part` the texels keep white colour and an alpha of 0.
        DrawInto(target, part, kPackedGreen);
        return target;
    }

    /// A wide target cleared to transparent black with green squares drawn far apart into it,
    /// in its top-left and bottom-right corners: a sparse layer.
    TextureHandle MakeSparseLayer() {
        TextureHandle layer = MakeTexture({kWide, kWide, TextureFormat::Rgba8, true});
        ClearTo(layer, kPackedClear);
        device().SetTransforms(PixelTransforms(kWide, kWide));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 10, 10, kPackedGreen));
        // The half-blue is blended over transparent black, so its own alpha scales it: the texels
        // hold blue 128 and alpha 128 x 128 / 255 = 64. The two squares lie in different tiles
        // with empty tiles between them.
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(116, 116, 122, 122, kPackedHalfBlue));
        return layer;
    }

    /// The sparse layer laid over a wide target, as a layer is composed into the view.
    void ComposeSparseLayer(TextureHandle layer, TextureHandle onto, const BlendState& blend) {
        ASSERT_TRUE(device().SetRenderTarget(onto).Ok());
        device().SetTransforms(PixelTransforms(kWide, kWide));
        // The blend stays set after the call, and the sampler is the caller's, which decides
        // whether the layer is filtered or copied texel for texel.
        device().SetBlend(blend);
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kWide, kWide), layer);
    }

    /// A wide texture made from pixels, opaque but for a translucent square at (80, 16).
    TextureHandle MakeGroundTexture() {
        std::vector<uint8_t> pixels(kWide * kWide * 4, 0xFF);
        for (int y = 16; y < 24; ++y)
            for (int x = 80; x < 88; ++x)
                pixels[static_cast<size_t>((y * kWide + x) * 4 + 3)] = 100;
        return MakeTexture({kWide, kWide, TextureFormat::Rgba8, false}, pixels.data());
    }

    /// A texture made from pixels of `format` that darkens towards its edges and is clear in its
    /// middle tiles, [32, 96) on both axes; the texels next to them have an alpha of 1.
    TextureHandle MakeVignette(TextureFormat format = TextureFormat::Rgba8) {
        const int bytes = BytesPerPixel(format);
        std::vector<uint8_t> pixels(static_cast<size_t>(kVignette * kVignette * bytes));
        for (int y = 0; y < kVignette; ++y)
            for (int x = 0; x < kVignette; ++x) {
                // Twice the distance from the texture's centre to the texel's centre, along the
                // farther axis, which keeps it a whole odd number from 1 to 127. Column 32 gives
                // |64 + 1 - 128| = 63 and is clear, column 31 gives 65 and is not.
                const int edge = std::max(std::abs(2 * x + 1 - kVignette), std::abs(2 * y + 1 - kVignette));
                uint8_t* texel = &pixels[static_cast<size_t>((y * kVignette + x) * bytes)];
                texel[0] = static_cast<uint8_t>(2 * x);
                if (bytes == 4) texel[1] = static_cast<uint8_t>(2 * y), texel[2] = 128;
                // The alpha is in the last byte for both four-byte and two-byte texels. It starts
                // at 1 for an edge of 65 and reaches 1 + 62 x 4 = 249 at 127, so it never wraps.
                texel[bytes - 1] = edge < 64 ? 0 : static_cast<uint8_t>(1 + (edge - 65) * 4);
            }
        return MakeTexture({kVignette, kVignette, format, false}, pixels.data());
    }

    /// A vignette as the view's: the view's size, darkening towards its corners and clear within
    /// an ellipse around its middle, so that its clear tiles' edge steps along its rows of tiles.
    TextureHandle MakeRoundVignette() {
        std::vector<uint8_t> pixels(static_cast<size_t>(kViewWidth * kViewHeight * 4));
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x) {
                // The distance from the middle in units of half the view, so 1 is reached at the
                // middle of each side and about 1.41 in the corners. The ellipse at 0.78 is some
                // 250 pixels wide and 140 high on either side of the middle.
                const double r =
                    std::hypot((x + 0.5) / (kViewWidth / 2) - 1, (y + 0.5) / (kViewHeight / 2) - 1);
                uint8_t* texel = &pixels[static_cast<size_t>((y * kViewWidth + x) * 4)];
                // Wraps round every 256 columns, so column 300 holds 44. It only needs to vary, so
                // that a texel taken from the wrong place shows.
                texel[0] = static_cast<uint8_t>(x);
                // Alpha is 1 just outside the ellipse, about 88 at the middle of the left side and
                // about 253 in the corner.
                texel[3] = r < 0.78 ? 0 : static_cast<uint8_t>(std::min(255.0, 1 + (r - 0.78) * 400));
            }
        return MakeTexture({kViewWidth, kViewHeight, TextureFormat::Rgba8, false}, pixels.data());
    }

    /// A target for the vignette to be laid over, cleared green with a half-blue square across
    /// its middle, as the view it darkens.
    TextureHandle MakeVignetteView(int width = kVignetteView, int height = kVignetteView) {
        TextureHandle view = MakeTexture({width, height, TextureFormat::Rgba8, true});
        ClearTo(view, kPackedGreen);
        device().SetTransforms(PixelTransforms(width, height));
        // Gives the view two colours, so a wrong or missing part of the vignette shows on either.
        // On a view 360 high the square is cut at the bottom edge.
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(100, 100, 400, 400, kPackedHalfBlue));
        return view;
    }

    /// A wide target cleared opaque black with the ground texture subtracted from all of it: a
    /// shadow layer, transparent where the ground is opaque.
    TextureHandle MakeShadowLayer(TextureHandle ground) {
        TextureHandle layer = MakeTexture({kWide, kWide, TextureFormat::Rgba8, true});
        ClearTo(layer, Pack(0, 0, 0, 255));
        device().SetTransforms(PixelTransforms(kWide, kWide));
        device().SetBlend(kSubtractBlend);
        // White opaque texels take the alpha from 255 to 0. Under the translucent square it
        // becomes 255 x (1 - 100 / 255) = 155, and the colour is black throughout, since black has
        // nothing to lose.
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kWide, kWide), ground);
        // Put back because callers go on to draw or compose with normal blending without setting
        // it.
        device().SetBlend(kNormalBlend);
        return layer;
    }

    /// A wider target drawn all over, its alpha then taken away by subtracting an opaque lime
    /// mask with half-blue squares far apart in its top-left and bottom-right corners: a dense
    /// layer cut down to what lies under the squares, as objects cut the asset-shadow layer.
    TextureHandle MakeCutDenseLayer() {
        TextureHandle mask = MakeTexture({kWider, kWider, TextureFormat::Rgba8, true});
        ClearTo(mask, kPackedGreen);
        device().SetTransforms(PixelTransforms(kWider, kWider));
        // Over opaque green, the half-blue leaves an alpha of 64 + 127 = 191. That alpha below 255
        // is what lets the layer survive under the squares.
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 10, 10, kPackedHalfBlue));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(244, 244, 250, 250, kPackedHalfBlue));
        TextureHandle layer = MakeTexture({kWider, kWider, TextureFormat::Rgba8, true});
        ClearTo(layer, kPackedTransparentWhite);
        device().SetTransforms(PixelTransforms(kWider, kWider));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, kWider, kWider, kPackedRed));
        device().SetBlend(kSubtractBlend);
        // Where the mask is opaque the layer's alpha falls to 0, and under the squares it falls to
        // 255 - 191 = 64. The mask has no red, so the layer's red stays at 255 everywhere and only
        // its alpha tells the parts apart.
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kWider, kWider), mask);
        device().SetBlend(kNormalBlend);
        // The mask goes right after the draw that samples it, so the subtraction must hold even if
        // the device had kept that draw waiting.
        EXPECT_TRUE(device().DestroyTexture(mask).Ok());
        return layer;
    }

    /// A wide target cleared transparent with flakes drawn far apart all over it, as weather is
    /// drawn into the object layer: dots as points, streaks as lines and thin triangles.
    TextureHandle MakeFlakeLayer() {
        TextureHandle layer = MakeTexture({kWide, kWide, TextureFormat::Rgba8, true});
        ClearTo(layer, kPackedClear);
        device().SetTransforms(PixelTransforms(kWide, kWide));
        const PackedColour white = Pack(255, 255, 255, 255), silver = Pack(192, 192, 192, 230);
        // Half coordinates put each point on the centre of a pixel, so which pixel it lights does
        // not hang on rounding.
        const ColourVertex dots[] = {
            {20.5f, 20.5f, 0, white}, {100.5f, 30.5f, 0, silver}, {60.5f, 100.5f, 0, white}};
        DrawColour(PrimitiveKind::PointList, dots);
        const ColourVertex streaks[] = {
            {70, 10, 0, white}, {75, 16, 0, silver}, {8, 120, 0, silver}, {14, 117, 0, white}};
        DrawColour(PrimitiveKind::LineList, streaks);
        // A slanted sliver 0.75 pixels wide and 20 high. On some rows it may pass between pixel
        // centres, so the tiles it lights are fewer than its bounding box suggests.
        const ColourVertex rain[] = {{110, 70, 0, white},     {118, 90, 0, silver}, {110.75f, 70, 0, white},
                                     {110.75f, 70, 0, white}, {118, 90, 0, silver}, {118.75f, 90, 0, silver}};
        DrawColour(PrimitiveKind::TriangleList, rain);
        return layer;
    }

    /// `layer` laid over the current target once at each of `offsets`, in one draw, each copy
    /// in `colour`, texel for texel or each texel to `scale` x `scale` pixels.
    void DrawCopies(TextureHandle layer, std::span<const std::pair<int, int>> offsets, PackedColour colour,
                    int scale = 1) {
        std::vector<SpriteVertex> copies;
        for (const auto& [x, y] : offsets) {
            // Each copy is kWide x `scale` pixels a side, so the layer has to be kWide texels a
            // side for a texel to land on a whole number of pixels.
            const std::array<SpriteVertex, 6> quad = TexturedRectangle(
                static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + kWide * scale),
                static_cast<float>(y + kWide * scale), colour);
            copies.insert(copies.end(), quad.begin(), quad.end());
        }
        // One draw holds all the copies, so where they overlap a later offset is blended over an
        // earlier one.
        DrawSprite(PrimitiveKind::TriangleList, copies, layer);
    }

    /// The back buffer as target, drawn in its pixels, with `blend`.
    void DrawIntoBackBuffer(const BlendState& blend) {
        // An empty handle stands for the back buffer.
        ASSERT_TRUE(device().SetRenderTarget({}).Ok());
        device().SetTransforms(PixelTransforms(kSize, kSize));
        device().SetBlend(blend);
    }

    /// What the device has sent on since `before`.
    DeviceCounters Since(const DeviceCounters& before) { return device().Counters() - before; }
};

TEST_F(OffscreenElision, ASurfaceClearedTwiceWithNoDrawBetweenIsFilledOnce) {
    TextureHandle target = MakeTarget();
    DeviceCounters before = device().Counters();
    ClearTo(target, kPackedRed);
    ClearTo(target, kPackedGreen);
    // Clears wait until something needs their result, and reading a pixel does. By then the red
    // clear has been replaced by the green one, so one fill of 32 x 32 = 1024 pixels is counted.
    EXPECT_EQ(ReadPixel(device(), 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Since(before).clears, 1);
    EXPECT_EQ(Since(before).pixels_cleared, int64_t{kTarget * kTarget});

    before = device().Counters();
    ClearTo(target, kPackedGreen);
    EXPECT_EQ(ReadPixel(device(), 5, 5), (Rgba{0, 255, 0, 255}));
    // The target already holds green and nothing has touched it, so this third clear has nothing
    // to do even though a read follows.
    EXPECT_EQ(Since(before).clears, 0) << "cleared again to the colour it holds, nothing drawn since";
}

TEST_F(OffscreenElision, AClearFillsOnlyWhatWasDrawnSinceTheLastClearToTheSameValues) {
    TextureHandle target = MakeTarget();
    ClearTo(target, kPackedRed);
    DrawInto(target, {4, 6, 8, 5}, kPackedGreen);
    // The two draws together span x 4 to 22 and y 6 to 22. One box around both is remembered, so
    // the clear refills 18 x 16 = 288 pixels instead of 1024, including some between them that
    // were never drawn on.
    DrawInto(target, {20, 20, 2, 2}, kPackedGreen);
    const DeviceCounters before = device().Counters();
    ClearTo(target, kPackedRed);
    const std::vector<Rgba> pixels = ReadTarget(device(), kTarget, kTarget);
    // All 1024 pixels have to be red, which would fail if the box were too small for either draw.
    EXPECT_EQ(CountPixels(pixels, Rgba{255, 0, 0, 255}), kTarget * kTarget);
    EXPECT_EQ(Since(before).pixels_cleared, uint64_t{18 * 16}) << "the bounds of both draws";
}

TEST_F(OffscreenElision, DrawsInTurnThatLieApartJoinTheEarlierDrawsOfTheirKind) {
    DeviceCounters before = device().Counters();
    // Within a flake the dot covers the start of its own line. Merging is still allowed when all
    // lines are drawn before all dots, since that keeps each dot above its line.
    const auto flake = [&](float x, float y) {
        const ColourVertex trail[] = {{x, y, 0, kPackedRed}, {x + 3, y + 1, 0, kPackedRed}};
        DrawColour(PrimitiveKind::LineList, trail);
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(x - 1, y - 1, x + 1, y + 1, kPackedGreen));
    };
    for (int i = 0; i < 3; ++i)
        flake(4.0f + 9.0f * static_cast<float>(i), 4.0f);
    EXPECT_EQ(Since(before).draws, 2) << "the lines in one draw, the dots in another";
    // A line has 2 vertices and a dot 6, so three flakes send 24. Merging lowers the number of
    // draws, not of vertices.
    EXPECT_EQ(Since(before).vertices, 3 * 8);
    // A line that would cross a waiting dot is drawn after it: it starts a draw of its own.
    const ColourVertex across[] = {{3, 4.5f, 0, kPackedRed}, {30, 4.5f, 0, kPackedRed}};
    // The line runs at y = 4.5 through dots that span y 3 to 5. Joined to the earlier lines it
    // would end up under the dots, so it must open the third draw.
    DrawColour(PrimitiveKind::LineList, across);
    flake(4.0f, 20.0f);
    // The new flake's line joins the crossing line's draw. Its dot cannot go back to the earlier
    // dots, which are drawn before that line, so it makes the fourth draw.
    EXPECT_EQ(Since(before).draws, 4);
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255})) << "the crossing line over the dot";
    EXPECT_EQ(ReadPixel(device(), 4, 20), (Rgba{0, 255, 0, 255})) << "a dot over its own line";
}

TEST_F(OffscreenElision, ASwitchAwayAndBackWithNoDrawIsNoSwitch) {
    TextureHandle target = MakeTarget();
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, kPackedRed));
    const DeviceCounters before = device().Counters();
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 16, 8, kPackedGreen));
    // The target is chosen twice and left again without being drawn into, so the back buffer stays
    // bound all along and both squares land on it.
    EXPECT_EQ(Since(before).target_switches, 0);
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenElision, TargetsDrawnInTurnAreBoundOnceEachUnlessOneSamplesTheOther) {
    const struct {
        const char* name;
        bool second_samples_first;
        int64_t switches;
    } cases[] = {
        {"independent: one run per target, then the back buffer", false, 3},
        {"the second samples the first: every run keeps its place", true, 5},
    };
    for (const auto& c : cases) {
        TextureHandle a = MakeTarget(), b = MakeTarget();
        ClearTo(a, kPackedClear);
        ClearTo(b, kPackedClear);
        ASSERT_TRUE(device().SetRenderTarget({}).Ok());
        // Done before the counters are taken, so neither the waiting clears nor the first switch
        // to the back buffer is counted in the case.
        ReadPixel(device(), 0, 0); // the clears are made and the back buffer bound
        const DeviceCounters before = device().Counters();
        DrawInto(a, {0, 0, 8, 8}, kPackedRed);
        if (c.second_samples_first) {
            ASSERT_TRUE(device().SetRenderTarget(b).Ok());
            // From here the second target depends on the first as it is now. The later draw into
            // the first can no longer be moved ahead, so the order stays first, second, first,
            // second, back buffer: 5 switches.
            DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), a);
        } else {
            DrawInto(b, {0, 0, 8, 8}, kPackedGreen);
        }
        DrawInto(a, {8, 0, 8, 8}, kPackedGreen);
        // When neither samples the other, both draws into a target can be gathered, which gives
        // one binding for each target and one for the back buffer: 3 switches.
        DrawInto(b, {8, 0, 8, 8}, kPackedHalfBlue);
        DrawIntoBackBuffer(kNormalBlend);
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), a);
        // Laid to the right of the first target's picture, so one back buffer shows both results
        // and the pixel at (kTarget + 4, 4) is (4, 4) of the second.
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(kTarget, 0, 2 * kTarget, kTarget), b);
        EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255})) << c.name;
        EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 255, 0, 255})) << c.name;
        const Rgba second = c.second_samples_first ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
        EXPECT_EQ(ReadPixel(device(), kTarget + 4, 4), second)
            << c.name << ": the second target holds what the first did when it was sampled";
        EXPECT_EQ(Since(before).target_switches, c.switches) << c.name;
        ASSERT_TRUE(device().DestroyTexture(a).Ok());
        ASSERT_TRUE(device().DestroyTexture(b).Ok());
    }
}

TEST_F(OffscreenElision, ADrawAnOpaqueRectangleOverwritesBeforeAnythingSamplesItIsNotMade) {
    // Each case keeps or breaks one condition for dropping the red draw: it lies wholly under the
    // cover, nothing has sampled it, and it does not test depth.
    const struct {
        const char* name;
        bool sampled_between;
        bool tests_depth;
        PixelRect under;
        int64_t draws;
    } cases[] = {
        {"within the rectangle", false, false, {4, 4, 8, 8}, 1},
        {"sampled before the rectangle is drawn", true, false, {4, 4, 8, 8}, 2},
        {"testing depth", false, true, {4, 4, 8, 8}, 2},
        {"reaching past the rectangle", false, false, {20, 4, 8, 8}, 2},
    };
    TextureHandle sampler = MakeTarget();
    for (const auto& c : cases) {
        TextureHandle under = MakeTarget();
        ClearTo(under, kPackedClear);
        ASSERT_TRUE(device().SetRenderTarget({}).Ok());
        ReadPixel(device(), 0, 0);
        const DeviceCounters before = device().Counters();
        DepthStencilState depth;
        depth.depth_test = c.tests_depth;
        device().SetDepthStencil(depth);
        DrawInto(under, c.under, kPackedRed);
        device().SetDepthStencil({});
        if (c.sampled_between) {
            ASSERT_TRUE(device().SetRenderTarget(sampler).Ok());
            // Copies the red into another target before it is covered, so the red must really be
            // drawn. This extra draw is taken off the count further down.
            DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), under);
        }
        ASSERT_TRUE(device().SetRenderTarget(under).Ok());
        device().SetBlend({false});
        // No texture and blending off, so opaque green is written as it is over x 0 to 24 and the
        // full height, whatever was there before.
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 24, kTarget, kPackedGreen), {});
        device().SetBlend(kNormalBlend);
        const std::vector<Rgba> pixels = ReadTarget(device(), kTarget, kTarget);
        // The last case's red spans x 20 to 28, so 4 columns of 8 rows = 32 pixels stay visible
        // past the cover. For the others nothing should be left of the red.
        const int reached_past = c.under.x + c.under.width > 24 ? (c.under.x + c.under.width - 24) * 8 : 0;
        EXPECT_EQ(CountPixels(pixels, Rgba{0, 255, 0, 255}), 24 * kTarget) << c.name;
        EXPECT_EQ(CountPixels(pixels, Rgba{255, 0, 0, 255}), reached_past) << c.name;
        EXPECT_EQ(Since(before).draws - (c.sampled_between ? 1 : 0), c.draws) << c.name;
        ASSERT_TRUE(device().DestroyTexture(under).Ok());
    }
}

TEST_F(OffscreenElision, AnUntouchedClearedSurfaceIsSampledAsItsClearColourWithoutFillingItAgain) {
    TextureHandle target = MakeTarget();
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    DeviceCounters before{};
    for (int frame = 0; frame < 3; ++frame) {
        // The first frame has to fill the surface once. Counting from the second shows what a
        // steady repetition costs.
        if (frame == 1) before = device().Counters();
        // The surface is cleared each frame to the colour it already holds and never drawn into,
        // so sampling it needs no new fill.
        ClearTo(target, kPackedHalfBlue);
        ASSERT_TRUE(device().SetRenderTarget({}).Ok());
        device().Clear({kPackedClear, 1.0f, 0, kClearAll});
        ASSERT_TRUE(device().SetScissor({0, 0, 16, 16}).Ok());
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 16, 16), target);
        // The surface's alpha scales its own colour when blended over transparent black: blue 255
        // x 128 / 255 = 128 and alpha 128 x 128 / 255 = 64.
        EXPECT_EQ(ReadPixel(device(), 3, 3), (Rgba{0, 0, 128, 64})) << "frame " << frame;
    }
    // Two counted frames, each refilling only the 16 x 16 square the frame before had drawn: 512
    // pixels.
    EXPECT_EQ(Since(before).pixels_cleared, uint64_t{2 * 16 * 16})
        << "only what each frame drew into the back buffer";
}

constexpr BlendState kAddBlend{true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha,
                               BlendFactor::One};

TEST_F(OffscreenElision, ADrawSamplingASurfaceFillsOnlyWhereItSamplesWhatWasDrawnIntoIt) {
    TextureHandle surface = MakeCornerDrawn({4, 6, 6, 5});
    DrawIntoBackBuffer(kNormalBlend);
    device().CountCoverage(true);
    const DeviceCounters before = device().Counters();
    // The quad covers 32 x 32 pixels, but only x 2 to 12 and y 4 to 13 can receive anything from
    // the green part. The rest samples texels with alpha 0, which normal blending turns into no
    // change.
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), surface);
    // Two pixels around the drawn part on every side: a texel for filtering, a pixel for rounding.
    EXPECT_EQ(Since(before).pixels_covered, 10 * 9);
    EXPECT_EQ(ReadPixel(device(), 5, 7), (Rgba{0, 255, 0, 255}));
    // A pixel outside the filled part keeps the back buffer's black, although the surface holds
    // white colour there.
    EXPECT_EQ(ReadPixel(device(), 20, 20), (Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenElision, ADrawThatChangesNoPixelIsNotMade) {
    TextureHandle untouched = MakeTarget();
    ClearTo(untouched, kPackedTransparentWhite);
    // Each case is a draw whose result equals what is already there. Normal and added blending
    // multiply the source by its alpha, here 0, and keep the destination whole. With blending off,
    // only the alpha test saves the pixels: an alpha of 0 does not exceed the reference of 0.
    const struct {
        const char* name;
        BlendState blend;
        bool alphaTest;
        std::function<void(OffscreenElision&)> draw;
    } cases[] = {
        {"fully transparent vertices, blended normally", kNormalBlend, false,
         [](OffscreenElision& t) {
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 40, 40, kPackedClear));
         }},
        {"fully transparent vertices, added", kAddBlend, false,
         [](OffscreenElision& t) {
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 40, 40, Pack(255, 0, 0, 0)));
         }},
        {"fully transparent vertices, alpha-tested with blending off",
         {false},
         true,
         [](OffscreenElision& t) {
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 40, 40, Pack(255, 0, 0, 0)));
         }},
        {"a surface never drawn into since its transparent clear", kNormalBlend, false,
         [&](OffscreenElision& t) {
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 40, 40), untouched);
         }},
    };
    for (const auto& c : cases) {
        DrawIntoBackBuffer(c.blend);
        device().SetAlphaTest({c.alphaTest, 0});
        const DeviceCounters before = device().Counters();
        c.draw(*this);
        EXPECT_EQ(Since(before).draws, 0) << c.name;
        // Shows that a dropped draw left the background as it was. Without the alpha test, the
        // unblended red would have been written here.
        EXPECT_EQ(ReadPixel(device(), 10, 10), (Rgba{0, 0, 0, 255})) << c.name;
    }
}

/// A batch of three quads side by side over the back buffer's top half: `colours` of each.
std::vector<ColourVertex> ThreeQuadBatch(const std::array<PackedColour, 3>& colours) {
    std::vector<ColourVertex> batch;
    for (size_t i = 0; i < colours.size(); ++i) {
        const float left = static_cast<float>(i) * 20;
        // Quads are 20 wide and share edges without overlapping, so the pixels covered by the
        // batch are 20 x 32 = 640 for each quad that is really drawn.
        const std::array<ColourVertex, 6> quad = RectangleVertices(left, 0, left + 20, 32, colours[i]);
        batch.insert(batch.end(), quad.begin(), quad.end());
    }
    return batch;
}

TEST_F(OffscreenElision, ABatchsFullyTransparentTrianglesAreLeftOut) {
    const struct {
        const char* name;
        BlendState blend;
        std::array<PackedColour, 3> colours;
        int64_t covered;
    } cases[] = {
        {"a faded quad between two visible ones, blended normally",
         kNormalBlend,
         {kPackedRed, Pack(0, 255, 0, 0), kPackedGreen},
         2 * 20 * 32},
        {"a faded quad first, added",
         kAddBlend,
         {Pack(255, 255, 255, 0), kPackedHalfBlue, kPackedRed},
         2 * 20 * 32},
        {"every quad faded", kAddBlend, {kPackedClear, kPackedClear, Pack(9, 9, 9, 0)}, 0},
        {"no quad faded", kNormalBlend, {kPackedRed, kPackedHalfBlue, kPackedGreen}, 3 * 20 * 32},
    };
    device().CountCoverage(true);
    for (const auto& c : cases) {
        // Gives each case a black back buffer again, or the colours of the case before would show
        // under the faded quads.
        ResetDevice(device(), kClear);
        DrawIntoBackBuffer(c.blend);
        // Leaving out a faded quad must be done triangle by triangle inside the batch: with one of
        // three faded 1280 pixels are filled, with none 1920, and with all of them 0.
        const DeviceCounters before = device().Counters();
        DrawColour(PrimitiveKind::TriangleList, ThreeQuadBatch(c.colours));
        EXPECT_EQ(Since(before).pixels_covered, c.covered) << c.name;
        for (size_t i = 0; i < c.colours.size(); ++i) {
            // Only the quads with an alpha of 0 are looked at here, at their centres, x = 10, 30
            // or 50. They must show the background.
            if ((c.colours[i] >> 24) != 0) continue;
            EXPECT_EQ(ReadPixel(device(), static_cast<int>(i) * 20 + 10, 16), (Rgba{0, 0, 0, 255}))
                << c.name << ", quad " << i;
        }
    }
    device().CountCoverage(false);
}

TEST_F(OffscreenElision, ASparseLayerIsSampledOnlyAroundTheTilesDrawnIntoIt) {
    // Filtered, each corner's 32-pixel block within the bounds of what was drawn (a pixel wider
    // than the squares), two pixels wider on every side, a texel for filtering and a pixel for
    // rounding: 33 and 31 pixels a side. Texel for texel, the quad is cut to the 8-pixel tiles
    // there: 13 and 11 pixels a side.
    const struct {
        const char* name;
        BlendState blend;
        TextureFilter filter;
        int64_t covered;
    } cases[] = {{"blended normally", kNormalBlend, TextureFilter::Linear, 33 * 33 + 31 * 31},
                 {"added", kAddBlend, TextureFilter::Linear, 33 * 33 + 31 * 31},
                 {"texel for texel", kNormalBlend, TextureFilter::Point, 13 * 13 + 11 * 11}};
    // Along one axis, the first square with its extra pixel spans 3 to 11. Filtered, its 32-pixel
    // block is cut by the drawn bounds to 3 to 32, and two more pixels on each side give 1 to 34,
    // or 33. Copied texel for texel, its 8-pixel tiles reach 16, which gives 3 to 16, or 13.
    for (const auto& c : cases) {
        TextureHandle layer = MakeSparseLayer();
        TextureHandle view = MakeTexture({kWide, kWide, TextureFormat::Rgba8, true});
        ClearTo(view, kPackedRed);
        ASSERT_TRUE(device().SetSampler(0, {c.filter, c.filter}).Ok());
        device().CountCoverage(true);
        const DeviceCounters before = device().Counters();
        ComposeSparseLayer(layer, view, c.blend);
        // Set back to the default so that the next case's layer is not drawn with this one's
        // filter.
        ASSERT_TRUE(device().SetSampler(0, {}).Ok());
        EXPECT_EQ(Since(before).pixels_covered, c.covered) << c.name;
        // Both corners are still sent as one draw, so leaving out the space between them does not
        // cost an extra call.
        EXPECT_EQ(Since(before).draws, 1) << c.name;
        std::vector<uint8_t> bytes(kWide * kWide * 4);
        ASSERT_TRUE(device().ReadTexturePixels(view, {0, 0, kWide, kWide}, bytes).Ok());
        const auto at = [&](int x, int y) {
            const uint8_t* p = &bytes[static_cast<size_t>((y * kWide + x) * 4)];
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        // Only the green channel is compared, because the added case keeps the view's red as well
        // while normal blending replaces it.
        EXPECT_EQ(at(6, 6)[1], 255) << c.name;
        EXPECT_EQ(at(64, 64), (Rgba{255, 0, 0, 255})) << c.name;
        EXPECT_NE(at(118, 118), (Rgba{255, 0, 0, 255})) << c.name << ": the far part is laid too";
        ASSERT_TRUE(device().DestroyTexture(layer).Ok());
        ASSERT_TRUE(device().DestroyTexture(view).Ok());
    }
}

TEST_F(OffscreenElision, AClearUnderADrawThatOverwritesTheWholeTargetIsNotMade) {
    const struct {
        const char* name;
        BlendState blend;
        PrimitiveKind kind;
        std::vector<SpriteVertex> vertices;
        int64_t clears;
    } cases[] = {
        {"a quad of two triangles, unblended",
         {false},
         PrimitiveKind::TriangleList,
         [] {
             const std::array<SpriteVertex, 6> q = TexturedRectangle(0, 0, kSize, kSize);
             return std::vector<SpriteVertex>(q.begin(), q.end());
         }(),
         0},
        {"a strip of four vertices, unblended",
         {false},
         PrimitiveKind::TriangleStrip,
         [] {
             const std::array<SpriteVertex, 6> q = TexturedRectangle(0, 0, kSize, kSize);
             // A strip takes the corners as top left, top right, bottom left, bottom right. The
             // list's vertices 3 and 5 repeat corners and are left out.
             return std::vector<SpriteVertex>{q[0], q[1], q[2], q[4]};
         }(),
         0},
        {"a quad a pixel short of the target",
         {false},
         PrimitiveKind::TriangleList,
         [] {
             // One row at the bottom is left to the clear, so the clear must be made. A blended
             // quad needs it too, because the result mixes in the colour underneath.
             const std::array<SpriteVertex, 6> q = TexturedRectangle(0, 0, kSize, kSize - 1);
             return std::vector<SpriteVertex>(q.begin(), q.end());
         }(),
         1},
        {"a quad blended", kNormalBlend, PrimitiveKind::TriangleList,
         [] {
             const std::array<SpriteVertex, 6> q = TexturedRectangle(0, 0, kSize, kSize);
             return std::vector<SpriteVertex>(q.begin(), q.end());
         }(),
         1},
    };
    TextureHandle picture = MakeTarget();
    ClearTo(picture, kPackedHalfBlue);
    DrawInto(picture, {0, 0, 1, 1}, kPackedHalfBlue); // its clear made before the cases count
    for (const auto& c : cases) {
        DrawIntoBackBuffer(c.blend);
        // This clear is still waiting when the counters are taken, so if the draw turns out to
        // need it, it is counted in the case.
        device().Clear({kPackedRed, 1.0f, 0, kClearAll});
        const DeviceCounters before = device().Counters();
        DrawSprite(c.kind, c.vertices, picture);
        EXPECT_EQ(Since(before).clears, c.clears) << c.name;
        // Unblended, the texel is written as it is. Blended over red, it leaves red 255 x 127 /
        // 255 = 127, blue 128 and alpha 64 + 127 = 191.
        EXPECT_TRUE(NearRgba(ReadPixel(device(), 10, 10),
                             c.blend.enabled ? Rgba{127, 0, 128, 191} : Rgba{0, 0, 255, 128}))
            << c.name;
    }
}

// Gives source x destination + destination x source alpha. Both terms contain the destination, so
// a pixel that is 0 in all channels stays 0 whatever is drawn.
constexpr BlendState kByDestination{true, BlendFactor::DestColour, BlendFactor::SrcAlpha,
                                    BlendFactor::DestColour, BlendFactor::SrcAlpha};

TEST_F(OffscreenElision, AClearUnderOpaqueTexelsDrawnOverTheWholeTargetIsNotMade) {
    TextureHandle ground = MakeGroundTexture();
    // The texture's left half below its translucent square is opaque; all of it is not.
    const auto opaquePart = [](PackedColour colour) {
        // Shows texels x 0 to 64 and y 64 to 128, away from the translucent square at (80, 16), so
        // the device has to judge the sampled part and not the texture as a whole.
        return Quad(0, 0, kTarget, kTarget, 0, 0.5f, 0.5f, 1, colour);
    };
    // The alpha test passes values above its reference: 255 passes 254, but nothing passes 255.
    // Adding keeps the destination in the sum, so it needs the clear even under opaque texels.
    const struct {
        const char* name;
        BlendState blend;
        AlphaTestState alphaTest;
        std::array<SpriteVertex, 6> quad;
        int64_t clears;
    } cases[] = {
        {"opaque texels blended normally", kNormalBlend, {}, opaquePart(0xFFFFFFFF), 0},
        {"opaque texels alpha-tested, unblended", {false}, {true, 254}, opaquePart(0xFFFFFFFF), 0},
        {"opaque texels added", kAddBlend, {}, opaquePart(0xFFFFFFFF), 1},
        {"opaque texels under an alpha test nothing passes", {false}, {true, 255}, opaquePart(0xFFFFFFFF), 1},
        {"opaque texels under a translucent vertex", kNormalBlend, {}, opaquePart(0xFEFFFFFF), 1},
        {"the whole texture, translucent texels too",
         kNormalBlend,
         {},
         Quad(0, 0, kTarget, kTarget, 0, 0, 1, 1),
         1},
        {"opaque texels on the target of a quad reaching over translucent ones off it",
         kNormalBlend,
         {},
         Quad(0, 0, 4 * kTarget, 4 * kTarget, 0, 0, 1, 1),
         0},
        {"the same quad flipped", kNormalBlend, {}, Quad(0, 0, 4 * kTarget, 4 * kTarget, 1, 1, 0, 0), 0},
        {"the quad moved to show the translucent texels",
         kNormalBlend,
         {},
         Quad(-2 * kTarget, 0, 2 * kTarget, 4 * kTarget, 0, 0, 1, 1),
         1},
    };
    for (const auto& c : cases) {
        std::vector<Rgba> drawn[2];
        // Runs without elision first, then with it, so the loop also leaves elision on. The flag
        // serves as the index into the two results.
        for (const bool elide : {false, true}) {
            device().SetElision(elide);
            TextureHandle target = MakeTarget();
            ClearTo(target, kPackedRed);
            device().SetTransforms(PixelTransforms(kTarget, kTarget));
            device().SetBlend(c.blend);
            device().SetAlphaTest(c.alphaTest);
            const DeviceCounters before = device().Counters();
            DrawSprite(PrimitiveKind::TriangleList, c.quad, ground);
            drawn[elide] = ReadTarget(device(), kTarget, kTarget);
            if (elide) {
                EXPECT_EQ(Since(before).clears, c.clears) << c.name;
            }
            device().SetAlphaTest({});
        }
        EXPECT_TRUE(drawn[0] == drawn[1]) << c.name << ": pixels differ with elision on";
    }
    std::vector<Rgba> redrawn[2];
    for (const bool elide : {false, true}) {
        device().SetElision(elide);
        TextureHandle target = MakeTarget();
        ClearTo(target, kPackedRed);
        // Leaves x and y 4 to 14 as the only part the second red clear has to restore. The quad
        // below covers 2 to 16 with opaque texels, so even that part need not be filled.
        DrawInto(target, {4, 4, 10, 10}, kPackedGreen);
        ClearTo(target, kPackedRed);
        device().SetBlend(kNormalBlend);
        const DeviceCounters before = device().Counters();
        DrawSprite(PrimitiveKind::TriangleList, Quad(2, 2, 16, 16, 0, 0.5f, 0.5f, 1), ground);
        redrawn[elide] = ReadTarget(device(), kTarget, kTarget);
        if (elide) {
            EXPECT_EQ(Since(before).clears, 0) << "the part drawn since the last clear is drawn over";
        }
    }
    EXPECT_TRUE(redrawn[0] == redrawn[1]) << "a part drawn over: pixels differ with elision on";
}

TEST_F(OffscreenElision, DrawsThatLeaveATransparentSurfaceTransparentKeepItsSamplingNarrow) {
    TextureHandle surface = MakeTarget();
    ClearTo(surface, kPackedClear);
    device().SetBlend(kByDestination);
    DeviceCounters before = device().Counters();
    // With the surface at 0, source x 0 + 0 x 1 = 0, so the draw would change nothing and is
    // dropped altogether.
    DrawInto(surface, {0, 0, kTarget, kTarget}, kPackedRed);
    EXPECT_EQ(Since(before).draws, 0) << "blended by a destination of 0 everywhere";
    device().SetBlend(kNormalBlend);
    DrawInto(surface, {4, 6, 6, 5}, kPackedGreen);
    device().SetBlend(kByDestination);
    // Outside the green part the surface is still 0 and stays so. The device must not count this
    // full-size draw as having made the whole surface visible.
    DrawInto(surface, {0, 0, kTarget, kTarget}, kPackedRed);
    // Normal blending with alpha writes masked off. Colour now lies all over the surface, but
    // outside the green part its alpha is still 0, so laying it down with normal blending shows
    // nothing there.
    device().SetBlend({true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendFactor::SrcAlpha,
                       BlendFactor::InvSrcAlpha, kWriteRed | kWriteGreen | kWriteBlue});
    DrawInto(surface, {0, 0, kTarget, kTarget}, kPackedHalfBlue);
    DrawIntoBackBuffer(kNormalBlend);
    device().CountCoverage(true);
    before = device().Counters();
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), surface);
    // The surface was drawn on all over, yet sampling it fills only x 2 to 12 and y 4 to 13, as if
    // the green part were alone.
    EXPECT_EQ(Since(before).pixels_covered, 10 * 9) << "only around the part given an alpha";
}

TEST_F(OffscreenElision, AnAlphaOnlyDrawThatKeepsATransparentAlphaFillsOnlyTheTilesDrawnInto) {
    // Both keep an alpha of 0 at 0: the first multiplies the destination by 1 - source, the second
    // adds source x destination to it. Since only alpha is written, tiles that are still
    // transparent can be skipped.
    const BlendState alphaOnly[] = {
        {true, BlendFactor::Zero, BlendFactor::InvSrcColour, BlendFactor::Zero, BlendFactor::InvSrcColour,
         kWriteAlpha},
        {true, BlendFactor::DestColour, BlendFactor::One, BlendFactor::DestColour, BlendFactor::One,
         kWriteAlpha},
    };
    const struct {
        const char* name;
        PackedColour clear;
        int64_t covered;
    } cases[] = {
        // The corner tiles within the bounds of what was drawn (a pixel wider than the squares).
        {"a sparse layer cleared transparent", kPackedClear, 29 * 29 + 27 * 27},
        {"a layer cleared opaque", kPackedRed, kWide * kWide},
    };
    for (const auto& c : cases) {
        for (const BlendState& blend : alphaOnly) {
            TextureHandle layer = MakeSparseLayer();
            // Clears the layer again to the colour of the case and draws the same two squares, so
            // the cases differ only in what surrounds the squares. The transforms are those
            // MakeSparseLayer left set.
            ClearTo(layer, c.clear);
            DrawColour(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 10, 10, kPackedGreen));
            DrawColour(PrimitiveKind::TriangleList, RectangleVertices(116, 116, 122, 122, kPackedHalfBlue));
            device().SetBlend(blend);
            device().CountCoverage(true);
            const DeviceCounters before = device().Counters();
            DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, kWide, kWide, kPackedHalfBlue));
            // Nothing is sampled here, so no margin is added for filtering: the corner blocks span
            // 3 to 32 and 96 to 123, which gives 29 x 29 + 27 x 27 = 1570 pixels.
            EXPECT_EQ(Since(before).pixels_covered, c.covered) << c.name;
            device().SetBlend(kNormalBlend);
            ASSERT_TRUE(device().DestroyTexture(layer).Ok());
        }
    }
}

TEST_F(OffscreenElision, ABlackLayerSubtractedByOpaqueTexelsIsSampledOnlyWhereTheyWereNot) {
    TextureHandle ground = MakeGroundTexture();
    TextureHandle layer = MakeShadowLayer(ground);
    TextureHandle view = MakeTexture({kWide, kWide, TextureFormat::Rgba8, true});
    ClearTo(view, kPackedRed);
    device().CountCoverage(true);
    const DeviceCounters before = device().Counters();
    // The layer was drawn over completely, so the bounds of the draw say nothing. What narrows
    // this one is that opaque texels are known to have taken the alpha to 0.
    ComposeSparseLayer(layer, view, kNormalBlend);
    // The texture's tile that holds the translucent square, (80, 16) to (88, 24), lands on the
    // same tile of the layer and, filtered, on its neighbours: those nine tiles, two pixels wider
    // on every side (a texel for filtering, a pixel for rounding).
    EXPECT_EQ(Since(before).pixels_covered, (24 + 4) * (24 + 4));
    std::vector<uint8_t> bytes(kWide * kWide * 4);
    ASSERT_TRUE(device().ReadTexturePixels(view, {0, 0, kWide, kWide}, bytes).Ok());
    // Reads the red byte at (84, 20), inside the shadow. Black with alpha 155 leaves about 100 of
    // the view's 255, while (64, 64) keeps all of it.
    EXPECT_LT(bytes[static_cast<size_t>((20 * kWide + 84) * 4)], 255) << "the shadow is laid where it is";
    EXPECT_EQ(bytes[static_cast<size_t>((64 * kWide + 64) * 4)], 255) << "and the view is kept elsewhere";
}

TEST_F(OffscreenElision, ADrawThatZeroesAlphaUnderOpaqueTexelsNarrowsWhereTheSurfaceIsSampled) {
    const PackedColour kOpaqueLime = kPackedGreen, kHalfLime = Pack(0, 255, 0, 128);
    // The first two cases are the ones where alpha is known to reach 0. In the others something is
    // short of that: a source alpha below 255, a blend that does not remove alpha, or triangles
    // that leave a part uncovered.
    const struct {
        const char* name;
        PackedColour maskClear;
        BlendState blend;
        std::array<SpriteVertex, 6> quad;
        int64_t covered;
    } cases[] = {
        // Around the mask's drawn part: a texel and a pixel once taking the alpha away, again sampling.
        {"the whole surface subtracted", kOpaqueLime, kSubtractBlend,
         TexturedRectangle(0, 0, kTarget, kTarget), 14 * 13},
        {"its right half subtracted, where the mask was not drawn", kOpaqueLime, kSubtractBlend,
         Quad(16, 0, 32, 32, 0.5f, 0, 1, 1), 18 * 32},
        {"by a vertex short of opaque", kOpaqueLime, kSubtractBlend,
         TexturedRectangle(0, 0, kTarget, kTarget, Pack(255, 255, 255, 254)), kTarget * kTarget},
        {"by a mask short of opaque", kHalfLime, kSubtractBlend, TexturedRectangle(0, 0, kTarget, kTarget),
         kTarget * kTarget},
        {"blended normally", kOpaqueLime, kNormalBlend, TexturedRectangle(0, 0, kTarget, kTarget),
         kTarget * kTarget},
        {"by two triangles on one half", kOpaqueLime, kSubtractBlend,
         [] {
             std::array<SpriteVertex, 6> quad = TexturedRectangle(0, 0, kTarget, kTarget);
             // The second triangle now starts at the first corner and overlaps the first triangle,
             // which leaves a quarter of the square uncovered. Six vertices that touch all four
             // corners are not enough to call it a full rectangle.
             quad[3] = quad[0];
             return quad;
         }(),
         kTarget * kTarget},
    };
    for (const auto& c : cases) {
        TextureHandle surface = MakeCornerDrawn({0, 0, kTarget, kTarget});
        TextureHandle mask = MakeTarget();
        ClearTo(mask, c.maskClear);
        DrawInto(mask, {4, 6, 6, 5}, kPackedHalfBlue);
        ASSERT_TRUE(device().SetRenderTarget(surface).Ok());
        device().SetBlend(c.blend);
        DrawSprite(PrimitiveKind::TriangleList, c.quad, mask);
        // Also sets normal blending, which the next case's MakeCornerDrawn and DrawInto rely on
        // when they build their surface and mask.
        DrawIntoBackBuffer(kNormalBlend);
        device().CountCoverage(true);
        const DeviceCounters before = device().Counters();
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), surface);
        EXPECT_EQ(Since(before).pixels_covered, c.covered) << c.name;
        ASSERT_TRUE(device().DestroyTexture(surface).Ok());
        ASSERT_TRUE(device().DestroyTexture(mask).Ok());
    }
}

TEST_F(OffscreenElision, ADenseLayerCutByASparseMaskIsSampledOnlyAroundTheMasksDrawnTiles) {
    TextureHandle layer = MakeCutDenseLayer();
    TextureHandle view = MakeTexture({kWider, kWider, TextureFormat::Rgba8, true});
    ClearTo(view, kPackedGreen);
    device().CountCoverage(true);
    const DeviceCounters before = device().Counters();
    device().SetTransforms(PixelTransforms(kWider, kWider));
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kWider, kWider), layer);
    // Each square's tile and the tiles its sampling reaches into, a few pixels wider: far less
    // than the bounds of both squares, which is nearly all of the layer.
    EXPECT_GT(Since(before).pixels_covered, 0);
    // At most 10368 pixels, against some 60000 for a box around both squares and 65536 for the
    // whole layer. This is an upper limit, so the grouping of tiles may change as long as the two
    // corners stay apart.
    EXPECT_LE(Since(before).pixels_covered, 2 * 72 * 72);
    std::vector<uint8_t> bytes(kWider * kWider * 4);
    ASSERT_TRUE(device().ReadTexturePixels(view, {0, 0, kWider, kWider}, bytes).Ok());
    const auto at = [&](int x, int y) {
        const uint8_t* p = &bytes[static_cast<size_t>((y * kWider + x) * 4)];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // The layer holds red with alpha 64 here, so the view's green drops to about 191. At the
    // middle the layer is red with an alpha of 0 and must leave the green alone.
    EXPECT_NE(at(6, 6), (Rgba{0, 255, 0, 255})) << "the layer is laid under the first square";
    EXPECT_NE(at(246, 246), (Rgba{0, 255, 0, 255})) << "and under the second";
    EXPECT_EQ(at(128, 128), (Rgba{0, 255, 0, 255}));
    ASSERT_TRUE(device().DestroyTexture(layer).Ok());
    ASSERT_TRUE(device().DestroyTexture(view).Ok());
}

TEST_F(OffscreenElision, ATexturesClearTexelsAreNotFilledWhereTheyAreSampledAlone) {
    // Stretched four times, the middle tiles' texels [32, 96) land on pixels [128, 384); filtered,
    // the visible texels around them reach a texel and a pixel further: [133, 379) is left out.
    // Of the round one over a view of its size, the tiles around its visible texels take more parts
    // than they save, but four around its largest clear rectangle of tiles, [144, 496) x [80, 280),
    // leave out [146, 494) x [82, 278).
    const struct {
        const char* name;
        bool round;
        std::array<SpriteVertex, 6> quad;
        int64_t covered;
    } cases[] = {
        {"stretched over the view", false, Quad(0, 0, kVignetteView, kVignetteView, 0, 0, 1, 1),
         int64_t{kVignetteView} * kVignetteView - 246 * 246},
        {"its clear middle alone", false, Quad(0, 0, kVignetteView, kVignetteView, 0.3f, 0.3f, 0.7f, 0.7f),
         0},
        {"a round one over a view of its size", true, Quad(0, 0, kViewWidth, kViewHeight, 0, 0, 1, 1),
         int64_t{kViewWidth} * kViewHeight - 348 * 196},
    };
    for (const auto& c : cases) {
        const int width = c.round ? kViewWidth : kVignetteView,
                  height = c.round ? kViewHeight : kVignetteView;
        TextureHandle vignette = c.round ? MakeRoundVignette() : MakeVignette();
        TextureHandle view = MakeVignetteView(width, height);
        const auto read = [&] {
            std::vector<uint8_t> bytes(static_cast<size_t>(width * height * 4));
            EXPECT_TRUE(device().ReadTexturePixels(view, {0, 0, width, height}, bytes).Ok());
            return bytes;
        };
        // Keeps the view as it was before the vignette, so the checks below compare with real
        // pixels and not with a computed colour.
        const std::vector<uint8_t> under = read();
        ASSERT_TRUE(device().SetRenderTarget(view).Ok());
        ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
        device().CountCoverage(true);
        const DeviceCounters before = device().Counters();
        DrawSprite(PrimitiveKind::TriangleList, c.quad, vignette);
        // Stretched, the part left out is 246 x 246, so 262144 - 60516 = 201628 pixels are filled.
        // For the round one 348 x 196 is left out, giving 230400 - 68208 = 162192.
        EXPECT_EQ(Since(before).pixels_covered, c.covered) << c.name;
        device().CountCoverage(false);
        const std::vector<uint8_t> over = read();
        const auto same = [&](int x, int y) {
            const size_t at = static_cast<size_t>((y * width + x) * 4);
            return std::equal(&under[at], &under[at + 4], &over[at]);
        };
        EXPECT_TRUE(same(width / 2, height / 2)) << c.name << ": the middle is left as it was";
        // Near the left side the vignette is visible, so the pixel must change, except in the case
        // that draws nothing, where it must stay.
        EXPECT_EQ(same(4, height / 2), c.covered == 0) << c.name << ": the edge is darkened";
        ASSERT_TRUE(device().DestroyTexture(vignette).Ok());
        ASSERT_TRUE(device().DestroyTexture(view).Ok());
    }
}

/// The offsets of the glow copies of a layer in the scene's composition.
constexpr std::pair<int, int> kGlowOffsets[] = {{-1, -1}, {-2, -2}, {1, -1}, {2, -2}, {0, 1}};
// An alpha of 38 darkens what lies under one copy to about 85 per cent, and overlapping copies
// darken it further, so a copy left out or laid twice changes the pixels.
constexpr PackedColour kFadedBlack = Pack(0, 0, 0, 38);

TEST_F(OffscreenElision, CopiesOfALayerOfScatteredFlakesFillOnlyTheTilesAroundThemInOneDraw) {
    // The flakes' 8-pixel tiles within the bounds of what was drawn, (7, 9) to (120, 121): the
    // first streak's two (16 x 7 within the bounds) and the tile below its end, each dot's, the
    // rain streak's one, two and one down two rows (a triangle lights only the tiles under its
    // pixels' centres), the second streak's two down two rows (9 x 9 within the bounds): 769
    // pixels, moved with each copy.
    constexpr int64_t kLitPixels = 16 * 7 + 64 + 3 * 64 + (64 + 16 * 8 + 8 * 16) + 9 * 9;
    const std::pair<int, int> in_place[] = {{0, 0}};
    const struct {
        const char* name;
        std::span<const std::pair<int, int>> offsets;
        PackedColour colour;
        BlendState blend;
        AlphaTestState alpha_test;
        int scale;
    } cases[] = {
        {"five copies at small offsets faded black", kGlowOffsets, kFadedBlack, kNormalBlend, {}, 1},
        {"one copy alpha-tested, unblended", in_place, 0xFFFFFFFF, {false}, {true, 250}, 1},
        // The layer at the game's size laid over a view twice its size: each lit texel fills
        // 2 x 2 pixels.
        {"five copies scaled up by 2, faded black", kGlowOffsets, kFadedBlack, kNormalBlend, {}, 2},
    };
    for (const auto& c : cases) {
        TextureHandle layer = MakeFlakeLayer();
        TextureHandle view = MakeTexture({kWide * c.scale, kWide * c.scale, TextureFormat::Rgba8, true});
        ClearTo(view, kPackedRed);
        device().SetTransforms(PixelTransforms(kWide * c.scale, kWide * c.scale));
        device().SetBlend(c.blend);
        device().SetAlphaTest(c.alpha_test);
        ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
        device().CountCoverage(true);
        const DeviceCounters before = device().Counters();
        DrawCopies(layer, c.offsets, c.colour, c.scale);
        // Taken before counting is turned off and the states are put back, so the figures belong
        // to the copies alone.
        const DeviceCounters made = Since(before);
        device().CountCoverage(false);
        ASSERT_TRUE(device().SetSampler(0, {}).Ok());
        device().SetAlphaTest({});
        device().SetBlend(kNormalBlend);
        // Overlapping copies are counted again for each copy: 5 x 769 = 3845 pixels, and four
        // times that, 15380, when each texel fills 2 x 2.
        EXPECT_EQ(made.pixels_covered,
                  static_cast<int64_t>(c.offsets.size()) * kLitPixels * c.scale * c.scale)
            << c.name;
        EXPECT_EQ(made.draws, 1) << c.name;
        ASSERT_TRUE(device().DestroyTexture(layer).Ok());
        ASSERT_TRUE(device().DestroyTexture(view).Ok());
    }
}

/// A frame of device calls; it makes its textures through `make`.
using Frame = std::function<void(OffscreenElision&, std::vector<TextureHandle>&)>;

struct FrameCase {
    const char* name;
    Frame frame;
};

/// Runs `frame` and reads back the back buffer and every texture it made.
std::vector<std::vector<Rgba>> RunAndRead(OffscreenElision& test, GpuDevice& device, const Frame& frame) {
    // Both runs of a frame have to start from the same state and the same black back buffer, or a
    // difference could come from what was left behind and not from elision.
    ResetDevice(device, Pack(0, 0, 0, 255));
    std::vector<TextureHandle> textures;
    frame(test, textures);
    // ReadTarget reads the current target, and a frame may end on another one.
    EXPECT_TRUE(device.SetRenderTarget({}).Ok());
    std::vector<std::vector<Rgba>> read;
    read.push_back(ReadTarget(device, OffscreenElision::kSize, OffscreenElision::kSize));
    // Listed textures are read after the frame is over, so a frame must not list one that it
    // destroys.
    for (TextureHandle texture : textures) {
        const PixelRect size = device.TextureSize(texture);
        // Four bytes a pixel whatever the texture's own format, and the two-byte grey and alpha
        // one in a frame below is read the same way.
        std::vector<uint8_t> bytes(static_cast<size_t>(size.width * size.height * 4));
        EXPECT_TRUE(device.ReadTexturePixels(texture, size, bytes).Ok());
        std::vector<Rgba>& pixels = read.emplace_back(static_cast<size_t>(size.width * size.height));
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
    }
    return read;
}

TEST_F(OffscreenElision, PixelsReadBackAreTheSameWithElisionOff) {
    // Makes a target and lists it for reading in one step. Frames keep the handle it returns,
    // because a later push_back may move the elements of the list.
    const auto target = [](OffscreenElision& t, std::vector<TextureHandle>& made) {
        made.push_back(t.MakeTarget());
        return made.back();
    };
    const FrameCase cases[] = {
        {"clears and scissored draws to the same colour, blended",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedRed);
             t.DrawInto(s, {2, 2, 10, 10}, kPackedHalfBlue);
             t.ClearTo(s, kPackedRed);
             // With both factors One the source's alpha plays no part. The blend stays set, so the
             // green at the end is added to red and gives yellow.
             t.device().SetBlend(
                 {true, BlendFactor::One, BlendFactor::One, BlendFactor::One, BlendFactor::One});
             t.DrawInto(s, {8, 8, 20, 4}, kPackedHalfBlue);
             t.ClearTo(s, kPackedRed);
             t.DrawInto(s, {0, 0, 4, 4}, kPackedGreen);
         }},
        {"a clear to another colour after a partial draw",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             // Drawn before the target has ever been cleared, so the device cannot assume what
             // lies around it. The clears that follow must then fill it all.
             t.DrawInto(s, {3, 3, 5, 5}, kPackedGreen);
             t.ClearTo(s, kPackedRed);
             t.DrawInto(s, {10, 1, 5, 20}, kPackedHalfBlue);
             t.ClearTo(s, kPackedHalfBlue);
         }},
        {"cleared surfaces sampled, one drawn into and one untouched",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle a = target(t, made), b = target(t, made);
             // The second round repeats the same clears, which is when `a` can go unfilled and `b`
             // needs only its drawn 16 x 16 corner restored.
             for (int frame = 0; frame < 2; ++frame) {
                 t.ClearTo(a, kPackedHalfBlue);
                 t.ClearTo(b, kPackedGreen);
                 t.DrawInto(b, {0, 0, 16, 16}, kPackedRed);
                 ASSERT_TRUE(t.device().SetRenderTarget({}).Ok());
                 t.device().SetTransforms(PixelTransforms(OffscreenElision::kSize, OffscreenElision::kSize));
                 t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 40, 40), a);
                 t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(20, 20, 64, 64), b);
             }
         }},
        {"a colour-only clear keeps the depth of the clear before",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedRed);
             // The planes name colour only, so 0.5 is not stored and depth stays at 1. The square
             // below lies at (0.3 + 1) / 2 = 0.65 and passes against 1, where it would fail
             // against 0.5.
             t.device().Clear({kPackedGreen, 0.5f, 0, kClearColour});
             DepthStencilState depth;
             depth.depth_test = true;
             depth.depth_func = CompareFunc::Less;
             t.device().SetDepthStencil(depth);
             ASSERT_TRUE(t.device().SetRenderTarget(s).Ok());
             t.device().SetTransforms(PixelTransforms(kTarget, kTarget));
             t.DrawColour(PrimitiveKind::TriangleList,
                          RectangleVertices(0, 0, 16, 16, kPackedHalfBlue, 0.3f));
             t.ClearTo(s, kPackedRed);
         }},
        {"pixels written into a cleared surface, then cleared again",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedGreen);
             const uint8_t white[4 * 4 * 4] = {
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
             // Pixels written directly count as a change just as a draw does. The next clear to
             // the same green must wipe them out.
             ASSERT_TRUE(t.device().UpdateTexture(s, {28, 28, 4, 4}, white).Ok());
             t.ClearTo(s, kPackedGreen);
             // Written while the clear above may still be waiting. The clear has to be made first,
             // or it would later wipe out these 4 x 4 pixels.
             ASSERT_TRUE(t.device().UpdateTexture(s, {0, 0, 4, 4}, white).Ok());
         }},
        {"points and lines on the edges of a viewport off the target",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedRed);
             // The viewport starts 8 pixels left of the target, so x = 0 in it is off the target
             // and x = 23.5 lands at 15.5. Points and lines on its edge can light pixels just past
             // the coordinates given, and the box kept for the next clear has to include them.
             ASSERT_TRUE(t.device().SetViewport({-8, 4, 24, 20}).Ok());
             t.device().SetTransforms(PixelTransforms(24, 20));
             const ColourVertex edges[] = {{0, 0, 0, kPackedGreen},         {23.5f, 0, 0, kPackedGreen},
                                           {23.5f, 19.5f, 0, kPackedGreen}, {0, 19.5f, 0, kPackedGreen},
                                           {0, 0, 0, kPackedGreen},         {12, 19.9f, 0, kPackedGreen}};
             t.DrawColour(PrimitiveKind::LineStrip, edges);
             t.DrawColour(PrimitiveKind::PointList, edges);
             t.ClearTo(s, kPackedRed);
             ASSERT_TRUE(t.device().SetViewport({-8, 4, 24, 20}).Ok());
             t.device().SetTransforms(PixelTransforms(24, 20));
             t.DrawColour(PrimitiveKind::PointList, edges);
         }},
        {"a surface drawn into in one part, sampled plainly, scaled, flipped, filtered and off the target",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCornerDrawn({3, 5, 7, 4}));
             // A second part far from the first, so what was drawn into the surface is no longer
             // one small box.
             t.DrawInto(made.back(), {20, 0, 12, 3}, kPackedHalfBlue);
             ASSERT_TRUE(t.device().SetRenderTarget({}).Ok());
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget),
                          made.back());
             // Twice the size at a fractional position, so filtered edges fall between pixels and
             // the two-pixel margin is put to use.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(5.5f, 3.25f, 69.5f, 67.25f, 0, 0, 1, 1),
                          made.back());
             // Flipped both ways and partly off the top left, so the drawn part has to be mapped
             // through reversed coordinates before it is cut to the target.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-9, -20, 23, 12, 1, 1, 0, 0), made.back());
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(40, 40, 56, 56, 0, 0, 1, 1, Pack(255, 0, 0, 200)),
                          made.back());
             t.device().SetBlend({false});
             // With blending off, the alpha test is what keeps transparent texels from being
             // written. Skipping them is right here too, but for a different reason than under
             // blending.
             t.device().SetAlphaTest({true, 0});
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(30, 2, 62, 34, 0, 1, 1, 0), made.back());
             t.device().SetAlphaTest({});
         }},
        {"transparent surfaces and vertices drawn added, subtracted and unblended",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCornerDrawn({10, 10, 4, 4}));
             t.DrawIntoBackBuffer(kAddBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget),
                          made.back());
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 30, 30, Pack(255, 0, 0, 0)));
             // Here the source's colour counts and not its alpha: the surface's transparent white
             // multiplies the pixels by 1 - 1 = 0 and blackens them. Such a draw must not be
             // dropped or narrowed for being transparent.
             t.device().SetBlend({true, BlendFactor::Zero, BlendFactor::InvSrcColour, BlendFactor::Zero,
                                  BlendFactor::InvSrcColour});
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(20, 20, 52, 52), made.back());
             t.device().SetBlend(
                 {true, BlendFactor::One, BlendFactor::One, BlendFactor::One, BlendFactor::One});
             // Alpha 0 again, but with factors of One the full blue is added. The unblended green
             // that follows is likewise written in spite of its alpha.
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 30, 30, 60, Pack(0, 0, 255, 0)));
             t.device().SetBlend({false});
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(40, 0, 60, 20, Pack(0, 255, 0, 0)));
         }},
        {"a transparent surface blended by its destination, given colours and an alpha in one part",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made), zeroed = target(t, made);
             t.ClearTo(s, kPackedClear);
             t.ClearTo(zeroed, kPackedClear);
             t.device().SetBlend(kByDestination);
             // On a surface of zeros this changes nothing. `zeroed` gets nothing else, so it has
             // to read back as all zeros.
             t.DrawInto(s, {0, 0, kTarget, kTarget}, kPackedRed);
             t.DrawInto(zeroed, {2, 2, 20, 20}, kPackedRed);
             t.device().SetBlend(kNormalBlend);
             t.DrawInto(s, {5, 5, 9, 3}, kPackedHalfBlue);
             t.device().SetBlend(kByDestination);
             t.DrawInto(s, {0, 0, kTarget, kTarget}, kPackedGreen);
             // Writes red and blue but not alpha, over rows 10 to 20. These texels gain colour
             // while their alpha stays 0, so they matter to some blends and not to others.
             t.device().SetBlend({true, BlendFactor::One, BlendFactor::Zero, BlendFactor::One,
                                  BlendFactor::Zero, kWriteRed | kWriteBlue});
             t.DrawInto(s, {0, 10, kTarget, 10}, kPackedRed);
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(3, 3, 51, 51, 0, 0, 1, 1), s);
             t.device().SetBlend({false});
             t.device().SetAlphaTest({true, 0});
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(30, 30, 62, 62, 1, 0, 0, 1), s);
             t.device().SetAlphaTest({});
         }},
        {"a surface's alpha taken away under an opaque mask, then the surface sampled",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCornerDrawn({0, 0, kTarget, kTarget}));
             // The surface's handle is taken before target() adds the mask to the list, after
             // which back() would give the mask.
             TextureHandle surface = made.back(), mask = target(t, made);
             t.ClearTo(mask, kPackedGreen);
             t.DrawInto(mask, {4, 6, 6, 5}, kPackedHalfBlue);
             t.DrawInto(surface, {8, 20, 10, 6}, kPackedHalfBlue);
             ASSERT_TRUE(t.device().SetRenderTarget(surface).Ok());
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             t.device().SetAlphaTest({true, 0});
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, 24.5f, 32, 0, 0, 0.75f, 1), mask);
             t.device().SetAlphaTest({});
             // Shifted by fractions of a pixel and cut by the target's edges, so a strip at the
             // left is not covered and keeps its alpha. The device may count as emptied only
             // pixels that are wholly covered.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(1.5f, -0.25f, 33.5f, 31.75f, 0, 0, 1, 1), mask);
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), surface);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(20.5f, 30, 84.5f, 62, 0, 0, 1, 1), surface);
         }},
        {"a dense layer cut by a sparse mask, then laid plainly, filtered and offset",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCutDenseLayer());
             TextureHandle view = t.MakeTexture({kWider, kWider, TextureFormat::Rgba8, true});
             made.push_back(view);
             t.ClearTo(view, kPackedClear);
             t.device().SetTransforms(PixelTransforms(kWider, kWider));
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kWider, kWider), made[0]);
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             // The layer is laid three times: exactly in place, then filtered at half a pixel to
             // the side, then moved partly off the top. The narrowed parts have to follow the quad
             // each time.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-1.5f, 2, 254.5f, 258, 0, 0, 1, 1), made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(30, -40, 286, 216, 0, 0, 1, 1), made[0]);
         }},
        {"layers sampled texel for texel, in place, half a pixel off, scaled and flipped",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCutDenseLayer());
             made.push_back(t.MakeSparseLayer());
             TextureHandle view = t.MakeTexture({kWider, kWider, TextureFormat::Rgba8, true});
             made.push_back(view);
             t.ClearTo(view, kPackedClear);
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
             t.device().SetTransforms(PixelTransforms(kWider, kWider));
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kWider, kWider), made[0]);
             // Half a pixel off with nearest sampling, each pixel's centre falls on a border
             // between texels. Cutting the quad down must not tip the choice to the other texel.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0.5f, -0.5f, 256.5f, 255.5f, 0, 0, 1, 1),
                          made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(3.5f, 2.5f, 131.5f, 130.5f, 0, 0, 1, 1), made[1]);
             // Flipped both ways, 128.5 pixels wide and 192 high, and cut by the view's bottom
             // edge. Neither axis maps one texel to one pixel, so the shortcut for exact copies
             // does not apply.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(100, 90, 228.5f, 282, 1, 1, 0, 0), made[1]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(1, 1, 193, 193, 0, 0, 1, 1), made[1]);
             ASSERT_TRUE(t.device().SetSampler(0, {}).Ok());
         }},
        {"a sparse layer's alpha lowered and raised with alpha writes only, then the layer sampled",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeSparseLayer());
             t.device().SetBlend(kSubtractBlend);
             t.device().SetBlend({true, BlendFactor::Zero, BlendFactor::InvSrcColour, BlendFactor::Zero,
                                  BlendFactor::InvSrcColour, kWriteAlpha});
             t.DrawColour(PrimitiveKind::TriangleList,
                          RectangleVertices(0, 0, kWide, kWide, kPackedHalfBlue));
             // Adds source alpha x destination alpha to the destination. The first square's alpha
             // went from 255 to 127 in the draw before and goes back up to 254 here, while the
             // empty tiles stay at 0.
             t.device().SetBlend({true, BlendFactor::DestColour, BlendFactor::One, BlendFactor::DestColour,
                                  BlendFactor::One, kWriteAlpha});
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(2, 2, 120, 126, kPackedRed));
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, 64, 64, 0, 0, 1, 1), made[0]);
         }},
        {"a black layer subtracted by a mostly opaque texture, its alpha lowered, then laid",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeShadowLayer(t.MakeGroundTexture()));
             t.device().SetAlphaTest({true, 125});
             // Opaque black passes the reference of 125 and makes a part visible again that the
             // ground had emptied. That part has to be added to what is later sampled.
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(40, 40, 60, 90, Pack(0, 0, 0, 255)));
             t.device().SetAlphaTest({});
             // Lowers alpha only, so the new part goes from 255 to 127 and the shadow from 155 to
             // about 77. Neither becomes transparent, so both must still be laid.
             t.device().SetBlend({true, BlendFactor::Zero, BlendFactor::InvSrcColour, BlendFactor::Zero,
                                  BlendFactor::InvSrcColour, kWriteAlpha});
             t.DrawColour(PrimitiveKind::TriangleList,
                          RectangleVertices(0, 0, kWide, kWide, kPackedHalfBlue));
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-0.5f, 1, 63.5f, 65, 0, 0, 1, 1), made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(1, 0, 65, 64, 0, 0, 1, 1), made[0]);
         }},
        {"a sparse layer laid over another, normally, added, and again from what it was laid into",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeSparseLayer());
             made.push_back(t.MakeTexture({kWide, kWide, TextureFormat::Rgba8, true}));
             t.ClearTo(made[1], kPackedClear);
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             // Nothing is drawn into the second layer directly, only through sampling the first.
             // What the device knows of the first layer's empty tiles has to carry over for the
             // last draws to be narrowed rightly.
             t.ComposeSparseLayer(made[0], made[1], kNormalBlend);
             t.ComposeSparseLayer(made[0], made[1], kAddBlend);
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-20.5f, -3, 87.5f, 105, 0, 0, 1, 1), made[1]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, 64, 64, 1, 1, 0, 0), made[0]);
         }},
        {"a clear under a draw over all of its target, then the target cleared again and sampled",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCornerDrawn({2, 2, 9, 9}));
             TextureHandle under = target(t, made);
             t.ClearTo(under, kPackedRed);
             t.device().SetBlend({false});
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), made[0]);
             // The first red clear could be dropped because the draw covered everything, so the
             // target may never have held red. This clear to the same colour must fill all of it.
             t.ClearTo(under, kPackedRed);
             // Blending is still off, so the half-blue is written with its alpha of 128 and not
             // mixed with the red.
             t.DrawInto(under, {0, 0, 8, 8}, kPackedHalfBlue);
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kSize, kSize), under);
         }},
        {"batches with faded triangles among visible ones, blended normally and added, sampling a surface",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeCornerDrawn({4, 4, 20, 20}));
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawColour(PrimitiveKind::TriangleList,
                          ThreeQuadBatch({Pack(255, 0, 0, 0), kPackedHalfBlue, Pack(0, 255, 0, 0)}));
             t.device().SetBlend(kAddBlend);
             std::vector<SpriteVertex> sprites;
             for (const auto& quad : {Quad(0, 20, 40, 60, 0, 0, 1, 1, Pack(255, 0, 255, 0)),
                                      Quad(10, 10, 50, 50, 0, 0, 1, 1, Pack(255, 255, 255, 90)),
                                      Quad(30, 0, 64, 64, 1, 1, 0, 0, Pack(0, 0, 255, 0))})
                 sprites.insert(sprites.end(), quad.begin(), quad.end());
             // Changes a corner of the first quad's first triangle, whose alpha then runs from 0
             // to 1. That triangle has to be drawn, while the quad's other triangle may still be
             // left out.
             sprites[2].colour = Pack(0, 0, 0, 1); // one vertex keeps its triangle
             t.DrawSprite(PrimitiveKind::TriangleList, sprites, made.back());
         }},
        {"two targets drawn in turn, the second sampling the first between its draws",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle a = target(t, made), b = target(t, made);
             t.ClearTo(a, kPackedClear);
             t.DrawInto(a, {0, 0, 16, 16}, kPackedRed);
             t.ClearTo(b, kPackedGreen);
             t.device().SetBlend(kAddBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), a);
             t.device().SetBlend(kNormalBlend);
             // Comes after `b` has sampled `a`. If the draws into `a` were gathered without regard
             // to that, this square would show up in `b`.
             t.DrawInto(a, {8, 8, 16, 16}, kPackedHalfBlue);
             t.DrawInto(b, {20, 0, 12, 12}, kPackedHalfBlue);
             t.DrawInto(a, {0, 20, 12, 12}, kPackedGreen);
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), a);
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(16, 16, 48, 48), b);
         }},
        {"targets left and come back to under other states, scissors and viewports",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle a = target(t, made), b = target(t, made);
             t.ClearTo(a, kPackedRed);
             t.device().SetBlend(kAddBlend);
             t.DrawInto(a, {2, 2, 20, 20}, kPackedHalfBlue);
             t.ClearTo(b, kPackedHalfBlue);
             // State set between the targets' draws belongs to the draws after it. When draws are
             // held back and regrouped, each must be made with the blend, sampler, scissor and
             // viewport that were in force when it was asked for.
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
             t.device().SetBlend({false});
             t.DrawInto(b, {4, 4, 8, 24}, kPackedGreen);
             ASSERT_TRUE(t.device().SetRenderTarget(a).Ok());
             ASSERT_TRUE(t.device().SetViewport({8, 8, 16, 16}).Ok());
             t.device().SetBlend(kNormalBlend);
             // The transforms still span 32 units, which the viewport squeezes into 16 pixels, so
             // the 24 x 24 rectangle covers x and y 8 to 20 of the target.
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 24, 24, kPackedHalfBlue));
             ASSERT_TRUE(t.device().SetRenderTarget(b).Ok());
             t.device().SetTransforms(PixelTransforms(kTarget, kTarget));
             t.DrawColour(PrimitiveKind::LineStrip, RectangleVertices(1, 1, 30, 30, kPackedRed));
         }},
        {"a shader's uniform changed between its draws into two targets and back",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle a = target(t, made), b = target(t, made);
             PlatformResult<ShaderHandle> shader = t.device().CreateShader(
                 {"#version 330 core\nin vec3 a_position;\nuniform mat4 u_world_view_projection;\n"
                  "void main() { gl_Position = u_world_view_projection * vec4(a_position, 1.0); }\n",
                  "#version 330 core\nuniform vec4 u_colour;\nout vec4 o;\nvoid main() { o = u_colour; }\n"});
             ASSERT_TRUE(shader.Ok()) << shader.Message();
             ASSERT_TRUE(t.device().SetShader(shader.Value()).Ok());
             const int colour = t.device().ShaderUniformLocation(shader.Value(), "u_colour");
             const PackedColour colours[] = {kPackedRed, kPackedGreen, kPackedHalfBlue};
             const TextureHandle into[] = {a, b, a};
             for (int i = 0; i < 3; ++i) {
                 const float c[4] = {static_cast<float>(colours[i] & 0xFF) / 255.0f,
                                     static_cast<float>((colours[i] >> 8) & 0xFF) / 255.0f,
                                     static_cast<float>((colours[i] >> 16) & 0xFF) / 255.0f, 1.0f};
                 // Set three times while earlier draws may still wait. The stripes at x 0, 8 and
                 // 16 go to `a`, `b` and `a` again, so a device that gathers the draws into `a`
                 // has to keep each one's own value.
                 ASSERT_TRUE(t.device().SetShaderUniform(colour, 4, std::span<const float>(c)).Ok());
                 t.DrawInto(into[i], {i * 8, 0, 8, kTarget}, 0xFFFFFFFF);
             }
             // The shader is put aside before it is destroyed, and any draw still waiting for it
             // has to be made by then.
             ASSERT_TRUE(t.device().SetShader({}).Ok());
             ASSERT_TRUE(t.device().DestroyShader(shader.Value()).Ok());
         }},
        {"draws under an opaque cover: one sampled first, one testing depth, one outside it",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle a = target(t, made), b = target(t, made);
             t.ClearTo(a, kPackedClear);
             t.DrawInto(a, {0, 0, 16, 16}, kPackedRed);
             t.ClearTo(b, kPackedClear);
             // Copies the red into `b` before the cover is drawn over it, so the red draw has to
             // be made.
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), a);
             ASSERT_TRUE(t.device().SetRenderTarget(a).Ok());
             DepthStencilState depth;
             depth.depth_test = true;
             depth.depth_func = CompareFunc::Always;
             t.device().SetDepthStencil(depth);
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 12, 12, kPackedGreen, 0.25f));
             t.device().SetDepthStencil({});
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 24, 8, kPackedHalfBlue));
             t.DrawColour(PrimitiveKind::TriangleList, RectangleVertices(20, 20, 32, 32, kPackedGreen));
             t.device().SetBlend({false});
             // Covers x and y 0 to 24. The half-blue just before lies wholly within it, while the
             // green square from 20 to 32 reaches beyond and must still show there.
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 24, 24, kPackedHalfBlue), {});
             depth.depth_func = CompareFunc::Less;
             t.device().SetDepthStencil(depth);
             // This draw lies at depth 0.75 and the covered green at 0.625. A covered draw that
             // tests depth may leave its depth behind even though its colour is gone, and this
             // comparison would read it.
             t.DrawColour(PrimitiveKind::TriangleList,
                          RectangleVertices(0, 0, kTarget, kTarget, kPackedRed, 0.5f));
             t.device().SetDepthStencil({});
         }},
        {"a target destroyed with its clear waiting, the back buffer cleared and left",
         [&](OffscreenElision& t, std::vector<TextureHandle>&) {
             TextureHandle s = t.MakeTarget();
             t.ClearTo(s, kPackedRed);
             // The target's clear has nowhere to go any more and must not be made later on. The
             // handle is not put in the list, since the list is read after the frame.
             ASSERT_TRUE(t.device().DestroyTexture(s).Ok());
             t.ClearTo({}, kPackedHalfBlue);
             // Leaves the back buffer with its clear still waiting and no draw after it. The
             // colour has to arrive all the same when the back buffer is read.
             ASSERT_TRUE(t.device().SetRenderTarget(t.MakeTarget()).Ok());
         }},
        {"a partly clear texture stretched, offset, flipped, cut, tinted, alpha-tested and added",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeVignette());
             made.push_back(t.MakeVignetteView());
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             const float side = kVignetteView;
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, side, side, 0, 0, 1, 1), made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList,
                          Quad(1.5f, -0.25f, 1.5f + side, 0.75f * side, 0, 0, 1, 1), made[0]);
             // Cut to part of the texture, moved off the left side and tinted at half alpha, so
             // the clear middle lands elsewhere and at another scale than in the draws before.
             t.DrawSprite(PrimitiveKind::TriangleList,
                          Quad(-30, 20, side - 30, side + 20, 0.25f, 0, 0.875f, 1, Pack(255, 128, 0, 128)),
                          made[0]);
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
             // Three pixels to a texel, flipped, with nearest sampling. Nothing is blended across
             // from neighbouring texels here, but the edges of the clear part must still round as
             // in the full draw.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0.5f, 0.5f, 384.5f, 384.5f, 1, 1, 0, 0), made[0]);
             t.device().SetBlend({false});
             t.device().SetAlphaTest({true, 0});
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(64, 64, side, side, 0, 0, 1, 1), made[0]);
             t.device().SetAlphaTest({});
             t.device().SetBlend(kAddBlend);
             // Reaches two pixels over the view on every side, so the quad is cut by the target as
             // well as opened around its clear middle.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-2, -2, side + 2, side + 2, 0, 0, 1, 1), made[0]);
             t.DrawIntoBackBuffer(kNormalBlend);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, 64, 64, 0, 0, 1, 1), made[0]);
         }},
        {"a round partly clear texture stretched, offset and cut",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeRoundVignette());
             made.push_back(t.MakeVignetteView(kViewWidth, kViewHeight));
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             const float w = kViewWidth, h = kViewHeight;
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, w, h, 0, 0, 1, 1), made[0]);
             // Slightly larger than the view, so texels no longer line up with pixels. The round
             // clear part has a stepped edge, where a wrong rounding would cut off faint texels
             // with an alpha of 1.
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-1, -1, w + 1, h + 1, 0, 0, 1, 1), made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(-1.5f, 2.25f, w + 1.5f, h - 2.25f, 0, 0, 1, 1),
                          made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(20, 0, w, 300, 0.1f, 0, 1, 0.8f), made[0]);
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0.5f, 0.5f, w + 0.5f, h + 0.5f, 1, 1, 0, 0),
                          made[0]);
         }},
        {"a partly clear texture updated in its clear middle and corner, and one of grey and alpha",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             made.push_back(t.MakeVignette());
             made.push_back(t.MakeVignette(TextureFormat::GreyAlpha8));
             made.push_back(t.MakeVignetteView());
             const uint8_t faint[4] = {255, 255, 255, 1};
             // Puts one texel with an alpha of 1 into the clear middle. What was known about the
             // clear tiles has to be corrected, or this texel would be left out of the draw.
             ASSERT_TRUE(t.device().UpdateTexture(made[0], {70, 50, 1, 1}, faint).Ok());
             const std::vector<uint8_t> clear(32 * 32 * 4, 0);
             // The reverse change: a corner that was visible becomes clear, which adds a second
             // clear part apart from the middle.
             ASSERT_TRUE(t.device().UpdateTexture(made[0], {0, 0, 32, 32}, clear.data()).Ok());
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear}).Ok());
             const float side = kVignetteView;
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(0, 0, side, side, 0, 0, 1, 1), made[0]);
             t.DrawSprite(PrimitiveKind::TriangleList, Quad(3, 5, side + 3, side + 5, 0, 0, 1, 1), made[1]);
         }},
        {"a layer of flakes copied at small offsets faded black, then alpha-tested, nearest and filtered",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             // Once with nearest and once with filtered sampling, each with a layer and view of
             // its own, so the second round does not draw over the first one's pixels.
             for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear}) {
                 made.push_back(t.MakeFlakeLayer());
                 const TextureHandle layer = made.back();
                 made.push_back(t.MakeTexture({kWide, kWide, TextureFormat::Rgba8, true}));
                 const TextureHandle view = made.back();
                 t.ClearTo(view, Pack(40, 90, 140, 255));
                 ASSERT_TRUE(t.device().SetSampler(0, {filter, filter}).Ok());
                 t.device().SetBlend(kNormalBlend);
                 t.DrawCopies(layer, kGlowOffsets, kFadedBlack);
                 const std::pair<int, int> in_place[] = {{0, 0}};
                 // A reference of 250 drops the silver flakes, whose alpha is 230, and the edges
                 // that filtering softens.
                 t.device().SetAlphaTest({true, 250});
                 t.DrawCopies(layer, in_place, 0xFFFFFFFF);
                 t.device().SetBlend({false});
                 // Larger offsets in opposite directions, drawn unblended, so where copies overlap
                 // the later one replaces the earlier.
                 const std::pair<int, int> apart[] = {{3, -2}, {-5, 4}};
                 t.DrawCopies(layer, apart, Pack(255, 128, 0, 255));
                 t.device().SetAlphaTest({});
                 ASSERT_TRUE(t.device().SetSampler(0, {}).Ok());
             }
         }},
        {"a layer of flakes copied scaled up by 2 and by 3 at offsets, nearest, some off the view",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             // Scaled by 2, a copy is 256 pixels and just as large as the view. By 3 it is 384 and
             // reaches past it, so some of the lit tiles fall off the target.
             for (const int scale : {2, 3}) {
                 made.push_back(t.MakeFlakeLayer());
                 const TextureHandle layer = made.back();
                 made.push_back(t.MakeTexture({kWider, kWider, TextureFormat::Rgba8, true}));
                 t.ClearTo(made.back(), Pack(40, 90, 140, 255));
                 t.device().SetTransforms(PixelTransforms(kWider, kWider));
                 ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
                 t.device().SetBlend(kNormalBlend);
                 t.DrawCopies(layer, kGlowOffsets, kFadedBlack, scale);
                 // Negative offsets push part of the copies off the top and left sides, where the
                 // scaled tiles have to be cut and not moved.
                 const std::pair<int, int> apart[] = {{-7, 5}, {-40, -31}};
                 t.DrawCopies(layer, apart, Pack(255, 128, 0, 200), scale);
                 ASSERT_TRUE(t.device().SetSampler(0, {}).Ok());
             }
         }},
        {"a layer cleared opaque and drawn into, its alpha taken away by a mask opaque but for a square, "
         "then laid",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle layer = target(t, made), mask = target(t, made);
             t.ClearTo(mask, kPackedGreen);
             t.DrawInto(mask, {4, 6, 6, 5}, kPackedHalfBlue);
             t.ClearTo(layer, kPackedRed);
             t.DrawInto(layer, {20, 18, 6, 6}, kPackedHalfBlue);
             // DrawInto left the scissor on its small square. It is opened to the whole target, or
             // the mask would take the alpha away only there.
             ASSERT_TRUE(t.device().SetScissor({0, 0, kTarget, kTarget}).Ok());
             t.device().SetBlend(kSubtractBlend);
             // The opaque green takes the alpha to 0 and keeps the layer's red. Only under the
             // mask's square, with its alpha of 191, does 255 - 191 = 64 remain, although the
             // layer was cleared opaque and drawn on elsewhere.
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), mask);
             ASSERT_TRUE(t.device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
             t.DrawIntoBackBuffer(kNormalBlend);
             ASSERT_TRUE(
                 t.device().SetScissor({0, 0, OffscreenElision::kSize, OffscreenElision::kSize}).Ok());
             t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kTarget, kTarget), layer);
             ASSERT_TRUE(t.device().SetSampler(0, {}).Ok());
         }},
        {"blended lines, triangles and points drawn in turn, apart, touching and over each other",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedClear);
             t.device().SetBlend(kNormalBlend);
             t.DrawInTurn(0.5f);
             t.device().SetBlend({false});
             // The same pattern moved by another amount and with blending off, so overlaps now
             // replace instead of mix, and a wrong order shows as a wrong colour.
             t.DrawInTurn(3.0f);
         }},
    };
    for (const FrameCase& c : cases) {
        // The run without elision gives the reference: the pixels as they come out when nothing is
        // held back or dropped.
        device().SetElision(false);
        const std::vector<std::vector<Rgba>> eager = RunAndRead(*this, device(), c.frame);
        device().SetElision(true);
        const std::vector<std::vector<Rgba>> elided = RunAndRead(*this, device(), c.frame);
        // A frame that an ASSERT ended early in one run may have listed fewer textures, and
        // comparing them by index would read past the end.
        ASSERT_EQ(eager.size(), elided.size()) << c.name;
        // Image 0 is the back buffer, and the others follow in the order in which the frame listed
        // its textures.
        for (size_t i = 0; i < eager.size(); ++i)
            EXPECT_TRUE(eager[i] == elided[i]) << c.name << ", image " << i;
    }
}

} // namespace
} // namespace vornak::gpu::testing
