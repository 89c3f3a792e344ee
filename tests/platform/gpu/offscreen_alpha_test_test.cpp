// The device leaves out an alpha test of reference 0 under blending by the source's alpha, which
// lets the rasterizer take its faster paths: the pixels must be those the test gives.
#include "offscreen_fixture.h"

#include <string>

namespace vornak::gpu::testing {
namespace {

constexpr int kTestedTarget = 32;
constexpr int kTestedTexels = 16;

/// Texels whose alpha runs through 0, 1, 2, partial values and 255, and colours that vary.
std::vector<uint8_t> TranslucentTexels() {
    std::vector<uint8_t> texels;
    const uint8_t alphas[] = {0, 1, 2, 3, 127, 128, 254, 255};
    for (int i = 0; i < kTestedTexels * kTestedTexels; ++i)
        texels.insert(texels.end(), {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i * 3),
                                     static_cast<uint8_t>(i * 13 + 5), alphas[(i + i / kTestedTexels) % 8]});
    return texels;
}

class OffscreenAlphaTest : public OffscreenGpuTest {
  protected:
    void TearDown() override {
        device().SetElision(true);
        OffscreenGpuTest::TearDown();
    }

    /// A target whose pixels vary in every channel, alpha included, with the texture drawn over
    /// it as `quad` under the states; its pixels, with the device's elision `on` or off.
    std::vector<Rgba> Draw(bool on, const BlendState& blend, const AlphaTestState& test, TextureFilter filter,
                           const std::array<SpriteVertex, 6>& quad) {
        device().SetElision(on);
        const std::vector<uint8_t> texels = TranslucentTexels();
        const TextureHandle texture = MakeTexture({kTestedTexels, kTestedTexels}, texels.data());
        const TextureHandle target = MakeTexture({kTestedTarget, kTestedTarget, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetRenderTarget(target).Ok());
        device().SetTransforms(PixelTransforms(kTestedTarget, kTestedTarget));
        device().Clear({Pack(40, 90, 200, 255)});
        device().SetBlend({false});
        for (int band = 0; band < 8; ++band) {
            const auto b = static_cast<uint8_t>(band * 36);
            DrawColour(PrimitiveKind::TriangleList,
                       RectangleVertices(0, band * 4.0f, kTestedTarget, band * 4.0f + 4,
                                         Pack(b, 255 - b, b / 2, b)));
        }
        device().SetBlend(blend);
        device().SetAlphaTest(test);
        EXPECT_TRUE(device().SetSampler(0, {filter, filter}).Ok());
        DrawSprite(PrimitiveKind::TriangleList, quad, texture);
        std::vector<Rgba> pixels = ReadTarget(device(), kTestedTarget, kTestedTarget);
        device().SetAlphaTest({});
        device().SetBlend({});
        EXPECT_TRUE(device().SetSampler(0, {}).Ok());
        return pixels;
    }
};

TEST_F(OffscreenAlphaTest, EveryDrawGivesThePixelsOfTheTestedDraw) {
    struct Case {
        const char* name;
        BlendState blend;
        AlphaTestState test;
        TextureFilter filter;
        std::array<SpriteVertex, 6> quad;
    };
    const BlendState additive{true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha,
                              BlendFactor::One};
    const BlendState premultiplied{true, BlendFactor::One, BlendFactor::InvSrcAlpha, BlendFactor::One,
                                   BlendFactor::InvSrcAlpha};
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
    for (const Case& c : cases) {
        const std::vector<Rgba> tested = Draw(false, c.blend, c.test, c.filter, c.quad);
        EXPECT_EQ(Draw(true, c.blend, c.test, c.filter, c.quad), tested) << c.name;
        // The case changes pixels: a test of reference 255 passes nothing.
        EXPECT_NE(Draw(false, c.blend, {true, 255}, c.filter, c.quad), tested) << c.name;
    }
}

} // namespace
} // namespace vornak::gpu::testing
