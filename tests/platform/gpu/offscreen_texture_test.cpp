/*
 * Draws small textures and shapes into an offscreen back buffer and compares the pixels read back,
 * covering tinting, filtering, addressing, partial updates, render targets, read-back and user
 * shaders. Most tests make a texture, set sampler 0, draw a rectangle in pixel coordinates and
 * probe points well inside each texel's area, so rounding at edges does not matter. Requests that
 * the device must refuse are checked by their returned status. Device state carries on from one
 * step to the next within a test, so the order of target, transform and sampler calls matters.
 */
#include "offscreen_fixture.h"

#include <algorithm>

namespace vornak::gpu::testing {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// A 2 x 2 texture: red, green on the top row; blue, white below.
const uint8_t kQuadrants[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

using OffscreenTextures = OffscreenGpuTest;

// Each texel covers 16 x 16 pixels of a 32 x 32 rectangle, so the probes at 8 and 24 sit in the
// middle of the quadrants. Distinct colours in all four would reveal a flip in either direction.
TEST_F(OffscreenTextures, TexturedQuadShowsTheTextureUprightAndTinted) {
    TextureHandle texture = MakeTexture({2, 2}, kQuadrants);
    // Point filtering keeps the quadrants pure; linear would mix neighbouring colours and break
    // the exact comparisons.
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 32, 32), texture);
    // The mask clears the byte of the packed colour that holds blue and leaves the other three at
    // 255.
    DrawSprite(PrimitiveKind::TriangleList,
               TexturedRectangle(32, 0, 64, 32, Pack(255, 255, 255, 255) & 0xFF00FFFF), texture);
    EXPECT_EQ(ReadPixel(device(), 8, 8), kRed);
    EXPECT_EQ(ReadPixel(device(), 24, 8), kGreen);
    EXPECT_EQ(ReadPixel(device(), 8, 24), kBlue);
    EXPECT_EQ(ReadPixel(device(), 24, 24), kWhite);
    // Tinted without blue: the white quadrant turns yellow, the blue one black.
    EXPECT_EQ(ReadPixel(device(), 56, 24), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(ReadPixel(device(), 40, 24), (Rgba{0, 0, 0, 255}));
}

// The device draws a batch of opaque white vertices with a shader that takes the texture as it
// is; one tinted quad anywhere in the batch must keep the tint for the whole of it.
TEST_F(OffscreenTextures, ABatchWithOneTintedQuadTintsItWhereverItIs) {
    // A device that looked only at the first or the last vertex would choose the wrong shader for
    // one of the two orders, so both are drawn.
    TextureHandle texture = MakeTexture({2, 2}, kQuadrants);
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    const PackedColour noBlue = Pack(255, 255, 255, 255) & 0xFF00FFFF;
    for (const bool tintedFirst : {true, false}) {
        // The tinted quad changes sides along with its place in the batch: first means left at 0
        // and white at 32, last the reverse. The second pass thus draws over both quads of the
        // first with different colours.
        const int tintedLeft = tintedFirst ? 0 : 32, whiteLeft = 32 - tintedLeft;
        const std::array<SpriteVertex, 6> white = TexturedRectangle(whiteLeft, 0, whiteLeft + 32, 32);
        const std::array<SpriteVertex, 6> tinted =
            TexturedRectangle(tintedLeft, 0, tintedLeft + 32, 32, noBlue);
        // Both quads go into one vertex list and one draw call; two calls would let the device
        // choose a shader for each.
        std::vector<SpriteVertex> batch;
        for (const std::array<SpriteVertex, 6>* quad :
             tintedFirst ? std::array{&tinted, &white} : std::array{&white, &tinted})
            batch.insert(batch.end(), quad->begin(), quad->end());
        DrawSprite(PrimitiveKind::TriangleList, batch, texture);
        EXPECT_EQ(ReadPixel(device(), whiteLeft + 24, 24), kWhite) << "tinted first: " << tintedFirst;
        // Blue shows whether the tint leaked: without its blue part this quadrant would be black.
        EXPECT_EQ(ReadPixel(device(), whiteLeft + 8, 24), kBlue) << "tinted first: " << tintedFirst;
        EXPECT_EQ(ReadPixel(device(), tintedLeft + 24, 24), (Rgba{255, 255, 0, 255}))
            << "tinted first: " << tintedFirst;
        EXPECT_EQ(ReadPixel(device(), tintedLeft + 8, 24), (Rgba{0, 0, 0, 255}))
            << "tinted first: " << tintedFirst;
    }
}

// Only the bottom-right texel is rewritten. The green one above it is probed to show that the
// update did not spill over or land in the wrong row.
TEST_F(OffscreenTextures, UpdateReplacesOnlyItsRectangle) {
    TextureHandle texture = MakeTexture({2, 2}, kQuadrants);
    const uint8_t black[] = {0, 0, 0, 255};
    // The rectangle is x, y, width and height with rows counted from the top, so this replaces the
    // white texel.
    ASSERT_TRUE(device().UpdateTexture(texture, {1, 1, 1, 1}, black).Ok());
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 32, 32), texture);
    EXPECT_EQ(ReadPixel(device(), 24, 8), kGreen);
    EXPECT_EQ(ReadPixel(device(), 24, 24), (Rgba{0, 0, 0, 255}));
}

