// A render target that a draw filled with opaque texels counts as opaque where that draw put them,
// until something may write another alpha there: a copy of that part under an alpha test is then
// made without the test. The pixels must be those the test gives.
#include "offscreen_fixture.h"

#include "platform/gpu/draw_profile.h"

#include <functional>
#include <string>

namespace vornak::gpu::testing {
namespace {

constexpr int kSide = 32;
constexpr int kFilled = 16;

/// Opaque texels of varying colours.
std::vector<uint8_t> OpaqueTexels() {
    std::vector<uint8_t> texels;
    for (int i = 0; i < kFilled * kFilled; ++i)
        texels.insert(texels.end(), {static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i * 11 + 3),
                                     static_cast<uint8_t>(250 - i), 255});
    return texels;
}

/// A rectangle over [0, right) x [0, bottom) sampling a kSide x kSide texture texel for texel.
std::array<SpriteVertex, 6> CopiedRectangle(float right, float bottom) {
    std::array<SpriteVertex, 6> quad = TexturedRectangle(0, 0, right, bottom);
    for (SpriteVertex& v : quad) {
        v.u = v.x / kSide;
        v.v = v.y / kSide;
    }
    return quad;
}

struct Case {
    const char* name;
    /// Drawn into the filled target after the fill, as its current target, given it and the
    /// texture it was filled with.
    std::function<void(GpuDevice&, TextureHandle, TextureHandle)> after_fill;
    float sampled; ///< the side of the square of the filled target that is copied
    bool opaque;   ///< every texel copied is opaque, so the test is left out
};

class OffscreenOpaqueTarget : public OffscreenGpuTest {
  protected:
    void TearDown() override {
        device().SetElision(true);
        device().ProfileDraws(false);
        OffscreenGpuTest::TearDown();
    }

    /// A target filled in part with opaque texels, the case's draw into it, and a copy of it
    /// under `test` over a target whose pixels vary: that target's pixels, with elision `on` or off.
    std::vector<Rgba> Composite(bool on, const Case& c, const AlphaTestState& test) {
        device().SetElision(on);
        const std::vector<uint8_t> texels = OpaqueTexels();
        const TextureHandle texture = MakeTexture({kFilled, kFilled}, texels.data());
        const TextureHandle filled = MakeTexture({kSide, kSide, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
        EXPECT_TRUE(device().SetRenderTarget(filled).Ok());
        device().SetTransforms(PixelTransforms(kSide, kSide));
        device().SetBlend({false});
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, kFilled, kFilled), texture);
        if (c.after_fill) c.after_fill(device(), filled, texture);

        const TextureHandle target = MakeTexture({kSide, kSide, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetRenderTarget(target).Ok());
        device().Clear({Pack(40, 90, 200, 255)});
        device().SetBlend({false});
        for (int band = 0; band < 8; ++band) {
            const auto b = static_cast<uint8_t>(band * 36);
            DrawColour(PrimitiveKind::TriangleList,
                       RectangleVertices(0, band * 4.0f, kSide, band * 4.0f + 4, Pack(b, 255 - b, b / 2, b)));
        }
        device().SetAlphaTest(test);
        DrawSprite(PrimitiveKind::TriangleList, CopiedRectangle(c.sampled, c.sampled), filled);
        std::vector<Rgba> pixels = ReadTarget(device(), kSide, kSide);
        device().SetAlphaTest({});
        device().SetBlend({});
        EXPECT_TRUE(device().SetSampler(0, {}).Ok());
        return pixels;
    }
};

TEST_F(OffscreenOpaqueTarget, ACopyGivesThePixelsOfTheTestedCopy) {
    const auto transparent_rectangle = [](GpuDevice& gpu, TextureHandle, TextureHandle) {
        ASSERT_TRUE(
            gpu.Draw(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 8, 8, Pack(9, 8, 7, 0))).Ok());
    };
    const auto colours_alone = [](GpuDevice& gpu, TextureHandle, TextureHandle) {
        gpu.SetBlend({false, BlendFactor::One, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero,
                      kWriteRed | kWriteGreen | kWriteBlue});
        ASSERT_TRUE(
            gpu.Draw(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 8, 8, Pack(9, 8, 7, 0))).Ok());
        gpu.SetBlend({false});
    };
    const auto texels_updated = [](GpuDevice& gpu, TextureHandle filled, TextureHandle) {
        const std::vector<uint8_t> clear(2 * 2 * 4, 0);
        ASSERT_TRUE(gpu.UpdateTexture(filled, {10, 3, 2, 2}, clear.data()).Ok());
    };
    // Cleared to texels the test discards; not transparent, so the copy is made.
    const auto cleared = [](GpuDevice& gpu, TextureHandle, TextureHandle) {
        gpu.Clear({Pack(1, 2, 3, 100)});
    };
    const auto refilled_translucent = [](GpuDevice& gpu, TextureHandle, TextureHandle texture) {
        const std::array<SpriteVertex, 6> faded =
            TexturedRectangle(0, 0, kFilled, kFilled, Pack(255, 255, 255, 100));
        ASSERT_TRUE(gpu.Draw(PrimitiveKind::TriangleList, faded, texture).Ok());
    };
    const auto translucent_beside = [](GpuDevice& gpu, TextureHandle, TextureHandle) {
        ASSERT_TRUE(gpu.Draw(PrimitiveKind::TriangleList,
                             RectangleVertices(kFilled, 0, kFilled + 4, kFilled + 4, Pack(9, 8, 7, 100)))
                        .Ok());
    };
    const Case cases[] = {
        {"within the filled part", {}, kFilled, true},
        // The copy is cut to the filled part: the transparent texels past it change nothing.
        {"past the filled part", {}, kFilled + 4, true},
        {"past the filled part onto translucent texels", translucent_beside, kFilled + 4, false},
        {"a transparent rectangle drawn over", transparent_rectangle, kFilled, false},
        {"colours alone drawn over", colours_alone, kFilled, true},
        {"texels updated", texels_updated, kFilled, false},
        {"cleared", cleared, kFilled, false},
        {"filled again through translucent vertices", refilled_translucent, kFilled, false},
    };
    device().ProfileDraws(true);
    for (const Case& c : cases) {
        const std::vector<Rgba> tested = Composite(false, c, {true, 150});
        EXPECT_EQ(Composite(true, c, {true, 150}), tested) << c.name;
        const std::span<const DrawProfileEntry> draws = device().DrawProfile();
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().alpha_test, !c.opaque) << c.name;
        // Where a texel copied is transparent the test keeps the pixel: it matters.
        if (!c.opaque) {
            EXPECT_NE(Composite(false, c, {}), tested) << c.name;
        }
    }
}

} // namespace
} // namespace vornak::gpu::testing
