/*
 * Calls the graphics state functions by their script names and judges them mostly by the pixels a
 * square leaves. The fixture fills the function table, a test changes a state through CallBuiltin,
 * DrawSquare draws under it, and the pixel read back is compared. Packed colours hold red in the
 * lowest byte, while Rgba lists red first. Alpha 0.5 is stored as 127, which is why 127 and 191
 * keep turning up. The states outlive a test, so the fixture resets them; the scissor test widens
 * its rectangle again by itself.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/strings/shared_string.h"
#include "engine/core/values/shared_array.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/gpu_state_builtins.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/exit_trap.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vornak::test {
namespace {

constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;

class GpuStateBuiltinsTest : public GfxTest {
  protected:
    // The table is emptied first so that it starts from nothing for these two groups. The drawing
    // group is needed as well, because DrawSquare draws through it.
    void SetUp() override {
        GfxTest::SetUp();
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
        Builtins_RegisterGpuState();
    }
    // A fog or blend mode left on would colour the pixels of the next test, so the render and draw
    // states go back to their defaults before the base class finishes.
    void TearDown() override {
        Function_FreeTable();
        RenderState_Reset();
        Draw_InitState();
        GfxTest::TearDown();
    }

    /// A filled square over (4, 4) .. (20, 20) in `colour` at `alpha`; answers the pixel in it.
    Rgba DrawSquare(uint32_t colour, double alpha) {
        CallBuiltin("draw_set_colour", {static_cast<double>(colour)});
        CallBuiltin("draw_set_alpha", {alpha});
        CallBuiltin("draw_rectangle", {4, 4, 20, 20, 0});
        return PixelAt(10, 10);
    }
};

TEST_F(GpuStateBuiltinsTest, TheScissorLimitsTheFollowingDrawsToItsRectangle) {
    CallBuiltin("draw_clear", {0});
    // The arguments are left, top, width and height: 8 + 6 = 14, so column 13 is the last one
    // drawn and column 14 stays black.
    CallBuiltin("gpu_set_scissor", {8, 8, 6, 6});
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(NearRgba(PixelAt(13, 13), {0, 255, 0, 255}));
    EXPECT_TRUE(NearRgba(PixelAt(14, 10), {0, 0, 0, 255})) << "right of the scissor";
    EXPECT_TRUE(NearRgba(PixelAt(5, 5), {0, 0, 0, 255})) << "above and left of it";
    CallBuiltin("gpu_set_scissor", {0, 0, 4096, 4096}); // the later tests draw anywhere
}

TEST_F(GpuStateBuiltinsTest, FogReplacesTheDrawnColourAndKeepsItsAlpha) {
    CallBuiltin("gpu_set_fog", {1, static_cast<double>(kRed), 0, 1});
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 1), {255, 0, 0, 255}));
    // Half alpha over black: the fog colour, blended at the drawn alpha.
    CallBuiltin("draw_clear", {0});
    // The alpha channel is blended like the colours: 127 x 127/255 gives 63, plus 255 x 128/255 =
    // 128, makes 191.
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 0.5), {127, 0, 0, 191}, 2));
    CallBuiltin("gpu_set_fog", {0, static_cast<double>(kRed), 0, 1});
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 1), {0, 255, 0, 255}));
}

TEST_F(GpuStateBuiltinsTest, FogTakesOneArrayOfItsFourValuesAndRefusesOtherCounts) {
    // An array [true, red, 0, 1] built as compiled code would pass it.
    RValue array = RValue_MakeEmpty(KIND_UNDEFINED);
    const double values[] = {1, static_cast<double>(kRed), 0, 1};
    for (int i = 0; i < 4; ++i) {
        RValue item = RValue_MakeReal(values[i]);
        Array_SetValue(&array, &item, i);
    }
    CallBuiltin("gpu_set_fog", {Value::Adopt(array)});
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 1), {255, 0, 0, 255}));
    Value fog = CallBuiltin("gpu_get_fog");
    ASSERT_EQ(fog.raw()->arr->rows[0].length, 4);
    // The getter answers in the setter's order, so the colour is element 1.
    EXPECT_EQ(fog.raw()->arr->rows[0].items[1].real, kRed);

    // With the trap in place the fatal error arrives here as a ProcessExited exception carrying
    // the exit code, and the test program goes on. The failure inside the try block is reached
    // only if the call returns.
    ExitTrap trap;
    try {
        CallBuiltin("gpu_set_fog", {1, 2});
        ADD_FAILURE() << "two arguments were taken";
    } catch (const ProcessExited& exited) {
        EXPECT_EQ(exited.code, 1);
    }
    EXPECT_THAT(std::string(SharedString_Text(Error_Last())),
                ::testing::HasSubstr("gpu_set_fog() - wrong number of parameters"));
    Error_ResetState();
}

/// What the blend writes for one channel: source x source factor + destination x destination
/// factor, the factors as the blend-factor codes give them.
double Blend(int code, double src, double srcAlpha, double dest, double destAlpha) {
    switch (code) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return src;
    case 4:
        return 1 - src;
    case 5:
        return srcAlpha;
    case 6:
        return 1 - srcAlpha;
    case 7:
        return destAlpha;
    case 8:
        return 1 - destAlpha;
    case 9:
        return dest;
    default:
        return 1 - dest;
    }
}

// Each case clears to a known colour, sets a mode, draws half-transparent and compares with the
// sum worked out by Blend. For bm_subtract the source counts for nothing and the destination is
// scaled by 1 - source: red 100 x 0 = 0, green 50 x 127/255 = 25, blue 200 x 1 = 200.
TEST_F(GpuStateBuiltinsTest, EachBlendSetterWritesItsFactorsPair) {
    struct Case {
        const char* name;
        const char* builtin;
        std::initializer_list<Value> args;
        int src, dest; ///< blend-factor codes of the result
    };
    const Case cases[] = {
        {"bm_normal", "gpu_set_blendmode", {0}, 5, 6},
        {"bm_add", "gpu_set_blendmode", {1}, 5, 2},
        {"bm_max", "gpu_set_blendmode", {2}, 5, 4},
        {"bm_subtract", "gpu_set_blendmode", {3}, 1, 4},
        {"unknown mode is normal", "gpu_set_blendmode", {9}, 5, 6},
        {"one, zero", "gpu_set_blendmode_ext", {2, 1}, 2, 1},
        {"dest colour, zero", "gpu_set_blendmode_ext", {9, 1}, 9, 1},
        {"inv dest alpha, one", "gpu_set_blendmode_ext", {8, 2}, 8, 2},
    };
    // The same colour as 0xC83264 below, taken apart red first: 0x64 is 100, 0x32 is 50, 0xC8 is
    // 200. The two must be changed together.
    const std::array<double, 3> dest = {100 / 255.0, 50 / 255.0, 200 / 255.0};
    const std::array<double, 3> src = {1.0, 128 / 255.0, 0.0}; // colour 0x0080FF
    // Uses the stored byte, 127, because the alpha of 0.5 is cut and not rounded.
    const double srcAlpha = 127 / 255.0;
    for (const Case& c : cases) {
        CallBuiltin("draw_clear", {static_cast<double>(0xC83264)});
        CallBuiltin(c.builtin, c.args);
        const Rgba drawn = DrawSquare(0x0080FF, 0.5);
        for (int channel = 0; channel < 3; ++channel) {
            // The last argument is the destination alpha, 1 after an opaque clear. That makes the
            // factor of code 8 zero, so the last case leaves the cleared colour as it was.
            const double value = src[channel] * Blend(c.src, src[channel], srcAlpha, dest[channel], 1) +
                                 dest[channel] * Blend(c.dest, src[channel], srcAlpha, dest[channel], 1);
            // The sum is clamped because a colour channel cannot go above 255; the tolerance of 2
            // absorbs rounding on the device.
            EXPECT_NEAR(drawn[channel], std::round(std::clamp(value, 0.0, 1.0) * 255), 2)
                << c.name << " channel " << channel;
        }
    }
    // The last case of the table is still in force, so the pair read here is 8 and 2.
    EXPECT_EQ(CallBuiltin("gpu_get_blendmode_ext").raw()->arr->rows[0].items[0].real, 8);
    CallBuiltin("gpu_set_blendmode", {1});
    EXPECT_EQ(CallBuiltin("gpu_get_blendmode").real(), 1);
}

TEST_F(GpuStateBuiltinsTest, DisabledBlendingWritesTheSourceAsItIs) {
    CallBuiltin("draw_clear", {static_cast<double>(0xC83264)});
    CallBuiltin("gpu_set_blendenable", {0});
    EXPECT_FALSE(CallBuiltin("gpu_get_blendenable").real());
    // Alpha comes out as the plain 127; with blending on it would be 191.
    EXPECT_TRUE(NearRgba(DrawSquare(0x0080FF, 0.5), {255, 128, 0, 127}));
}

TEST_F(GpuStateBuiltinsTest, AlphaTestDropsPixelsAtOrBelowTheReference) {
    CallBuiltin("gpu_set_alphatestenable", {1});
    CallBuiltin("gpu_set_alphatestref", {200});
    // The dropped square leaves the opaque black that the target starts with.
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 0.5), {0, 0, 0, 255})) << "alpha 127 fails against 200";
    CallBuiltin("gpu_set_alphatestref", {100});
    EXPECT_EQ(CallBuiltin("gpu_get_alphatestref").real(), 100);
    CallBuiltin("gpu_set_alphatestref", {300});
    EXPECT_EQ(CallBuiltin("gpu_get_alphatestref").real(), 255) << "references run from 0 to 255";
    CallBuiltin("gpu_set_alphatestref", {100});
    // 127 is above 100, so the square passes and is then blended over black as usual.
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 0.5), {0, 127, 0, 191}, 2));
}

TEST_F(GpuStateBuiltinsTest, ColourWriteMaskKeepsTheChannelsItLeavesOut) {
    // The switches stand for red, green, blue and alpha. White reaches red and blue, while green
    // keeps the 0 that was there.
    CallBuiltin("gpu_set_colourwriteenable", {1, 0, 1, 0});
    EXPECT_TRUE(NearRgba(DrawSquare(0xFFFFFF, 1), {255, 0, 255, 255}));
    Value mask = CallBuiltin("gpu_get_colorwriteenable");
    EXPECT_EQ(mask.raw()->arr->rows[0].items[1].real, 0);
}

TEST_F(GpuStateBuiltinsTest, PushAndPopRestoreTheStates) {
    // Whatever is set between the push and the pop must be undone by the pop, including lighting,
    // which is set through a draw_ function.
    CallBuiltin("gpu_push_state");
    CallBuiltin("gpu_set_fog", {1, static_cast<double>(kRed), 0, 1});
    CallBuiltin("gpu_set_blendmode", {1});
    CallBuiltin("draw_set_lighting", {1});
    EXPECT_TRUE(CallBuiltin("draw_get_lighting").real());
    CallBuiltin("gpu_pop_state");
    EXPECT_EQ(CallBuiltin("gpu_get_blendmode").real(), 0);
    EXPECT_FALSE(CallBuiltin("draw_get_lighting").real());
    EXPECT_TRUE(NearRgba(DrawSquare(kGreen, 1), {0, 255, 0, 255})) << "the fog went with the pop";
}

} // namespace
} // namespace vornak::test