// Pixel 20 has u = 2 * 20.5 / 32, about 1.28. Wrapping turns that into 0.28, the red column, while
// clamping holds it at the right edge, the green column.
TEST_F(OffscreenTextures, SamplerFilterAndWrapChangeTheSampledTexels) {
    TextureHandle texture = MakeTexture({2, 2}, kQuadrants);
    std::array<SpriteVertex, 6> twice = TexturedRectangle(0, 0, 32, 32);
    for (SpriteVertex& v : twice)
        v.u *= 2.0f; // u from 0 to 2: the texture twice across
    ASSERT_TRUE(device()
                    .SetSampler(0, {TextureFilter::Point, TextureFilter::Point, TextureAddress::Wrap,
                                    TextureAddress::Wrap})
                    .Ok());
    DrawSprite(PrimitiveKind::TriangleList, twice, texture);
    EXPECT_EQ(ReadPixel(device(), 20, 4), kRed) << "wrapped back to the first column";
    // Names no address modes, so this also checks that the default is to clamp.
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    DrawSprite(PrimitiveKind::TriangleList, twice, texture);
    EXPECT_EQ(ReadPixel(device(), 20, 4), kGreen) << "clamped to the last column";
    // An empty sampler description must mean linear filtering. Pixel 16 lies almost halfway
    // between the centres of the red and green texels, so each channel is near 128; the bound of
    // 60 leaves room for differences in rounding.
    ASSERT_TRUE(device().SetSampler(0, {}).Ok());
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 32, 32), texture);
    Rgba centre = ReadPixel(device(), 16, 4);
    EXPECT_TRUE(centre[0] > 60 && centre[1] > 60) << "linear filtering mixes red and green at the seam";
}

TEST_F(OffscreenTextures, RenderTargetKeepsItsDrawingAndReadsBackUpright) {
    TextureHandle target = MakeTexture({16, 8, TextureFormat::Rgba8, true});
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    // Making a target current must also set the viewport and scissor to its size, here 16 x 8.
    EXPECT_EQ(device().Viewport().width, 16);
    EXPECT_EQ(device().Scissor().height, 8);
    // The transform has to match the new target, or the pixel coordinates below would be scaled
    // for the back buffer.
    device().SetTransforms(PixelTransforms(16, 8));
    device().Clear({Pack(0, 255, 0, 255)});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 4, Pack(255, 0, 0, 255)));
    std::vector<Rgba> pixels = ReadTarget(device(), 16, 8);
    EXPECT_EQ(pixels[0], kRed) << "top-left is row 0";
    // Index 7 * 16 + 15 = 127 is the last pixel, at the bottom right. Together with the red at
    // index 0 it shows that rows are not upside down, as OpenGL's own bottom-up order would give.
    EXPECT_EQ(pixels[7 * 16 + 15], kGreen);
    EXPECT_EQ(CountPixels(pixels, kRed), 8 * 4);
    std::array<uint8_t, 4> outside{};
    // Rows run from 0 to 7, so a read starting at row 8 must be refused rather than return
    // undefined bytes.
    EXPECT_FALSE(device().ReadPixels({0, 8, 1, 1}, outside).Ok()) << "row 8 is outside the 16x8 target";

    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    device().SetTransforms(PixelTransforms(kSize, kSize));
    // The clear and draw above went to the texture alone, so the back buffer must still be all
    // opaque black.
    EXPECT_EQ(CountPixels(ReadTarget(device(), kSize, kSize), {0, 0, 0, 255}), kSize * kSize)
        << "the back buffer kept its contents";
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    // Drawn at twice its size, so pixel (2, 2) shows target texel (1, 1), which is red, and pixel
    // (30, 14) shows texel (15, 7), which is green.
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 32, 16), target);
    EXPECT_EQ(ReadPixel(device(), 2, 2), kRed) << "the target's top-left is the texture's top-left";
    EXPECT_EQ(ReadPixel(device(), 30, 14), kGreen);
}

