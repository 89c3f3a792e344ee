/*
 * Checks that a two-byte grey-and-alpha texture behaves exactly like an RGBA texture whose red,
 * green and blue all hold the grey. Generated pixels go into one texture as they are and into
 * another through AsRgba, and both are drawn with the same quads, colours and device states. The
 * fixture class clears, draws and reads back for each, and the two pictures are compared without
 * tolerance. Device states stay in force across those draws, so a test sets one, compares, and
 * resets it before the next. Other tests compare texture bytes read back, or expect creation to
 * fail.
 */
#include "offscreen_fixture.h"

#include <cmath>
#include <string>

namespace vornak::gpu::testing {
namespace {

// Odd width: two-byte rows that are not a multiple of four bytes.
constexpr int kWidth = 13, kHeight = 11;

/// Grey-and-alpha pixels as glyph sheets hold them: white boxes of varying coverage on
/// transparent black, with some grey between so that every grey level is tried.
std::vector<uint8_t> GreyAlphaPixels(uint32_t seed) {
    // The generator wraps in 32 bits, which unsigned arithmetic defines, so a seed gives the same
    // pixels on every run. Kind, grey and alpha come from separate bits of one state: 16 to 17, 8
    // to 15 and 24 to 31.
    std::vector<uint8_t> pixels(size_t{kWidth} * kHeight * 2);
    for (size_t i = 0; i < pixels.size(); i += 2) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t kind = (seed >> 16) % 4;
        // Kinds 1 and 2 are white, kind 3 takes its grey from the state. A state of 0x80037F00 has
        // kind 3 and gives grey 127 with alpha 128.
        pixels[i] = kind == 0 ? 0 : kind == 3 ? static_cast<uint8_t>(seed >> 8) : 255;
        pixels[i + 1] = kind == 0 ? 0 : static_cast<uint8_t>(seed >> 24);
    }
    return pixels;
}

// Repeats the grey three times and keeps the alpha: {200, 90} becomes {200, 200, 200, 90}. The
// length has to be even, since the loop reads the byte after each grey.
std::vector<uint8_t> AsRgba(const std::vector<uint8_t>& grey_alpha) {
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < grey_alpha.size(); i += 2)
        rgba.insert(rgba.end(), {grey_alpha[i], grey_alpha[i], grey_alpha[i], grey_alpha[i + 1]});
    return rgba;
}

/// Where and how the texture lands on the target.
struct Placement {
    const char* name;
    // Top-left corner in target pixels, target pixels per texel, and the turn, which is clockwise
    // on the target because y grows downwards.
    float x, y, scale, degrees;
};

/// Two triangles of the whole texture, scaled and turned about its top-left corner.
std::array<SpriteVertex, 6> PlacedQuad(const Placement& p, PackedColour colour) {
    const float turn = p.degrees * 3.14159265f / 180.0f;
    const float c = std::cos(turn) * p.scale, s = std::sin(turn) * p.scale;
    // Scales and turns about the texture's origin first, then moves to the placement. Unturned at
    // scale 3.7 from (2.3, 1.6), corner (1, 1) lands at 2.3 + 13 * 3.7 = 50.4 and 1.6 + 11 * 3.7 =
    // 42.3.
    const auto corner = [&](float u, float v) {
        const float tx = u * kWidth, ty = v * kHeight;
        return SpriteVertex{u, v, colour, p.x + tx * c - ty * s, p.y + tx * s + ty * c, 0.0f};
    };
    const SpriteVertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
    return {a, b, d, a, d, e};
}

constexpr Placement kPlacements[] = {
    {"texel for texel", 5, 7, 1.0f, 0.0f},
    {"magnified off the pixel grid", 2.3f, 1.6f, 3.7f, 0.0f},
    {"turned and minified", 30.5f, 4.25f, 0.8f, 33.0f},
};

struct NamedBlend {
    const char* name;
    BlendState state;
};

