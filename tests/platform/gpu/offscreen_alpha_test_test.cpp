// The device leaves out an alpha test of reference 0 under blending by the source's alpha, and
// one that opaque fragments all pass, and a blend that gives the fragment's value, which lets the
// rasterizer take its faster paths: the pixels must be those the test and the blend give.
#include "offscreen_fixture.h"

#include "platform/gpu/draw_profile.h"

#include <string>

namespace vornak::gpu::testing {
namespace {

constexpr int kTestedTarget = 32;
// Drawn 16 pixels wide, the texture maps texel for texel; the quads from 0.3 to 29.7 stretch it
// about 1.8 times, so linear filtering mixes neighbouring texels.
constexpr int kTestedTexels = 16;

/// Texels whose alpha runs through 0, 1, 2, partial values and 255, and colours that vary.
std::vector<uint8_t> TranslucentTexels() {
    std::vector<uint8_t> texels;
    const uint8_t alphas[] = {0, 1, 2, 3, 127, 128, 254, 255};
    // Adding the row number shifts the alphas by one on each row: texel 0 has alpha 0, and texel
    // 16, just below it, has index (16 + 1) % 8 = 1 and so alpha 1. Without the shift a column
    // would hold a single alpha, as 16 is a multiple of 8. The colour casts wrap modulo 256, for
    // instance 37 * 7 = 259 becomes 3.
    for (int i = 0; i < kTestedTexels * kTestedTexels; ++i)
        texels.insert(texels.end(), {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i * 3),
                                     static_cast<uint8_t>(i * 13 + 5), alphas[(i + i / kTestedTexels) % 8]});
    return texels;
}

/// Opaque texels of varying colours; with `translucent_at` in range, that one has an alpha of 100.
std::vector<uint8_t> OpaqueTexels(int translucent_at) {
    std::vector<uint8_t> texels;
    // An index of -1 matches no texel and leaves them all opaque; 37 picks column 5 of row 2, as
    // 37 = 2 * 16 + 5.
    for (int i = 0; i < kTestedTexels * kTestedTexels; ++i)
        texels.insert(texels.end(),
                      {static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i * 11 + 3),
                       static_cast<uint8_t>(250 - i), static_cast<uint8_t>(i == translucent_at ? 100 : 255)});
    return texels;
}

// One sprite draw and the states it is made under. The tables fill it by position, so the order of
// the fields matters.
struct Case {
    const char* name;
    BlendState blend;
    AlphaTestState test;
    TextureFilter filter;
    std::array<SpriteVertex, 6> quad;
    // Used where a table entry leaves the texels out, as those of the first test do.
    std::vector<uint8_t> texels = TranslucentTexels();
};

// Compares draws made with the device's elision on against the same draws with it off, which serve
// as the reference. Draw renders one picture from scratch and returns its pixels;
// ExpectTheTestedPixels calls it four times for a case and compares the results.
class OffscreenAlphaTest : public OffscreenGpuTest {
  protected:
    void TearDown() override {
        // Draw leaves elision as its last call set it, and one test turns profiling on, so both
        // are put back here for whatever uses the device next.
        device().SetElision(true);
        device().ProfileDraws(false);
        OffscreenGpuTest::TearDown();
    }

