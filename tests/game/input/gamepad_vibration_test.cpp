/*
 * Checks the life of a vibration: the script stores strength, timer and fade in a pad's row, and
 * an alarm then counts the timer down, lowers the strength and drives the motors until every row
 * rests. Steps run at a delta of almost exactly 1, so the expected values can be worked out by
 * hand. A recorder captures the motor calls, while the table cells show the state left after each
 * step.
 */
#include <vector>

#include "engine/world/variables/variable_services.h"
#include "tests/game/input/input_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// Makes the operating system type read 21, the value under which the script stores a quarter of
// the requested strength.
class SwitchShell final : public ShellVariableServices {
  public:
    std::int32_t OsType() override { return 21; }
};

// Each step overshoots a delta of 1 by about 0.00002, so nine steps drift by less than 0.0002,
// well inside this tolerance.
constexpr double kNear = 1e-3;
/// The frame time whose delta is the nearest to 1 from above (1.00002): a timer counted down
/// from a whole number reaches zero on the step it should.
constexpr int64_t kDeltaOneFrame = 33334;

/// Pad 0 in use (pad prompts); the steps run at delta 1.
class GamepadVibrationTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // The handlers come first: they set the delta in each step, and the boot must be held in
        // its room for the caller made below to stay alive.
        BootHandlers();
        Plug({0});
        // Plugging a pad leaves the input type at 0, under which the script does nothing, so pad
        // mode is set by hand.
        SetGlobal(var::input_type, 1);
        m_caller = Caller();
    }
    void Vibrate(double pad, double strength, double duration, double fade) const {
        EXPECT_EQ(RunAs(m_caller, scr_gamepad_set_vibration, pad, strength, duration, fade).real(), 0);
    }
    /// The motor values sent to `pad`, each call's two motors checked equal.
    static std::vector<double> MotorsOf(const CallRecorder& recorder, double pad) {
        std::vector<double> values;
        for (const RecordedCall& call : recorder.CallsOf("gamepad_set_vibration")) {
            const std::vector<double> numbers = call.Numbers();
            EXPECT_EQ(numbers.size(), 3u);
            // A failed expectation does not end the function, so calls of another length are
            // skipped before their numbers are read.
            if (numbers.size() != 3 || numbers[0] != pad) continue;
            EXPECT_EQ(numbers[1], numbers[2]);
            values.push_back(numbers[1]);
        }
        return values;
    }
    static double Strength(int32_t row) { return PadCell(row, kPadVibration).real(); }
    static double Timer(int32_t row) { return PadCell(row, kPadVibrationTimer).real(); }
    void StepAtDeltaOne() { Step(1, kDeltaOneFrame); }

    CInstance* m_caller = nullptr;
};

TEST_F(GamepadVibrationTest, HoldsForTheTimerThenFadesUntilBelowZero) {
    CallRecorder recorder({"gamepad_set_vibration"});
    Vibrate(0, 5, 2, 0.75);
    EXPECT_EQ(Strength(0), 5);
    // The timer of 2 holds the strength for two runs, then each run takes 0.75 away. After seven
    // such runs 5 - 5.25 = -0.25 is below zero, so the stored strength becomes 0 and the timer
    // stays at -6.
    const std::vector<double> strengths{5, 5, 4.25, 3.5, 2.75, 2.0, 1.25, 0.5, 0};
    const std::vector<double> timers{1, 0, -1, -2, -3, -4, -5, -6, -6};
    for (size_t run = 0; run < strengths.size(); ++run) {
        StepAtDeltaOne();
        EXPECT_NEAR(Strength(0), strengths[run], kNear) << "alarm run " << run + 1;
        EXPECT_NEAR(Timer(0), timers[run], kNear) << "alarm run " << run + 1;
    }
    const std::vector<double> motors = MotorsOf(recorder, 0);
    // The held strength is sent once, not in both hold runs, so nine runs give eight values. The
    // last one is the unclamped -0.25, although the cell reads 0.
    const std::vector<double> expected{5, 4.25, 3.5, 2.75, 2.0, 1.25, 0.5, -0.25};
    ASSERT_EQ(motors.size(), expected.size());
    for (size_t i = 0; i < motors.size(); ++i) {
        EXPECT_NEAR(motors[i], expected[i], kNear) << i;
    }
    EXPECT_EQ(MotorsOf(recorder, 1).size(), 9u) << "each run stops the resting rows' motors";
    recorder.Clear();
    StepAtDeltaOne();
    EXPECT_TRUE(recorder.Calls().empty()) << "every row at rest: the alarm stopped";
}

TEST_F(GamepadVibrationTest, ASecondCallAddsStrengthAndRestartsTheHold) {
    Vibrate(0, 5, 2, 0.75);
    StepAtDeltaOne();
    EXPECT_NEAR(Timer(0), 1, kNear);
    Vibrate(0, 5, 2, 0.75);
    EXPECT_EQ(Strength(0), 10);
    EXPECT_EQ(Timer(0), 2);
    for (int run = 0; run < 3; ++run) {
        StepAtDeltaOne();
    }
    // The timer restarted at 2 instead of growing to 3, so three steps give two held runs and one
    // fade: 10 - 0.75 = 9.25.
    EXPECT_NEAR(Strength(0), 9.25, kNear);
}

TEST_F(GamepadVibrationTest, NothingVibratesOnTheKeyboardWithoutAPadOrPastTheRows) {
    struct Case {
        double inputType, pad;
    };
    for (const Case test : {Case{0, 0}, Case{1, -1}, Case{1, 12}, Case{1, 10}}) {
        SCOPED_TRACE(test.pad);
        SetGlobal(var::input_type, test.inputType);
        CallRecorder recorder({"gamepad_set_vibration"});
        Vibrate(test.pad, 5, 2, 0.75);
        StepAtDeltaOne();
        // A running alarm would send stop calls for resting rows, so an empty record shows that
        // the alarm was not even started.
        EXPECT_TRUE(recorder.Calls().empty());
        for (int32_t row = 0; row < kGamepadRows; ++row) {
            EXPECT_EQ(Strength(row), 0) << row;
            // Still the fade set at boot and not the 0.75 passed in, so the refused call wrote
            // nothing to the row.
            EXPECT_EQ(PadCell(row, kPadVibrationFade).real(), 0.25) << row;
        }
    }
}

TEST_F(GamepadVibrationTest, ShortHoldsStopOneStepAfterTheCall) {
    // With no hold time the first run already fades, and 0.1 - 0.75 is below zero, so the strength
    // ends at 0.
    Vibrate(0, 0.1, 0, 0.75);
    StepAtDeltaOne();
    EXPECT_EQ(Strength(0), 0);
}

TEST_F(GamepadVibrationTest, TheSwitchRumblesAQuarterAsHard) {
    SwitchShell shell;
    ShellVariableServices* previous = Variable_SetShellServices(&shell);
    Vibrate(0, 1, 2, 0.75);
    // The shell lives on this test's stack, so the previous services must be back before it is
    // destroyed. The strength is scaled and stored during the call, which is why no step is
    // needed.
    Variable_SetShellServices(previous);
    EXPECT_EQ(Strength(0), 0.25);
}

} // namespace
} // namespace vornak::game::testing
