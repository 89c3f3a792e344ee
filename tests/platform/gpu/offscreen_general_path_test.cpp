// The device stores its textures where Mesa's software rasteriser may fill them on its 8-bit
// "linear" path, and keeps that path away from the draws it gets wrong. These tests draw each
// kind of draw the engine makes twice: once as the device chooses, once through a game shader
// with the built-in program's own source (game shaders always take the general path), and ask
// for the same pixels (unblended copies texel for texel are blitted); and they check what the general path
// must give where the linear one did not (partial colour masks, a game shader's rounding).
#include "offscreen_fixture.h"

#include "platform/gpu/draw_profile.h"
#include "platform/gpu/opengl/gl_program.h"

#include <cmath>
#include <string>

namespace vornak::gpu::testing {
namespace {

constexpr int kTexels = 8;

/// A size x size texture: colours that vary per texel, alpha opaque, or (translucent) running
/// through 0, partial values and 255.
std::vector<uint8_t> TexelPattern(bool translucent, int size = kTexels) {
    std::vector<uint8_t> texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int i = y * size + x;
            texels.push_back(static_cast<uint8_t>(37 * i + 11));
            texels.push_back(static_cast<uint8_t>(255 - 29 * x));
            texels.push_back(static_cast<uint8_t>(53 * y + 7 * x));
            texels.push_back(translucent ? static_cast<uint8_t>((i * 41) % 256) : 255);
        }
    return texels;
}

/// Two triangles covering [left, right) x [top, bottom), the whole texture stretched over them.
std::array<SpriteVertex, 6> StretchedQuad(float left, float top, float right, float bottom,
                                          PackedColour colour) {
    std::array<SpriteVertex, 6> quad = TexturedRectangle(left, top, right, bottom, colour);
    for (SpriteVertex& v : quad) {
        v.u = v.x == left ? 0.0f : 1.0f;
        v.v = v.y == top ? 0.0f : 1.0f;
    }
    return quad;
}

class OffscreenGeneralPath : public OffscreenGpuTest {
  protected:
    void TearDown() override {
        device().ProfileDraws(false);
        if (m_builtin_copy) (void)device().DestroyShader(m_builtin_copy);
        OffscreenGpuTest::TearDown();
    }

    /// A game shader that computes what the device's textured built-in program does.
    ShaderHandle BuiltinCopy() {
        if (m_builtin_copy) return m_builtin_copy;
        const std::string fragment = BuiltinFragmentSource(kBuiltinTextured);
        PlatformResult<ShaderHandle> made =
            device().CreateShader({BuiltinVertexSource(kBuiltinTextured), fragment});
        EXPECT_TRUE(made.Ok()) << made.Message();
        if (made) m_builtin_copy = made.Value();
        return m_builtin_copy;
    }

    /// A frame: a background of varied colours and alphas, then `draw` under `blend`; through the
    /// game shader copy when `through_game_shader`. Returns the pixels read back. The background
    /// is copied texel for texel, a draw the linear path may take (it takes a part of the target
    /// only when every draw there may take it).
    std::vector<Rgba> Frame(const BlendState& blend, TextureHandle texture, const SamplerState& sampler,
                            const std::array<SpriteVertex, 6>& draw, bool through_game_shader) {
        ResetDevice(device(), kClear);
        const TextureHandle background = Background();
        device().SetBlend({false});
        EXPECT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
        DrawSprite(PrimitiveKind::TriangleList, StretchedQuad(0, 0, kSize, kSize, 0xFFFFFFFF), background);
        EXPECT_TRUE(device().SetSampler(0, sampler).Ok());
        device().SetBlend(blend);
        if (through_game_shader) {
            EXPECT_TRUE(device().SetShader(BuiltinCopy()).Ok());
        }
        DrawSprite(PrimitiveKind::TriangleList, draw, texture);
        EXPECT_TRUE(device().SetShader({}).Ok());
        return ReadTarget(device(), kSize, kSize);
    }

    TextureHandle Background() {
        if (!m_background) m_background = MakeTexture({kSize, kSize}, TexelPattern(true, kSize).data());
        return m_background;
    }