// Reading a texture must work whether or not it is a render target, and must leave the current
// target as it was.
TEST_F(OffscreenTextures, AnyTextureReadsBackWhileTheTargetKeepsDrawing) {
    TextureHandle plain = MakeTexture({2, 2}, kQuadrants);
    TextureHandle target = MakeTexture({4, 2, TextureFormat::Rgba8, true});
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    device().Clear({Pack(0, 0, 255, 255)});
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());

    std::array<uint8_t, 16> quadrants{};
    ASSERT_TRUE(device().ReadTexturePixels(plain, {0, 0, 2, 2}, quadrants).Ok());
    EXPECT_TRUE(std::equal(quadrants.begin(), quadrants.end(), std::begin(kQuadrants)))
        << "a texture no target draws into, rows from the top";
    std::array<uint8_t, 4> pixel{};
    ASSERT_TRUE(device().ReadTexturePixels(plain, {1, 1, 1, 1}, pixel).Ok());
    EXPECT_EQ(pixel, kWhite);
    // The last texel of the 4 x 2 target, so an error in width or row order would run outside it.
    ASSERT_TRUE(device().ReadTexturePixels(target, {3, 1, 1, 1}, pixel).Ok());
    EXPECT_EQ(pixel, kBlue) << "a render target that is not current";

    EXPECT_FALSE(device().ReadTexturePixels(plain, {2, 0, 1, 1}, pixel).Ok()) << "outside the 2x2 texture";
    // Two texels need 8 bytes and the buffer has 4; the device must refuse instead of writing past
    // its end.
    EXPECT_FALSE(device().ReadTexturePixels(plain, {0, 0, 2, 1}, pixel).Ok()) << "buffer too small";
    EXPECT_FALSE(device().ReadTexturePixels({}, {0, 0, 1, 1}, pixel).Ok()) << "no texture";

    // No target is set again before this draw. If one of the reads, failed ones included, had left
    // another target current, the red square would not reach the back buffer.
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(255, 0, 0, 255)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), kRed) << "the back buffer is still the target";
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenTextures, NewTexturesAreZeroAndTheTargetCannotBeItsOwnSource) {
    TextureHandle target = MakeTexture({8, 8, TextureFormat::Rgba8, true});
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    // Read before any clear or draw, so the 64 zero pixels come from the creation of the texture
    // itself.
    EXPECT_EQ(CountPixels(ReadTarget(device(), 8, 8), {0, 0, 0, 0}), 64);
    // Sampling a texture while drawing into it is undefined in OpenGL, so the device has to turn
    // the draw down. Draw is called directly to get at its status.
    PlatformStatus s = device().Draw(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 8, 8), target);
    EXPECT_FALSE(s.Ok());
}

