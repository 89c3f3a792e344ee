#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/gpu_state_builtins.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/surfaces/surface_builtins.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// Surfaces laid over surfaces the way a composed scene builds its layers: a source surface of
// one colour and alpha drawn onto a destination surface of another, under a blend pair, an
// alpha-test reference and a colour write mask. Every written pixel is checked against the blend
// equation of the original's device, worked out here on the CPU: each channel, alpha included,
// is source x source factor + destination x destination factor, clamped to [0, 1]; the factors
// named after colours take the alpha channel's own value for alpha.
namespace vornak::test {
namespace {

enum Factor : int {
    kZero = 1,
    kOne = 2,
    kSrcColour = 3,
    kInvSrcColour = 4,
    kSrcAlpha = 5,
    kInvSrcAlpha = 6,
    kDestAlpha = 7,
    kInvDestAlpha = 8,
    kDestColour = 9,
    kInvDestColour = 10,
};

/// Channels as fractions, red, green, blue, alpha.
using Channels = std::array<double, 4>;

Channels Fractions(Rgba bytes) {
    return {bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0, bytes[3] / 255.0};
}

double FactorOf(int factor, int channel, const Channels& src, const Channels& dest) {
    switch (factor) {
    case kZero:
        return 0;
    case kOne:
        return 1;
    case kSrcColour:
        return src[channel];
    case kInvSrcColour:
        return 1 - src[channel];
    case kSrcAlpha:
        return src[3];
    case kInvSrcAlpha:
        return 1 - src[3];
    case kDestAlpha:
        return dest[3];
    case kInvDestAlpha:
        return 1 - dest[3];
    case kDestColour:
        return dest[channel];
    default:
        return 1 - dest[channel];
    }
}

/// What the device writes for `src` over `dest` under the pair, as bytes.
Rgba Blended(int srcFactor, int destFactor, Rgba srcBytes, Rgba destBytes) {
    const Channels src = Fractions(srcBytes), dest = Fractions(destBytes);
    Rgba out{};
    for (int channel = 0; channel < 4; ++channel) {
        const double value = src[channel] * FactorOf(srcFactor, channel, src, dest) +
                             dest[channel] * FactorOf(destFactor, channel, src, dest);
        out[channel] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    }
    return out;
}

/// A colour number (red in the low byte) and an alpha byte as one Rgba.
Rgba Colour(uint32_t colour, uint8_t alpha) {
    return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
            static_cast<uint8_t>((colour >> 16) & 0xFF), alpha};
}

class BlendPairPixelTest : public GfxTest {
  protected:
    static constexpr int kSurfaceSize = 8;

    void SetUp() override {
        GfxTest::SetUp();
        Surface_FreeAll();
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
        Builtins_RegisterGpuState();
        Builtins_RegisterSurfaces();
    }
    void TearDown() override {
        Surface_FreeAll();
        Function_FreeTable();
        RenderState_Reset();
        Draw_InitState();
        GfxTest::TearDown();
    }