  private:
    ShaderHandle m_builtin_copy;
    TextureHandle m_background;
};

/// `quad` with its texture coordinates scaled by `times` (past 1 for a repeating sampler).
std::array<SpriteVertex, 6> Repeated(std::array<SpriteVertex, 6> quad, float times) {
    for (SpriteVertex& v : quad) {
        v.u *= times;
        v.v *= times;
    }
    return quad;
}

/// Texels 2 to 5 of each axis, drawn one per pixel with their top left at (x, y).
std::array<SpriteVertex, 6> PartCopy(float x, float y) {
    std::array<SpriteVertex, 6> quad = StretchedQuad(x, y, x + 4, y + 4, 0xFFFFFFFF);
    for (SpriteVertex& v : quad) {
        v.u = v.x == x ? 0.25f : 0.75f;
        v.v = v.y == y ? 0.25f : 0.75f;
    }
    return quad;
}

/// The first pixel where two read-backs differ, for the failure message.
std::string FirstDifference(const std::vector<Rgba>& a, const std::vector<Rgba>& b, int width) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "at (" + std::to_string(i % static_cast<size_t>(width)) + ", " +
                   std::to_string(i / static_cast<size_t>(width)) + "): " + std::to_string(a[i][0]) + " " +
                   std::to_string(a[i][1]) + " " + std::to_string(a[i][2]) + " " + std::to_string(a[i][3]) +
                   " against " + std::to_string(b[i][0]) + " " + std::to_string(b[i][1]) + " " +
                   std::to_string(b[i][2]) + " " + std::to_string(b[i][3]);
    return "none";
}