TEST_F(OffscreenTextures, DestroyingTheCurrentTargetReturnsToTheBackBuffer) {
    PlatformResult<TextureHandle> target =
        device().CreateTexture({8, 8, TextureFormat::Rgba8, true}, nullptr);
    ASSERT_TRUE(target.Ok()) << target.Message();
    ASSERT_TRUE(device().SetRenderTarget(target.Value()).Ok());
    ASSERT_TRUE(device().DestroyTexture(target.Value()).Ok());
    // The handle must be empty again; a current target that no longer exists would leave later
    // draws with nowhere to go.
    EXPECT_FALSE(device().RenderTarget());
    EXPECT_EQ(device().Viewport().width, kSize);
    // Pixel (63, 63) lies far outside the destroyed 8 x 8 target, so it can only come from the
    // back buffer.
    EXPECT_EQ(ReadPixel(device(), 63, 63), (Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenTextures, OversizedTextureIsRefusedWithItsSize) {
    // One over the limit in width alone; the height of 4 shows that a single side is enough for a
    // refusal.
    const int too_big = device().MaxTextureSize() + 1;
    PlatformResult<TextureHandle> made = device().CreateTexture({too_big, 4}, nullptr);
    ASSERT_FALSE(made.Ok());
    EXPECT_THAT(made.Message(), ::testing::HasSubstr(std::to_string(too_big)));
}

TEST_F(OffscreenTextures, UserShaderErrorsComeBackAndAWorkingOneDraws) {
    // Only the vertex source has an error, so the message must name that stage and not the
    // fragment shader.
    PlatformResult<ShaderHandle> broken = device().CreateShader(
        {"#version 330 core\nvoid main() { nonsense; }\n", "#version 330 core\nvoid main() {}\n"});
    ASSERT_FALSE(broken.Ok());
    EXPECT_THAT(broken.Message(), ::testing::HasSubstr("Vertex shader failed to compile"));

    // The device feeds a user's shader through these input and uniform names. The transform must
    // reach it, or the pixel rectangle would not land where the probes look.
    const char* vertex = "#version 330 core\nin vec3 a_position;\nuniform mat4 u_world_view_projection;\n"
                         "void main() { gl_Position = u_world_view_projection * vec4(a_position, 1.0); }\n";
    const char* fragment = "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(1.0, 0.5, 0.0, 1.0); }\n";
    PlatformResult<ShaderHandle> shader = device().CreateShader({vertex, fragment});
    ASSERT_TRUE(shader.Ok()) << shader.Message();
    ASSERT_TRUE(device().SetShader(shader.Value()).Ok());
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(0, 0, 255, 255)));
    // 0.5 * 255 = 127.5 may be stored as 127 or 128, hence the near comparison. The vertices are
    // blue, so orange proves that the user's shader drew.
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 4, 4), {255, 128, 0, 255}));
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 0, 0, 255})) << "the user shader keeps the transform";
    // Destroyed while still current, on purpose: the device has to drop it and fall back by
    // itself.
    ASSERT_TRUE(device().DestroyShader(shader.Value()).Ok());
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(0, 0, 255, 255)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), kBlue)
        << "destroying the current shader returns to the built-in one";
}

// Offscreen there is no display to wait for, so an interval of 0 is accepted and 1 is refused with
// a message that says why.
TEST_F(OffscreenTextures, OffscreenPresentFinishesAndVsyncIsReportedUnavailable) {
    EXPECT_TRUE(device().Present().Ok());
    EXPECT_TRUE(device().SetSwapInterval(0).Ok());
    PlatformStatus vsync = device().SetSwapInterval(1);
    EXPECT_FALSE(vsync.Ok());
    EXPECT_FALSE(vsync.Message().empty());
}

TEST_F(OffscreenTextures, ResizedBackBufferTakesTheNewSize) {
    ASSERT_TRUE(device().ResizeBackBuffer(32, 16).Ok());
    EXPECT_EQ(device().Viewport().width, 32);
    std::array<uint8_t, 4> pixel{};
    // (31, 15) is the last pixel of the new size. Column 32 existed before the resize, so its
    // refusal shows that the old bounds are gone.
    EXPECT_TRUE(device().ReadPixels({31, 15, 1, 1}, pixel).Ok());
    EXPECT_FALSE(device().ReadPixels({32, 0, 1, 1}, pixel).Ok());
    // Gives the back buffer its usual size again, which the other tests' checks rely on.
    ASSERT_TRUE(device().ResizeBackBuffer(kSize, kSize).Ok());
}

} // namespace
} // namespace vornak::gpu::testing