const NamedBlend kBlends[] = {
    {"normal", BlendState{}},
    {"additive", {true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha, BlendFactor::One}},
    {"max",
     {true, BlendFactor::SrcAlpha, BlendFactor::InvSrcColour, BlendFactor::SrcAlpha,
      BlendFactor::InvSrcColour}},
    {"unblended", {false}},
};

class GreyAlphaTextures : public OffscreenGpuTest {
  protected:
    // The shader is unbound before it is destroyed, and both happen while the base fixture still
    // has its device. Tests that make no shader leave the handle empty and skip the destruction.
    void TearDown() override {
        (void)device().SetShader({});
        if (m_shader) (void)device().DestroyShader(m_shader);
        OffscreenGpuTest::TearDown();
    }

    /// What drawing `texture` as `placement` gives on a cleared target, under the states set.
    std::vector<Rgba> Drawn(TextureHandle texture, const Placement& placement, PackedColour colour) {
        // Without this the second texture would be drawn over the first one's picture, and blended
        // results would differ even for equal texels.
        device().Clear({Pack(40, 80, 120, 200), 1.0f, 0, kClearAll});
        DrawSprite(PrimitiveKind::TriangleList, PlacedQuad(placement, colour), texture);
        return ReadTarget(device(), kSize, kSize);
    }

    /// Both textures drawn every way `placement` allows under the states set compare equal.
    void ExpectSameDraws(TextureHandle grey, TextureHandle rgba, const std::string& what) {
        for (const Placement& placement : kPlacements)
            for (PackedColour colour : {Pack(255, 255, 255, 255), Pack(200, 100, 50, 180)}) {
                const std::vector<Rgba> expected = Drawn(rgba, placement, colour);
                // Two blank pictures would also compare equal, so at least one pixel must differ
                // from the clear colour. A failure here leaves this helper only; the calling test
                // carries on.
                ASSERT_NE(CountPixels(expected, {40, 80, 120, 200}), kSize * kSize) << "nothing drawn";
                EXPECT_EQ(Drawn(grey, placement, colour), expected)
                    << what << ", " << placement.name << ", colour " << std::hex << colour;
            }
    }

    ShaderHandle m_shader;
};

// Each call compares three placements in two colours. With four blends, the alpha test and fog
// under two filters, that makes 12 calls and 72 comparisons.
TEST_F(GreyAlphaTextures, DrawTheSamePixelsAsTheirRgbaTexture) {
    const std::vector<uint8_t> pixels = GreyAlphaPixels(7);
    const TextureHandle grey = MakeTexture({kWidth, kHeight, TextureFormat::GreyAlpha8}, pixels.data());
    const TextureHandle rgba = MakeTexture({kWidth, kHeight, TextureFormat::Rgba8}, AsRgba(pixels).data());
    for (TextureFilter filter : {TextureFilter::Linear, TextureFilter::Point}) {
        ASSERT_TRUE(device().SetSampler(0, {filter, filter}).Ok());
        for (const NamedBlend& blend : kBlends) {
            device().SetBlend(blend.state);
            ExpectSameDraws(grey, rgba,
                            std::string(blend.name) + (filter == TextureFilter::Point ? " point" : ""));
        }
        // Back to the default blend, so that the alpha test and the fog are each tried without the
        // last entry of kBlends.
        device().SetBlend({});
        device().SetAlphaTest({true, 90});
        ExpectSameDraws(grey, rgba, "alpha test");
        device().SetAlphaTest({});
        device().SetFog({true, Pack(10, 200, 30, 255), 0.0f, 2.0f});
        ExpectSameDraws(grey, rgba, "fog");
        device().SetFog({});
    }
}