TEST_F(OffscreenGeneralPath, EveryBlendTheEngineSetsGivesThePixelsOfTheGeneralPath) {
    using F = BlendFactor;
    struct BlendCase {
        const char* name;
        BlendState blend;
    };
    const BlendCase blends[] = {
        {"off", {false}},
        {"normal", {}},
        {"normal, alpha added", {true, F::SrcAlpha, F::InvSrcAlpha, F::One, F::InvSrcAlpha}},
        {"additive", {true, F::SrcAlpha, F::One, F::SrcAlpha, F::One}},
        {"subtractive", {true, F::Zero, F::InvSrcColour, F::Zero, F::InvSrcColour}},
        {"max", {true, F::SrcAlpha, F::InvSrcColour, F::SrcAlpha, F::InvSrcColour}},
        {"replace", {true, F::One, F::Zero, F::One, F::Zero}},
        {"premultiplied", {true, F::One, F::InvSrcAlpha, F::One, F::InvSrcAlpha}},
        {"by destination", {true, F::DestColour, F::Zero, F::DestAlpha, F::Zero}},
        {"inverse destination", {true, F::InvDestColour, F::InvDestAlpha, F::InvDestAlpha, F::DestAlpha}},
        {"saturated alpha", {true, F::SrcAlphaSaturate, F::One, F::One, F::One}},
        {"source colour", {true, F::SrcColour, F::InvSrcColour, F::SrcColour, F::InvSrcColour}},
    };
    const TextureHandle opaque = MakeTexture({kTexels, kTexels}, TexelPattern(false).data());
    const TextureHandle translucent = MakeTexture({kTexels, kTexels}, TexelPattern(true).data());
    struct DrawCase {
        const char* name;
        TextureHandle texture;
        SamplerState sampler;
        std::array<SpriteVertex, 6> quad;
    };
    constexpr TextureFilter kPoint = TextureFilter::Point, kLinear = TextureFilter::Linear;
    const SamplerState point{kPoint, kPoint}, filtered{kLinear, kLinear};
    const SamplerState repeating{kPoint, kPoint, TextureAddress::Wrap, TextureAddress::Wrap};
    const DrawCase draws[] = {
        {"opaque texels one per pixel, white", opaque, point,
         StretchedQuad(4, 4, 4 + kTexels, 4 + kTexels, 0xFFFFFFFF)},
        {"opaque texels one per pixel, filtered", opaque, filtered,
         StretchedQuad(4, 4, 4 + kTexels, 4 + kTexels, 0xFFFFFFFF)},
        {"translucent texels one per pixel, filtered", translucent, filtered,
         StretchedQuad(30, 9, 30 + kTexels, 9 + kTexels, 0xFFFFFFFF)},
        {"a part of the texels one per pixel", translucent, filtered, PartCopy(20, 40)},
        {"texels one per pixel half a pixel off", opaque, filtered,
         StretchedQuad(4.5f, 4, 4.5f + kTexels, 4 + kTexels, 0xFFFFFFFF)},
        {"opaque texels stretched, filtered, white", opaque, filtered,
         StretchedQuad(3, 5, 60, 58, 0xFFFFFFFF)},
        {"translucent texels stretched, white", translucent, point, StretchedQuad(0, 0, 64, 64, 0xFFFFFFFF)},
        {"translucent texels off the pixel grid, white", translucent, point,
         StretchedQuad(1.3f, 2.7f, 50.9f, 61.45f, 0xFFFFFFFF)},
        {"opaque texels shrunk, white", opaque, point, StretchedQuad(10.5f, 20.25f, 15.75f, 25, 0xFFFFFFFF)},
        {"translucent texels repeated, white", translucent, repeating,
         Repeated(StretchedQuad(0, 3, 64, 57.5f, 0xFFFFFFFF), 2.3f)},
        {"translucent texels filtered, tinted", translucent, filtered,
         StretchedQuad(2.5f, 1.25f, 61.5f, 63, Pack(200, 90, 255, 170))},
        {"opaque texels, opaque tint", opaque, filtered,
         StretchedQuad(1, 1, 63, 63, Pack(128, 255, 64, 255))},
        {"opaque texels point-sampled, opaque tint", opaque, point,
         StretchedQuad(1, 1, 63, 63, Pack(128, 255, 64, 255))},
        {"opaque texels point-sampled, each to 3 x 3 pixels, white", opaque, point,
         StretchedQuad(5, 2, 5 + 3 * kTexels, 2 + 3 * kTexels, 0xFFFFFFFF)},
        {"translucent texels point-sampled, each to 2 x 5 pixels, white", translucent, point,
         StretchedQuad(30, 1, 30 + 2 * kTexels, 1 + 5 * kTexels, 0xFFFFFFFF)},
        {"translucent texels filtered, each to 3 x 3 pixels, white", translucent, filtered,
         StretchedQuad(5, 2, 5 + 3 * kTexels, 2 + 3 * kTexels, 0xFFFFFFFF)},
    };
    for (const BlendCase& blend : blends)
        for (const DrawCase& draw : draws) {
            const std::vector<Rgba> chosen = Frame(blend.blend, draw.texture, draw.sampler, draw.quad, false);
            const std::vector<Rgba> general = Frame(blend.blend, draw.texture, draw.sampler, draw.quad, true);
            EXPECT_TRUE(chosen == general) << blend.name << " blend, " << draw.name << ": first difference "
                                           << FirstDifference(chosen, general, kSize);
        }
}

TEST_F(OffscreenGeneralPath, ADrawWhosePositionsHaveAnotherWThanOneIsInterpolatedWithPerspective) {
    // Of w = 1 the device interpolates without perspective, which gives the same pixels; of any other
    // w the perspective must be kept, as the game shader keeps it.
    const TextureHandle texture = MakeTexture({kTexels, kTexels}, TexelPattern(true).data());
    const std::array<SpriteVertex, 6> quad = StretchedQuad(2, 3, 60, 62, Pack(200, 90, 255, 170));
    std::vector<Rgba> flat;
    for (const float lean : {0.0f, 0.02f}) {
        std::vector<Rgba> chosen;
        for (const bool through_game_shader : {false, true}) {
            ResetDevice(device(), kClear);
            Transforms transforms = PixelTransforms(kSize, kSize);
            transforms.world_view_projection.m[3] = lean; // w grows with x
            device().SetTransforms(transforms);
            EXPECT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
            if (through_game_shader) {
                EXPECT_TRUE(device().SetShader(BuiltinCopy()).Ok());
            }
            DrawSprite(PrimitiveKind::TriangleList, quad, texture);
            EXPECT_TRUE(device().SetShader({}).Ok());
            const std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
            if (!through_game_shader) {
                chosen = pixels;
                continue;
            }
            EXPECT_TRUE(chosen == pixels)
                << "lean " << lean << ": first difference " << FirstDifference(chosen, pixels, kSize);
        }
        if (lean == 0.0f) {
            flat = chosen;
        } else {
            EXPECT_FALSE(chosen == flat) << "the lean changes the picture";
        }
    }
}