    /// A small surface cleared to `colour` at the alpha byte `alpha`.
    static Value Cleared(uint32_t colour, uint8_t alpha) {
        Value surface = CallBuiltin("surface_create", {kSurfaceSize, kSurfaceSize});
        CallBuiltin("surface_set_target", {surface});
        CallBuiltin("draw_clear_alpha", {static_cast<double>(colour), alpha / 255.0});
        CallBuiltin("surface_reset_target");
        return surface;
    }
    /// The pixel in the middle of `surface` as it was written.
    static Rgba Middle(const Value& surface) {
        const auto packed = static_cast<uint32_t>(
            CallBuiltin("surface_getpixel_ext", {surface, kSurfaceSize / 2, kSurfaceSize / 2}).real());
        return Colour(packed & 0xFFFFFF, static_cast<uint8_t>(packed >> 24));
    }
    /// Draws `source` unscaled over `dest` with the states `setStates` sets, the states put back
    /// to their defaults afterwards, and answers the written pixel.
    template <typename SetStates>
    static Rgba DrawOver(const Value& source, const Value& dest, double alpha, SetStates setStates) {
        CallBuiltin("surface_set_target", {dest});
        setStates();
        CallBuiltin("draw_surface_ext", {source, 0, 0, 1, 1, 0, 0xFFFFFF, alpha});
        CallBuiltin("gpu_set_blendmode", {0});
        CallBuiltin("gpu_set_alphatestenable", {0});
        CallBuiltin("gpu_set_colorwriteenable", {1, 1, 1, 1});
        CallBuiltin("surface_reset_target");
        return Middle(dest);
    }
};

struct PairCase {
    const char* name;
    const char* builtin;
    std::initializer_list<Value> args;
    int src, dest; ///< the factors the setter stands for
};

TEST_F(BlendPairPixelTest, EveryPairOfTheComposedSceneWritesTheBlendEquation) {
    const PairCase pairs[] = {
        {"bm_normal", "gpu_set_blendmode", {0}, kSrcAlpha, kInvSrcAlpha},
        {"bm_add", "gpu_set_blendmode", {1}, kSrcAlpha, kOne},
        {"bm_max", "gpu_set_blendmode", {2}, kSrcAlpha, kInvSrcColour},
        {"bm_subtract, dest x (1 - src)", "gpu_set_blendmode", {3}, kZero, kInvSrcColour},
        {"dest colour, src alpha", "gpu_set_blendmode_ext", {kDestColour, kSrcAlpha}, kDestColour, kSrcAlpha},
        {"dest colour, one", "gpu_set_blendmode_ext", {kDestColour, kOne}, kDestColour, kOne},
        {"inv dest alpha, inv src colour",
         "gpu_set_blendmode_ext",
         {kInvDestAlpha, kInvSrcColour},
         kInvDestAlpha,
         kInvSrcColour},
    };
    struct Layers {
        uint32_t srcColour;
        uint8_t srcAlpha;
        uint32_t destColour;
        uint8_t destAlpha;
    };
    // An opaque layer, a half-clear shadow over a clear surface, and a faint light over a
    // partly covered one: destination alphas of 1, 0 and in between reach every factor.
    const Layers layers[] = {
        {0x3264C8, 255, 0x204080, 255},
        {0x000000, 128, 0xFFFFFF, 0},
        {0xC0C0C0, 51, 0x10A0F0, 153},
    };
    for (const PairCase& pair : pairs) {
        for (const Layers& l : layers) {
            const Value source = Cleared(l.srcColour, l.srcAlpha);
            const Value dest = Cleared(l.destColour, l.destAlpha);
            const Rgba drawn = DrawOver(source, dest, 1, [&] { CallBuiltin(pair.builtin, pair.args); });
            const Rgba expected = Blended(pair.src, pair.dest, Colour(l.srcColour, l.srcAlpha),
                                          Colour(l.destColour, l.destAlpha));
            EXPECT_TRUE(NearRgba(drawn, expected, 2))
                << pair.name << ": source " << std::hex << l.srcColour << " alpha " << std::dec
                << int(l.srcAlpha) << " over " << std::hex << l.destColour << " alpha " << std::dec
                << int(l.destAlpha) << " gave " << int(drawn[0]) << "," << int(drawn[1]) << ","
                << int(drawn[2]) << "," << int(drawn[3]) << " not " << int(expected[0]) << ","
                << int(expected[1]) << "," << int(expected[2]) << "," << int(expected[3]);
            CallBuiltin("surface_free", {source});
            CallBuiltin("surface_free", {dest});
        }
    }
}

TEST_F(BlendPairPixelTest, TheDrawAlphaScalesTheSourceAlphaBeforeTheFactors) {
    // The shadow picture laid over the view at half alpha: a surface alpha of 0.8 drawn at 0.5.
    const Value source = Cleared(0x000000, 204);
    const Value dest = Cleared(0x80C0FF, 255);
    const Rgba drawn = DrawOver(source, dest, 0.5, [] { CallBuiltin("gpu_set_blendmode", {0}); });
    EXPECT_TRUE(NearRgba(drawn, Blended(kSrcAlpha, kInvSrcAlpha, {0, 0, 0, 102}, Colour(0x80C0FF, 255)), 2));
}

TEST_F(BlendPairPixelTest, AlphaTestWritesOnlySourcesAboveTheReference) {
    struct Case {
        uint8_t srcAlpha;
        int reference;
        bool written;
    };
    const Case cases[] = {
        {240, 240, false}, {241, 240, true},  {245, 240, true}, {245, 245, false}, {246, 245, true},
        {250, 245, true},  {250, 250, false}, {251, 250, true}, {51, 51, false},   {52, 51, true},
    };
    for (const Case& c : cases) {
        const Value source = Cleared(0x00FF00, c.srcAlpha);
        const Value dest = Cleared(0x0000FF, 255);
        const Rgba drawn = DrawOver(source, dest, 1, [&] {
            CallBuiltin("gpu_set_blendenable", {0});
            CallBuiltin("gpu_set_alphatestenable", {1});
            CallBuiltin("gpu_set_alphatestref", {c.reference});
        });
        CallBuiltin("gpu_set_blendenable", {1});
        const Rgba expected = c.written ? Colour(0x00FF00, c.srcAlpha) : Colour(0x0000FF, 255);
        EXPECT_TRUE(NearRgba(drawn, expected, 1))
            << "alpha " << int(c.srcAlpha) << " against reference " << c.reference;
        CallBuiltin("surface_free", {source});
        CallBuiltin("surface_free", {dest});
    }
}

TEST_F(BlendPairPixelTest, TheWriteMaskKeepsTheChannelsItLeavesOut) {
    struct Case {
        const char* name;
        std::array<int, 4> mask;
        int blendMode;
    };
    // The cut-outs subtract the alpha only; the objects layer writes its colours and keeps its
    // alpha.
    const Case cases[] = {
        {"alpha only under bm_subtract", {0, 0, 0, 1}, 3},
        {"colours only under bm_normal", {1, 1, 1, 0}, 0},
        {"red and blue", {1, 0, 1, 0}, 0},
    };
    const Rgba src = Colour(0x4080C0, 153), dest = Colour(0x906030, 204);
    for (const Case& c : cases) {
        const Value source = Cleared(0x4080C0, 153);
        const Value target = Cleared(0x906030, 204);
        const Rgba drawn = DrawOver(source, target, 1, [&] {
            CallBuiltin("gpu_set_blendmode", {c.blendMode});
            CallBuiltin("gpu_set_colorwriteenable", {c.mask[0], c.mask[1], c.mask[2], c.mask[3]});
        });
        const Rgba blended = c.blendMode == 3 ? Blended(kZero, kInvSrcColour, src, dest)
                                              : Blended(kSrcAlpha, kInvSrcAlpha, src, dest);
        for (int channel = 0; channel < 4; ++channel) {
            const int expected = c.mask[channel] ? blended[channel] : dest[channel];
            EXPECT_NEAR(drawn[channel], expected, 2) << c.name << " channel " << channel;
        }
        CallBuiltin("surface_free", {source});
        CallBuiltin("surface_free", {target});
    }
}

} // namespace
} // namespace vornak::test