TEST_F(GreyAlphaTextures, AGameShaderSamplesTheSameTexels) {
    const std::vector<uint8_t> pixels = GreyAlphaPixels(11);
    const TextureHandle grey = MakeTexture({kWidth, kHeight, TextureFormat::GreyAlpha8}, pixels.data());
    const TextureHandle rgba = MakeTexture({kWidth, kHeight, TextureFormat::Rgba8}, AsRgba(pixels).data());
    // Every channel goes its own way, so a texel swizzled wrong shows.
    PlatformResult<ShaderHandle> made = device().CreateShader(
        {"#version 330 core\nin vec3 a_position;\nin vec2 a_uv;\nin vec4 a_colour;\n"
         "uniform mat4 u_world_view_projection;\nout vec2 v_uv;\nout vec4 v_colour;\n"
         "void main() { v_uv = a_uv; v_colour = a_colour;\n"
         "  gl_Position = u_world_view_projection * vec4(a_position, 1.0); }\n",
         "#version 330 core\nin vec2 v_uv;\nin vec4 v_colour;\nuniform sampler2D u_texture;\nout vec4 o;\n"
         "void main() { vec4 t = texture(u_texture, v_uv);\n"
         "  o = vec4(t.r * v_colour.g, t.g * 0.5, 1.0 - t.b, t.a * t.a) * v_colour.a; }\n"});
    ASSERT_TRUE(made.Ok()) << made.Message();
    // Stored before it is bound, so teardown destroys the shader even if binding fails.
    m_shader = made.Value();
    ASSERT_TRUE(device().SetShader(m_shader).Ok());
    ExpectSameDraws(grey, rgba, "game shader");
}

TEST_F(GreyAlphaTextures, ReadBackAndUpdatesUseTheirRgbaPixels) {
    std::vector<uint8_t> pixels = GreyAlphaPixels(3);
    const TextureHandle grey = MakeTexture({kWidth, kHeight, TextureFormat::GreyAlpha8}, pixels.data());
    // Reading back gives four bytes a pixel although the texture is filled with two: 13 * 11 * 4 =
    // 572 bytes.
    std::vector<uint8_t> read(size_t{kWidth} * kHeight * 4);
    ASSERT_TRUE(device().ReadTexturePixels(grey, {0, 0, kWidth, kHeight}, read).Ok());
    EXPECT_EQ(read, AsRgba(pixels));

    // A 3 x 2 update at (4, 5) in two-byte pixels; the rest stays.
    const std::vector<uint8_t> patch = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    ASSERT_TRUE(device().UpdateTexture(grey, {4, 5, 3, 2}, patch.data()).Ok());
    // Makes the same change to the expected bytes. The first patch pair goes to byte 5 * 26 + 4 *
    // 2 = 138, the last byte, 120, to 6 * 26 + 6 * 2 + 1 = 169.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int byte = 0; byte < 2; ++byte)
                pixels[(size_t{5} + y) * kWidth * 2 + (size_t{4} + x) * 2 + byte] =
                    patch[(y * 3 + x) * 2 + byte];
    ASSERT_TRUE(device().ReadTexturePixels(grey, {0, 0, kWidth, kHeight}, read).Ok());
    EXPECT_EQ(read, AsRgba(pixels));

    // A part is packed by its own width, eight bytes a row here, not by the texture's. Columns 3
    // to 4 and rows 4 to 6 take in both updated and untouched pixels.
    std::vector<uint8_t> part(2 * 3 * 4);
    ASSERT_TRUE(device().ReadTexturePixels(grey, {3, 4, 2, 3}, part).Ok());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_EQ(part[(y * 2 + x) * 4 + channel],
                          read[((size_t{4} + y) * kWidth + size_t{3} + x) * 4 + channel])
                    << x << "," << y << " channel " << channel;
}

TEST_F(GreyAlphaTextures, AreNoRenderTargets) {
    EXPECT_FALSE(device().CreateTexture({8, 8, TextureFormat::GreyAlpha8, true}, nullptr).Ok());
}

} // namespace
} // namespace vornak::gpu::testing