TEST_F(OffscreenGeneralPath, AnUnblendedCopyTexelForTexelIsBlittedWithThePixelsOfTheDraw) {
    struct CopyCase {
        const char* name;
        PrimitiveKind kind;
        std::array<SpriteVertex, 6> quad; ///< a strip takes the first four
        PixelRect scissor;
        bool blitted;
    };
    const PixelRect whole{0, 0, kSize, kSize};
    const std::array<SpriteVertex, 6> list = StretchedQuad(5, 9, 5 + kTexels, 9 + kTexels, 0xFFFFFFFF);
    // Corners in the order of a strip: top left, top right, bottom left, bottom right.
    std::array<SpriteVertex, 6> strip = list;
    for (const SpriteVertex& v : list)
        if (v.x == 5 && v.y == 9)
            strip[0] = v;
        else if (v.x != 5 && v.y == 9)
            strip[1] = v;
        else if (v.x == 5)
            strip[2] = v;
        else
            strip[3] = v;
    std::array<SpriteVertex, 6> beyond = list;
    for (SpriteVertex& v : beyond)
        v.u -= 0.25f;
    const CopyCase cases[] = {
        {"a list", PrimitiveKind::TriangleList, list, whole, true},
        {"a strip under a scissor", PrimitiveKind::TriangleStrip, strip, {7, 10, 4, 5}, true},
        {"a part past the target's corner", PrimitiveKind::TriangleList, PartCopy(61, 62), whole, true},
        {"texels beyond the texture", PrimitiveKind::TriangleList, beyond, whole, false},
    };
    const TextureHandle texture = MakeTexture({kTexels, kTexels}, TexelPattern(true).data());
    device().ProfileDraws(true);
    for (const CopyCase& c : cases) {
        std::vector<Rgba> chosen;
        for (const bool through_game_shader : {false, true}) {
            ResetDevice(device(), kClear);
            device().SetBlend({false});
            EXPECT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
            // A background the copy's pixels must replace, and keep outside it.
            DrawSprite(PrimitiveKind::TriangleList, StretchedQuad(0, 0, kSize, kSize, 0xFFFFFFFF),
                       Background());
            ASSERT_TRUE(device().SetScissor(c.scissor).Ok());
            if (through_game_shader) {
                EXPECT_TRUE(device().SetShader(BuiltinCopy()).Ok());
            }
            const size_t count = c.kind == PrimitiveKind::TriangleStrip ? 4 : 6;
            DrawSprite(c.kind, std::span(c.quad).first(count), texture);
            EXPECT_TRUE(device().SetShader({}).Ok());
            const std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
            ASSERT_FALSE(device().DrawProfile().empty());
            const std::string path = device().DrawProfile().back().path;
            ASSERT_TRUE(device().Present().Ok());
            if (through_game_shader) {
                EXPECT_TRUE(pixels == chosen)
                    << c.name << ": first difference " << FirstDifference(chosen, pixels, kSize);
            } else {
                EXPECT_EQ(path == "blit", c.blitted) << c.name << ": " << path;
                chosen = pixels;
            }
        }
    }
}