    /// A target whose pixels vary in every channel, alpha included, with the texture of `texels`
    /// drawn over it as `quad` under the states; its pixels, with the device's elision `on` or off.
    std::vector<Rgba> Draw(bool on, const BlendState& blend, const AlphaTestState& test, TextureFilter filter,
                           const std::array<SpriteVertex, 6>& quad, const std::vector<uint8_t>& texels) {
        device().SetElision(on);
        const TextureHandle texture = MakeTexture({kTestedTexels, kTestedTexels}, texels.data());
        const TextureHandle target = MakeTexture({kTestedTarget, kTestedTarget, TextureFormat::Rgba8, true});
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions can only be used in functions
        // that return void.
        EXPECT_TRUE(device().SetRenderTarget(target).Ok());
        device().SetTransforms(PixelTransforms(kTestedTarget, kTestedTarget));
        device().Clear({Pack(40, 90, 200, 255)});
        // With blending off the bands store their own alpha in the target instead of being mixed
        // by it.
        device().SetBlend({false});
        for (int band = 0; band < 8; ++band) {
            // Eight bands of 4 rows cover all 32 rows, so nothing of the clear colour remains.
            // Band 2, for example, has b = 72 and the colour (72, 183, 36, 72).
            const auto b = static_cast<uint8_t>(band * 36);
            DrawColour(PrimitiveKind::TriangleList,
                       RectangleVertices(0, band * 4.0f, kTestedTarget, band * 4.0f + 4,
                                         Pack(b, 255 - b, b / 2, b)));
        }
        // Set only after the bands, so that the case's states apply to the sprite and not to its
        // background.
        device().SetBlend(blend);
        device().SetAlphaTest(test);
        EXPECT_TRUE(device().SetSampler(0, {filter, filter}).Ok());
        DrawSprite(PrimitiveKind::TriangleList, quad, texture);
        std::vector<Rgba> pixels = ReadTarget(device(), kTestedTarget, kTestedTarget);
        // The next call draws its bands before it sets its own test. A test of reference 200 left
        // on would apply to them too, and six of the eight have an alpha below that.
        device().SetAlphaTest({});
        device().SetBlend({});
        EXPECT_TRUE(device().SetSampler(0, {}).Ok());
        return pixels;
    }

    /// The case's draw gives the same pixels with elision on as off, and so does one under a
    /// test that passes nothing.
    void ExpectTheTestedPixels(const Case& c) {
        const std::vector<Rgba> tested = Draw(false, c.blend, c.test, c.filter, c.quad, c.texels);
        EXPECT_EQ(Draw(true, c.blend, c.test, c.filter, c.quad, c.texels), tested) << c.name;
        // The case changes pixels: a test of reference 255 passes nothing, opaque fragments neither.
        const std::vector<Rgba> none = Draw(false, c.blend, {true, 255}, c.filter, c.quad, c.texels);
        // Guards against an empty comparison: if the sprite changed no pixel, the check above
        // would hold whatever elision did.
        EXPECT_NE(none, tested) << c.name;
        // Opaque texels pass references 200 and 254 but not 255, so elision that looked only at
        // the texels and ignored the reference would wrongly draw the sprite here.
        EXPECT_EQ(Draw(true, c.blend, {true, 255}, c.filter, c.quad, c.texels), none) << c.name;
    }
};

TEST_F(OffscreenAlphaTest, EveryDrawGivesThePixelsOfTheTestedDraw) {
    // A fragment of alpha 0 adds nothing and keeps the destination, so dropping it by a test of
    // reference 0 or blending it gives the same pixel.
    const BlendState additive{true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha,
                              BlendFactor::One};
    // Here the test of reference 0 does matter. Texel 0 is (0, 255, 5) with alpha 0: tested, it is
    // dropped; untested, its colour would be added in full to the destination.
    const BlendState premultiplied{true, BlendFactor::One, BlendFactor::InvSrcAlpha, BlendFactor::One,
                                   BlendFactor::InvSrcAlpha};
    // The tints and the reference of 1 work near the edge of the test. With a tint alpha of 1, a
    // texel alpha of 128 gives 128 / 255, about half of one 8-bit step. With reference 1, a
    // fragment of alpha 1 is dropped although the blend would still mix in 1/255 of it.
    const Case cases[] = {
        {"texel for texel",
         {},
         {true, 0},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF)},
        {"tinted",
         {},
         {true, 0},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, Pack(200, 90, 255, 170))},
        {"faint tint",
         {},
         {true, 0},
         TextureFilter::Point,
         TexturedRectangle(0, 0, kTestedTexels, kTestedTexels, Pack(255, 255, 255, 1))},
        {"filtered between texels",
         {},
         {true, 0},
         TextureFilter::Linear,
         TexturedRectangle(0.3f, 0.6f, 29.7f, 31.1f, 0xFFFFFFFF)},
        {"filtered and tinted",
         {},
         {true, 0},
         TextureFilter::Linear,
         TexturedRectangle(1.5f, 0.25f, 30.5f, 27.75f, Pack(90, 255, 30, 3))},
        {"reference 1",
         {},
         {true, 1},
         TextureFilter::Linear,
         TexturedRectangle(0.3f, 0.6f, 29.7f, 31.1f, 0xFFFFFFFF)},
        {"additive",
         additive,
         {true, 0},
         TextureFilter::Linear,
         TexturedRectangle(0.3f, 0.6f, 29.7f, 31.1f, 0xFFFFFFFF)},
        {"premultiplied",
         premultiplied,
         {true, 0},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF)},
    };
    for (const Case& c : cases)
        ExpectTheTestedPixels(c);
}

