/*
 * Exercises scr_callback_execute on callbacks, which are arrays with a script number first and the
 * arguments after it. Calling scr_array_create makes the arguments visible, since it returns them
 * as an array. Refusals are told apart by result and log: 0 for too many arguments, -1 when there
 * is no script to call.
 */
#include "tests/game/animation/animation_test_support.h"

namespace vornak::game::testing {
namespace {

class FrameCallbacks : public AnimationTest {
  protected:
    /// A callback of the script that returns its own arguments as an array.
    static Value Echo(int32_t count) {
        // Assembled without scr_callback, so the argument count is free. Echo(2) holds the script
        // number, 10 and 20; Echo(0) just the script number.
        std::vector<Value> elements{Value(ScriptNumber("scr_array_create"))};
        for (int32_t i = 1; i <= count; ++i)
            elements.emplace_back(i * 10);
        Value callback = CallBuiltin(builtin::array_create, 0);
        for (size_t i = 0; i < elements.size(); ++i)
            callback.set(static_cast<int32_t>(i), elements[i]);
        return callback;
    }
};

TEST_F(FrameCallbacks, ACallbackPassesItsArgumentsInOrder) {
    // No arguments and ten are the two ends of the accepted range; the next test shows eleven
    // refused.
    for (int32_t count : {0, 1, 10}) {
        const Value echoed = Script(scr_callback_execute, Echo(count));
        std::vector<double> expected;
        for (int32_t i = 1; i <= count; ++i)
            expected.push_back(i * 10);
        EXPECT_EQ(Numbers(echoed), expected) << count;
    }
    EXPECT_TRUE(LogStartingWith("log_callback_execute").empty());
}

TEST_F(FrameCallbacks, ElevenArgumentsAreRefusedWithoutACall) {
    // A call would have returned an array, so the plain 0 shows that the script did not run.
    EXPECT_EQ(Script(scr_callback_execute, Echo(11)).real(), 0);
    EXPECT_EQ(LogStartingWith("log_callback_execute").size(), 1u);
    EXPECT_TRUE(Logged("log_callback_execute: Wrong number of arguments!"));
}

TEST_F(FrameCallbacks, ScrCallbackMakesTheScriptAndItsArguments) {
    const Value callback = Script(scr_callback, ScriptNumber("scr_array_create"), 5, "text");
    ASSERT_EQ(Length(callback), 3);
    EXPECT_EQ(callback.at(2).text(), "text");
    const Value echoed = Script(scr_callback_execute, callback);
    EXPECT_EQ(echoed.at(0).real(), 5);
    EXPECT_EQ(echoed.at(1).text(), "text");
    EXPECT_EQ(Length(Script(scr_callback_execute, Script(scr_callback, ScriptNumber("scr_array_create")))),
              0);
}

TEST_F(FrameCallbacks, AFractionalScriptNumberIsCutToItsWholePart) {
    // The fraction 0.7 tells cutting from rounding: rounding would pick the next script, and the
    // text would not come back trimmed.
    const Value callback = Script(scr_callback, ScriptNumber("scr_string_trim") + 0.7, "  padded  ");
    EXPECT_EQ(Script(scr_callback_execute, callback).text(), "padded");
}

TEST_F(FrameCallbacks, NoCallbackAndUnknownScriptsGiveMinusOneAndOneLine) {
    struct Case {
        const char* what;
        Value callback;
    };
    const Case cases[] = {
        {"no callback", Value(-1)},
        {"a number past the script table", Script(scr_callback, 999999)},
        {"a negative number", Script(scr_callback, -5)},
    };
    // The log keeps growing across the cases, so the expected count runs 1, 2, 3, which means
    // exactly one new line per case.
    size_t lines = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Script(scr_callback_execute, c.callback).real(), -1) << c.what;
        EXPECT_EQ(LogStartingWith("log_callback_execute: invalid callback!").size(), ++lines) << c.what;
    }
}

} // namespace
} // namespace vornak::game::testing