// A picture scaled up by whole pixels and sampled nearest (the game's picture on a larger display)
// is filled on the linear path, which the test above holds to the general path's pixels; filtered,
// or scaled by a fraction, it keeps the general path.
TEST_F(OffscreenGeneralPath, ANearestCopyScaledByWholePixelsTakesTheLinearPath) {
    constexpr TextureFilter kPoint = TextureFilter::Point, kLinear = TextureFilter::Linear;
    const struct {
        const char* name;
        SamplerState sampler;
        std::array<SpriteVertex, 6> quad;
        const char* path;
    } cases[] = {
        {"3 x 3, nearest",
         {kPoint, kPoint},
         StretchedQuad(5, 2, 5 + 3 * kTexels, 2 + 3 * kTexels, 0xFFFFFFFF),
         "linear+texture"},
        {"3 x 3, filtered",
         {kLinear, kLinear},
         StretchedQuad(5, 2, 5 + 3 * kTexels, 2 + 3 * kTexels, 0xFFFFFFFF),
         "general+texture"},
        {"2.5 x 2.5, nearest", {kPoint, kPoint}, StretchedQuad(5, 2, 25, 22, 0xFFFFFFFF), "general+texture"},
    };
    const TextureHandle texture = MakeTexture({kTexels, kTexels}, TexelPattern(true).data());
    device().ProfileDraws(true);
    for (const auto& c : cases) {
        ResetDevice(device(), kClear);
        device().SetBlend({});
        EXPECT_TRUE(device().SetSampler(0, c.sampler).Ok());
        DrawSprite(PrimitiveKind::TriangleList, c.quad, texture);
        (void)ReadTarget(device(), kSize, kSize);
        ASSERT_FALSE(device().DrawProfile().empty()) << c.name;
        EXPECT_EQ(device().DrawProfile().back().path, c.path) << c.name;
        ASSERT_TRUE(device().Present().Ok());
    }
}

TEST_F(OffscreenGeneralPath, APartialColourMaskKeepsTheMaskedChannelsOfTheDestination) {
    const Rgba destination{40, 80, 120, 160};
    const uint8_t source[] = {200, 10, 250, 255};
    const TextureHandle texture = MakeTexture({1, 1}, source);
    const uint8_t masks[] = {kWriteRed | kWriteBlue, kWriteGreen, kWriteAlpha,
                             kWriteRed | kWriteGreen | kWriteBlue, kWriteBlue | kWriteAlpha};
    const BlendState blends[] = {
        {false}, {}, {true, BlendFactor::One, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero}};
    for (const uint8_t mask : masks)
        for (const BlendState& unmasked : blends) {
            ResetDevice(device(), Pack(destination[0], destination[1], destination[2], destination[3]));
            BlendState blend = unmasked;
            blend.colour_write_mask = mask;
            device().SetBlend(blend);
            // White vertices take the texture as it is; the other tint halves its red.
            for (const Rgba tint : {Rgba{255, 255, 255, 255}, Rgba{128, 255, 255, 255}}) {
                const PackedColour packed = Pack(tint[0], tint[1], tint[2], tint[3]);
                DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 32, 32, packed), texture);
                Rgba expected = destination;
                for (size_t channel = 0; channel < 4; ++channel)
                    if (mask & (1 << channel))
                        expected[channel] =
                            static_cast<uint8_t>(std::lround(source[channel] * tint[channel] / 255.0));
                EXPECT_EQ(ReadPixel(device(), 16, 16), expected)
                    << "mask " << int{mask} << ", blend " << (blend.enabled ? "on" : "off") << ", red tint "
                    << int{tint[0]};
            }
            EXPECT_EQ(ReadPixel(device(), 40, 40), destination) << "outside the draw";
        }
}

