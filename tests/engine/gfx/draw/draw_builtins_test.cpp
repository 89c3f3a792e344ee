/*
 * Calls the drawing built-ins through the function table and checks the results, the batches they
 * submit and the errors they raise. Numeric calls go through the fixture's Call helper, while the
 * error tests pass other kinds of values and trap the exit or the message. Drawing state and the
 * function table are shared, so the fixture rebuilds the table for each test.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/exit_trap.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/io/runtime_error_trap.h"

#include <string>
#include <vector>

namespace vornak::test {
namespace {

class DrawBuiltinsTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
    }
    void TearDown() override {
        Function_FreeTable();
        GfxTest::TearDown();
    }

    /// Calls a built-in by name with numeric arguments and returns its result.
    RValue Call(const char* name, std::vector<double> numbers) {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        BuiltinFunction* record = Function_Record(id);
        EXPECT_NE(record, nullptr) << name;
        // EXPECT_NE records a failure but goes on, so a null record has to be turned away here
        // before it is used.
        if (record == nullptr) return RValue_MakeEmpty(KIND_UNDEFINED);
        // The count must match exactly, so a test lists all arguments, including flags it does not
        // care about.
        EXPECT_EQ(record->argc, static_cast<int32_t>(numbers.size())) << name;
        std::vector<RValue> args;
        for (double n : numbers)
            args.push_back(RValue_MakeReal(n));
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        record->function(result, nullptr, nullptr, static_cast<int32_t>(args.size()), args.data());
        return result;
    }

    BatchRecorder m_recorder;
};

TEST_F(DrawBuiltinsTest, ColourAndAlphaRoundTrip) {
    Call("draw_set_color", {0x123456});
    Call("draw_set_alpha", {0.5});
    EXPECT_EQ(Call("draw_get_colour", {}).real, 0x123456);
    // Alpha is kept as a byte: 0.5 * 255 = 127.5 is cut to 127, so the getter returns 127/255 and
    // not 0.5.
    EXPECT_EQ(Call("draw_get_alpha", {}).real, static_cast<double>(127.0f / 255.0f));
    Call("draw_set_circle_precision", {30});
    EXPECT_EQ(Call("draw_get_circle_precision", {}).real, 28);
    // Puts the drawing state changed above back to its initial values.
    Draw_InitState();
}

TEST_F(DrawBuiltinsTest, OutlineFlagsReadAsBooleansOrAsPositiveNumbers) {
    // The flag 0.3 tells the two readings apart: it is positive, yet false as a boolean. The last
    // call passes 0.6, which asks for an outline under either reading.
    Call("draw_triangle", {0, 0, 10, 0, 0, 10, 0.3});
    Call("draw_rectangle", {0, 0, 10, 10, 0.3});
    Call("draw_roundrect_ext", {0, 0, 10, 10, 4, 4, 0.3});
    Call("draw_roundrect", {0, 0, 10, 10, 0.6});
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::LineStrip) << "draw_triangle: any positive number";
    EXPECT_EQ(b[1].kind, gpu::PrimitiveKind::TriangleFan) << "draw_rectangle: 0.3 is false";
    EXPECT_EQ(b[2].kind, gpu::PrimitiveKind::LineStrip);
    EXPECT_EQ(b[3].kind, gpu::PrimitiveKind::LineStrip);
}

TEST_F(DrawBuiltinsTest, HealthbarMidColourIsHalfwayBetweenMinAndMax) {
    // At amount 50 the bar takes the middle colour. Halfway between 0x0000FF and 0x00FF00 is 127.5
    // in both lower bytes, which comes out as 0x80. The zeros at the end switch off background and
    // border, so one batch is left.
    Call("draw_healthbar", {0, 0, 100, 10, 50, 0, 0x0000FF, 0x00FF00, 0, 0, 0});
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].sprite[0].colour, 0xFF008080u);
}

TEST_F(DrawBuiltinsTest, PrimitiveBuiltinsBuildAndSubmit) {
    Call("draw_primitive_begin", {2});
    Call("draw_vertex", {1, 2});
    // This vertex brings its own colour and alpha: 0xFF with alpha 1 becomes 0xFF0000FF.
    Call("draw_vertex_colour", {3, 4, 0xFF, 1});
    Call("draw_primitive_end", {});
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::LineList);
    EXPECT_EQ(b[0].sprite[1].colour, 0xFF0000FFu);
}

TEST_F(DrawBuiltinsTest, AForeignPointerIsAnIllegalTextureAndIsNeverRead) {
    ExitTrap trap;
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("draw_primitive_begin_texture", &id));
    uint32_t notAnEntry = 0xDEADBEEF;
    // The arguments are built by hand because Call can pass nothing but numbers.
    RValue args[2] = {RValue_MakeReal(4), RValue_MakeEmpty(KIND_PTR)};
    args[1].ptr = &notAnEntry;
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    try {
        Function_Record(id)->function(result, nullptr, nullptr, 2, args);
        // Reached if the call returns normally. The expected error ends the process, which the
        // trap turns into a ProcessExited exception.
        ADD_FAILURE() << "a foreign pointer was accepted";
    } catch (const ProcessExited& exited) {
        EXPECT_EQ(exited.code, 1);
    }
    EXPECT_THAT(std::string(SharedString_Text(Error_Last())),
                ::testing::HasSubstr("Illegal texture supplied."));
    // The last error is global, so it is cleared before another test can see it.
    Error_ResetState();
}

TEST_F(DrawBuiltinsTest, OfTwoBadArgumentsTheFirstIsReported) {
    const Value text("text");
    struct Case {
        const char* name;
        std::vector<Value> args;
        const char* message;
    };
    // Each call has two text arguments, and the message must name the earlier one. Messages count
    // from 1, so the text at index 4 of draw_healthbar is argument 5.
    const Case cases[] = {
        {"draw_line",
         {1, text, text, 4},
         "draw_line argument 2 incorrect type (string) expecting a Number (WZGF)"},
        {"draw_circle_colour",
         {1, 2, 3, text, 0, text},
         "draw_circle_colour argument 4 incorrect type (string) expecting a Number (WZGI32)"},
        // Its two end colours used to be read before the rest.
        {"draw_healthbar",
         {0, 0, 100, 10, text, 0, text, 0, 0, 0, 0},
         "draw_healthbar argument 5 incorrect type (string) expecting a Number (WZGF)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuntimeErrorOf([&] { CallBuiltin(c.name, c.args); }), c.message) << c.name;
    }
}

} // namespace
} // namespace vornak::test
