/*
 * Checks how the device combines a drawing with what the target already holds: by blending,
 * channel masks, depth and stencil. For blending, Blend and Factor compute the expected pixel on
 * the CPU from the same BlendState that the device is given, and a table of states is run through
 * both. The other tests compare with fixed colours. They draw overlapping rectangles and read one
 * pixel from each region, so the order of the draws and of the state changes between them decides
 * the result.
 */
#include "offscreen_fixture.h"

#include <cmath>

namespace vornak::gpu::testing {
namespace {

using Colour4 = std::array<float, 4>;

Colour4 ToFloats(const Rgba& c) {
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

// The blend equation on the CPU: result = src x src factor + dest x dest factor, per channel.
float Factor(BlendFactor f, const Colour4& src, const Colour4& dest, int channel) {
    switch (f) {
    case BlendFactor::Zero:
        return 0;
    case BlendFactor::One:
        return 1;
    case BlendFactor::SrcColour:
        return src[channel];
    case BlendFactor::InvSrcColour:
        return 1 - src[channel];
    case BlendFactor::SrcAlpha:
        return src[3];
    case BlendFactor::InvSrcAlpha:
        return 1 - src[3];
    case BlendFactor::DestAlpha:
        return dest[3];
    case BlendFactor::InvDestAlpha:
        return 1 - dest[3];
    case BlendFactor::DestColour:
        return dest[channel];
    case BlendFactor::InvDestColour:
        return 1 - dest[channel];
    case BlendFactor::SrcAlphaSaturate:
        // The factor is 1 for alpha. For colour, a source alpha of 128 and a destination alpha of
        // 160 give min(0.502, 0.373) = 0.373.
        return channel == 3 ? 1 : std::min(src[3], 1 - dest[3]);
    }
    // Reached only by a value that has no case above.
    return 0;
}

// Takes only the factors from the state: the enabled flag and the write mask are not looked at, so
// it suits states that blend and write all channels.
Rgba Blend(const BlendState& b, const Rgba& src_bytes, const Rgba& dest_bytes) {
    Colour4 src = ToFloats(src_bytes), dest = ToFloats(dest_bytes);
    Rgba out{};
    for (int ch = 0; ch < 4; ++ch) {
        // Alpha has its own pair of factors. In the "separate alpha" case the result is the
        // source's 128, where the colour pair would give 128 * 0.502 + 160 * 0.498, about 144.
        BlendFactor sf = ch == 3 ? b.src_alpha : b.src, df = ch == 3 ? b.dest_alpha : b.dest;
        float v = src[ch] * Factor(sf, src, dest, ch) + dest[ch] * Factor(df, src, dest, ch);
        // Clamped before the conversion, since a sum over 1 would not fit in a byte. For "normal",
        // red is 200 * 0.502 + 64 * 0.498 = 132.3, stored as 132.
        out[ch] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

BlendState Factors(BlendFactor src, BlendFactor dest) {
    return {true, src, dest, src, dest, kWriteAll};
}

struct BlendCase {
    const char* name;
    BlendState state;
};

// The modes the engine sets: normal, additive, "max" and "subtract" (each as a factor pair for
// colour and alpha alike) and the pairs the game passes to the extended setter.
const BlendCase kBlendCases[] = {
    {"normal", Factors(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha)},
    {"add", Factors(BlendFactor::SrcAlpha, BlendFactor::One)},
    {"max", Factors(BlendFactor::SrcAlpha, BlendFactor::InvSrcColour)},
    {"subtract", Factors(BlendFactor::Zero, BlendFactor::InvSrcColour)},
    {"dest colour, src alpha", Factors(BlendFactor::DestColour, BlendFactor::SrcAlpha)},
    {"one, inv dest alpha", Factors(BlendFactor::One, BlendFactor::InvDestAlpha)},
    {"separate alpha",
     {true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendFactor::One, BlendFactor::Zero, kWriteAll}},
};

using OffscreenBlend = OffscreenGpuTest;

TEST_F(OffscreenBlend, EachBlendModeMatchesTheBlendEquation) {
    // The channels differ within and between the two colours, so a factor taken from the wrong
    // channel or the wrong side tends to show in the result.
    const Rgba dest{64, 128, 192, 160};
    const Rgba src{200, 100, 50, 128};
    for (const BlendCase& c : kBlendCases) {
        // Leaves the previous case's state before the target is cleared to the destination colour
        // again.
        device().SetBlend({});
        device().Clear({Pack(dest[0], dest[1], dest[2], dest[3])});
        device().SetBlend(c.state);
        DrawColour(PrimitiveKind::TriangleList,
                   RectangleVertices(0, 0, 8, 8, Pack(src[0], src[1], src[2], src[3])));
        EXPECT_TRUE(NearRgba(ReadPixel(device(), 4, 4), Blend(c.state, src, dest), 2)) << c.name;
    }
}

TEST_F(OffscreenBlend, HalfTransparentColourOverAnotherMixesThem) {
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 16, 16, Pack(255, 0, 0, 255)));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 24, 16, Pack(0, 0, 255, 128)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255}));
    // Where the two overlap, red keeps 255 * 127 / 255 = 127 and blue adds 128. Alpha is weighed
    // as well: 128 * 0.502 + 255 * 0.498, about 191.
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 12, 4), {127, 0, 128, 191}));
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 20, 4), {0, 0, 128, 191}));
}

TEST_F(OffscreenBlend, DisabledBlendingWritesTheSourceAndTheMaskLimitsChannels) {
    device().SetBlend({.enabled = false});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(10, 20, 30, 40)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{10, 20, 30, 40}));
    // Only alpha may be written now, so the pixel keeps 10, 20, 30 from the first rectangle and
    // takes 77 from the second.
    device().SetBlend({.enabled = false, .colour_write_mask = kWriteAlpha});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(200, 200, 200, 77)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{10, 20, 30, 77}));
}

TEST_F(OffscreenBlend, DepthTestKeepsTheNearerDrawing) {
    UseDepthTarget(16);
    DepthStencilState depth;
    depth.depth_test = true;
    device().SetDepthStencil(depth);
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 16, 16, Pack(255, 0, 0, 255), 0.25f));
    // Drawn later but farther away, 0.75 against 0.25, so the left half must stay red; the next
    // rectangle, at 0.1, is nearer and replaces the right half.
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 16, Pack(0, 0, 255, 255), 0.75f));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 16, 16, Pack(0, 255, 0, 255), 0.1f));
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenBlend, StencilMasksLaterDrawing) {
    UseDepthTarget(16);
    DepthStencilState write;
    write.stencil_test = true;
    write.stencil_pass = StencilOp::Replace;
    write.stencil_ref = 1;
    device().SetDepthStencil(write);
    // With no channel writable, the next rectangle leaves only its stencil value of 1 in columns 0
    // to 7 and no white.
    device().SetBlend({.colour_write_mask = 0});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 16, Pack(255, 255, 255, 255)));
    DepthStencilState test;
    test.stencil_test = true;
    test.stencil_func = CompareFunc::Equal;
    test.stencil_ref = 1;
    device().SetDepthStencil(test);
    // Colour writes must come back before the red rectangle, or it would pass the stencil test and
    // still not show. It covers 16 columns, but only the 8 marked ones may turn red.
    device().SetBlend({});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 16, 16, Pack(255, 0, 0, 255)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 0, 0, 255}));
}

} // namespace
} // namespace vornak::gpu::testing
