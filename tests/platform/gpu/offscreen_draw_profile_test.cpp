// The draw profile describes each draw as the backend made it, and leaves the pixels as they are.
#include "offscreen_fixture.h"

#include "platform/gpu/draw_profile.h"

namespace vornak::gpu::testing {
namespace {

constexpr int kProfiledTarget = 32;
constexpr int kProfiledTexels = 8;

class OffscreenDrawProfile : public OffscreenGpuTest {
  protected:
    void TearDown() override {
        // Done here and not at the end of the tests, so that profiling is turned off even after an
        // ASSERT has left a test early.
        device().ProfileDraws(false);
        OffscreenGpuTest::TearDown();
    }

    /// Into a fresh target: an 8 x 8 texture of translucent texels texel for texel at (4, 4),
    /// then a translucent colour rectangle of 6 x 5 at (20, 2), both blended over the clear; the
    /// target's pixels.
    std::vector<Rgba> DrawBoth(TextureHandle* target) {
        std::vector<uint8_t> texels;
        // With i up to 63, red reaches 189 and blue goes down to 192, so no value wraps and each
        // texel differs from the others. The alpha of 230 keeps the texture draw a blended one.
        for (int i = 0; i < kProfiledTexels * kProfiledTexels; ++i)
            texels.insert(texels.end(),
                          {static_cast<uint8_t>(i * 3), 200, static_cast<uint8_t>(255 - i), 230});
        const TextureHandle texture = MakeTexture({kProfiledTexels, kProfiledTexels}, texels.data());
        *target = MakeTexture({kProfiledTarget, kProfiledTarget, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetRenderTarget(*target).Ok());
        device().SetTransforms(PixelTransforms(kProfiledTarget, kProfiledTarget));
        device().Clear({Pack(10, 20, 30, 255)});
        const std::array<SpriteVertex, 6> copy =
            TexturedRectangle(4, 4, 4 + kProfiledTexels, 4 + kProfiledTexels);
        DrawSprite(PrimitiveKind::TriangleList, copy, texture);
        const std::array<ColourVertex, 6> shade = RectangleVertices(20, 2, 26, 7, Pack(200, 0, 0, 128));
        DrawColour(PrimitiveKind::TriangleList, shade);
        return ReadTarget(device(), kProfiledTarget, kProfiledTarget);
    }
};

TEST_F(OffscreenDrawProfile, ListsEachDrawWithItsTargetCoverageAndPath) {
    device().ProfileDraws(true);
    TextureHandle target;
    (void)DrawBoth(&target);
    const std::span<const DrawProfileEntry> draws = device().DrawProfile();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].target, target);
    EXPECT_TRUE(draws[0].texture);
    // Covered counts the pixels a draw fills: 8 x 8 = 64 for the sprite, and 6 x 5 = 30 for the
    // rectangle below.
    EXPECT_EQ(draws[0].covered, kProfiledTexels * kProfiledTexels);
    EXPECT_EQ(draws[0].vertices, 6);
    EXPECT_EQ(draws[0].path, "linear+texture");
    EXPECT_EQ(draws[1].target, target);
    EXPECT_FALSE(draws[1].texture);
    EXPECT_EQ(draws[1].covered, 6 * 5);
    EXPECT_TRUE(draws[1].blend.enabled);
    EXPECT_EQ(draws[1].path, "general");
    // The present ends the frame the profile describes.
    ASSERT_TRUE(device().Present().Ok());
    EXPECT_TRUE(device().DrawProfile().empty());
}

TEST_F(OffscreenDrawProfile, GivesThePixelsOfAnUnprofiledFrame) {
    TextureHandle target;
    const std::vector<Rgba> plain = DrawBoth(&target);
    device().ProfileDraws(true);
    // The second run draws into a target of its own, so it does not blend over the first run's
    // pixels. Profiling was off for the first run, which is why only two draws are listed below.
    const std::vector<Rgba> profiled = DrawBoth(&target);
    EXPECT_EQ(profiled, plain);
    EXPECT_EQ(device().DrawProfile().size(), 2u);
}

TEST(DrawProfileLineTest, NamesEveryField) {
    DrawProfileEntry entry;
    // Fields left unset, such as the shader and the depth and stencil tests, are printed as 0 in
    // the expected line, not left out.
    entry.target = {3};
    entry.texture = {7};
    entry.blend = {true, BlendFactor::One, BlendFactor::InvSrcAlpha};
    entry.alpha_test = true;
    entry.scissor = {1, 2, 30, 40};
    entry.vertices = 12;
    entry.covered = 900;
    entry.path = "general+tinted";
    // Printed in microseconds: 2500 / 1000 = 2.5.
    entry.nanoseconds = 2500;
    EXPECT_EQ(DrawProfile_Line(5, entry),
              "draw-profile: frame 5 target 3 texture 7 shader 0 blend 2/6 alpha-test 1 depth 0 stencil 0 "
              "scissor 1,2,30x40 vertices 12 covered 900 path general+tinted us 2.5");
    // The factors are still set, but with blending disabled the line shows "off" in their place.
    entry.blend.enabled = false;
    EXPECT_THAT(DrawProfile_Line(5, entry), ::testing::HasSubstr(" blend off "));
}

} // namespace
} // namespace vornak::gpu::testing