TEST_F(OffscreenAlphaTest, OpaqueFragmentsGiveThePixelsOfTheTestedDraw) {
    const BlendState off{false};
    // Gives the source's value whatever its alpha, so the blend changes nothing even for
    // translucent texels, while a test of reference 0 still has to drop those of alpha 0.
    const BlendState replace{true, BlendFactor::One, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero};
    // Gives the fragment's value only at alpha 255: a red of 200 with alpha 128 comes out as 200 *
    // 128 / 255, about 100.
    const BlendState weighed{true, BlendFactor::SrcAlpha, BlendFactor::Zero, BlendFactor::SrcAlpha,
                             BlendFactor::Zero};
    const std::vector<uint8_t> opaque = OpaqueTexels(-1);
    std::array<SpriteVertex, 6> fading = TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels);
    // The texels stay opaque, but alpha falls to 0 towards two corners of the first triangle and
    // so under the reference of 200. Opaque texels alone therefore do not prove that all fragments
    // pass.
    fading[0].colour = fading[1].colour = Pack(255, 255, 255, 0);
    // Reference 254 is the highest that opaque fragments still pass. OpaqueTexels(37) differs from
    // a fully opaque texture in one texel of 256, whose alpha of 100 fails against 200 and is
    // mixed when blended.
    const Case cases[] = {
        {"texel for texel unblended",
         off,
         {true, 200},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF),
         opaque},
        {"tinted and filtered",
         {},
         {true, 254},
         TextureFilter::Linear,
         TexturedRectangle(0.3f, 0.6f, 29.7f, 31.1f, Pack(200, 90, 255, 255)),
         opaque},
        {"one translucent texel",
         off,
         {true, 200},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF),
         OpaqueTexels(37)},
        {"vertices fading under the reference", off, {true, 200}, TextureFilter::Point, fading, opaque},
        {"blended by one translucent texel",
         {},
         {true, 0},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF),
         OpaqueTexels(37)},
        {"weighed by translucent texels alone",
         weighed,
         {true, 0},
         TextureFilter::Point,
         TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF),
         TranslucentTexels()},
        {"replacing translucent texels",
         replace,
         {true, 0},
         TextureFilter::Linear,
         TexturedRectangle(0.3f, 0.6f, 29.7f, 31.1f, Pack(200, 90, 255, 170)),
         TranslucentTexels()},
    };
    for (const Case& c : cases)
        ExpectTheTestedPixels(c);
}

TEST_F(OffscreenAlphaTest, AnOpaqueCopyUnderATestIsDrawnOnTheLinearPath) {
    // Switched on before the draw, so that the draw is recorded.
    device().ProfileDraws(true);
    // Added, the destination stays: the blend is made.
    const BlendState additive{true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha,
                              BlendFactor::One};
    (void)Draw(true, additive, {true, 200}, TextureFilter::Point,
               TexturedRectangle(3, 5, 3 + kTestedTexels, 5 + kTestedTexels, 0xFFFFFFFF), OpaqueTexels(-1));
    const std::span<const DrawProfileEntry> draws = device().DrawProfile();
    // Calling back() on an empty span is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(draws.empty());
    // Draw makes the sprite its last draw, after the bands, so the last entry is the sprite's. Its
    // alpha of 255 passes reference 200 throughout, and the test is expected to be left out even
    // though the additive blend stays.
    EXPECT_FALSE(draws.back().alpha_test);
    EXPECT_EQ(draws.back().path, "linear+texture");
}

} // namespace
} // namespace vornak::gpu::testing