TEST_F(OffscreenGeneralPath, ACopyWritingOnlyItsColourOrOnlyItsAlphaTakesTheLinearPathKeepingTheRest) {
    using F = BlendFactor;
    constexpr uint8_t kColour = kWriteRed | kWriteGreen | kWriteBlue;
    const BlendState blends[] = {
        {},
        {true, F::Zero, F::InvSrcColour, F::Zero, F::InvSrcColour},
        {true, F::DestColour, F::SrcAlpha, F::DestAlpha, F::SrcAlpha},
        {true, F::DestColour, F::One, F::One, F::One},
    };
    const TextureHandle texture = MakeTexture({kTexels, kTexels}, TexelPattern(true).data());
    const SamplerState point{TextureFilter::Point, TextureFilter::Point};
    const std::array<SpriteVertex, 6> copy = StretchedQuad(5, 7, 5 + kTexels, 7 + kTexels, 0xFFFFFFFF);
    const BlendState keep{true, F::Zero, F::One, F::Zero, F::One};
    const std::vector<Rgba> background = Frame(keep, texture, point, copy, true);
    device().ProfileDraws(true);
    for (const uint8_t mask : {kColour, uint8_t{kWriteAlpha}})
        for (const BlendState& unmasked : blends) {
            // Through the game shader and written whole, each channel is the blend's own.
            const std::vector<Rgba> whole = Frame(unmasked, texture, point, copy, true);
            BlendState blend = unmasked;
            blend.colour_write_mask = mask;
            const std::vector<Rgba> chosen = Frame(blend, texture, point, copy, false);
            ASSERT_FALSE(device().DrawProfile().empty());
            EXPECT_EQ(device().DrawProfile().back().path, "linear+texture") << "mask " << int{mask};
            ASSERT_TRUE(device().Present().Ok());
            std::vector<Rgba> expected = whole;
            for (size_t i = 0; i < expected.size(); ++i)
                for (size_t channel = 0; channel < 4; ++channel)
                    if (!(mask & (1 << channel))) expected[i][channel] = background[i][channel];
            EXPECT_TRUE(chosen == expected)
                << "mask " << int{mask} << ", blend " << int(blend.src) << "/" << int(blend.dest)
                << ": first difference " << FirstDifference(chosen, expected, kSize);
        }
}

TEST_F(OffscreenGeneralPath, AGameShadersColourIsRoundedToTheNearestStep) {
    const char* vertex = "#version 330 core\nin vec3 a_position;\nuniform mat4 u_world_view_projection;\n"
                         "void main() { gl_Position = u_world_view_projection * vec4(a_position, 1.0); }\n";
    const char* fragment =
        "#version 330 core\nuniform vec4 u_colour;\nout vec4 o;\nvoid main() { o = u_colour; }\n";
    PlatformResult<ShaderHandle> shader = device().CreateShader({vertex, fragment});
    ASSERT_TRUE(shader.Ok()) << shader.Message();
    ASSERT_TRUE(device().SetShader(shader.Value()).Ok());
    const int location = device().ShaderUniformLocation(shader.Value(), "u_colour");
    ASSERT_GE(location, 0);
    // Steps a little above and below halves, where truncating and rounding part ways.
    const float steps[][4] = {{100.7f, 32.4f, 0.6f, 254.6f}, {127.9f, 64.51f, 191.3f, 255.0f}};
    const BlendState replace{true, BlendFactor::One, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero};
    for (const BlendState& blend : {BlendState{false}, replace}) {
        device().SetBlend(blend);
        for (const auto& step : steps) {
            const float colour[4] = {step[0] / 255.0f, step[1] / 255.0f, step[2] / 255.0f, step[3] / 255.0f};
            ASSERT_TRUE(device().SetShaderUniform(location, 4, colour).Ok());
            DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 16, 16, Pack(0, 0, 0, 255)));
            Rgba rounded;
            for (size_t channel = 0; channel < 4; ++channel)
                rounded[channel] = static_cast<uint8_t>(std::lround(step[channel]));
            EXPECT_EQ(ReadPixel(device(), 8, 8), rounded) << step[0] << ", blend " << blend.enabled;
        }
    }
    ASSERT_TRUE(device().SetShader({}).Ok());
    ASSERT_TRUE(device().DestroyShader(shader.Value()).Ok());
}

// The device wraps a game shader's main in its own; the driver's log must still point at the
// game's line.
TEST_F(OffscreenGeneralPath, AGameShadersCompileErrorNamesTheLineItIsOn) {
    const char* vertex =
        "#version 330 core\nin vec3 a_position;\nvoid main() { gl_Position = vec4(a_position, 1.0); }\n";
    const char* fragment = "#version 330 core\nout vec4 o;\n\nvoid main() {\n    o = undeclared_name;\n}\n";
    PlatformResult<ShaderHandle> broken = device().CreateShader({vertex, fragment});
    ASSERT_FALSE(broken.Ok());
    EXPECT_THAT(broken.Message(), ::testing::HasSubstr("Fragment shader failed to compile"));
    EXPECT_THAT(broken.Message(), ::testing::HasSubstr("0:5("));
}

} // namespace
} // namespace vornak::gpu::testing
