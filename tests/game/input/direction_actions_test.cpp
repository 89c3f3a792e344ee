/*
 * Checks how the direction scripts turn the keys and the left stick into one angle, and how far
 * the stick must move before it counts. Each test sets raw inputs, lets a step pass so the game
 * sees them, then calls the script directly and compares its number. All of them rely on pad 0,
 * which the fixture plugs and which becomes the first player's pad.
 */
#include <string>
#include <vector>

#include "tests/game/input/input_test.h"

namespace vornak::game::testing {
namespace {

class DirectionActionsTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        Plug({0});
    }
};

struct DirectionCase {
    std::vector<double> keys;
    double stickX, stickY;
    double direction;
};

TEST_F(DirectionActionsTest, KeysAndTheStickCombineByTheRuleOrder) {
    // Angles are degrees counterclockwise from 0 at the right, and -1 means no direction. Opposed
    // inputs do not cancel: A with D gives 180, and W with the stick at 0.6 down gives 270. A
    // third key can turn the outcome, as W, S and A give 135 and not 225.
    const DirectionCase cases[] = {
        {{}, 0, 0, -1},
        {{input::kKeyW}, 0, 0, 90},
        {{input::kKeyD}, 0, 0, 0},
        {{input::kKeyS, input::kKeyD}, 0, 0, 315},
        {{input::kKeyW, input::kKeyA}, 0, 0, 135},
        {{input::kKeyUp}, 0, 0, 90},
        {{input::kKeyDown, input::kKeyLeft}, 0, 0, 225},
        {{input::kKeyW}, 0, 0.6, 270},
        {{input::kKeyA, input::kKeyD}, 0, 0, 180},
        {{input::kKeyW, input::kKeyD, input::kKeyS}, 0, 0, 315},
        {{input::kKeyW, input::kKeyD, input::kKeyA}, 0, 0, 135},
        {{input::kKeyW, input::kKeyS, input::kKeyA}, 0, 0, 135},
        {{input::kKeyD, input::kKeyS, input::kKeyA}, 0, 0, 225},
        {{input::kKeyW, input::kKeyD, input::kKeyS, input::kKeyA}, 0, 0, 135},
        {{input::kKeyW}, 0.6, 0, 45},
        {{}, -0.7, 0.7, 225},
        {{}, 0, -0.5, -1},
        {{}, 0, -0.51, 90},
    };
    for (const DirectionCase& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.keys) + " stick " + std::to_string(test.stickX) + ", " +
                     std::to_string(test.stickY));
        for (const double key : test.keys) {
            KeyDown(key);
        }
        // Both axes are written in every case, zeros included, so no deflection carries over from
        // the case before.
        PadAxis(0, input::kLeftStickX, test.stickX);
        PadAxis(0, input::kLeftStickY, test.stickY);
        Step();
        EXPECT_EQ(Script(scr_input_direction, 0).real(), test.direction);
        for (const double key : test.keys) {
            KeyUp(key);
        }
    }
}

TEST_F(DirectionActionsTest, TheStickCountsOnlyStrictlyBeyondHalfWay) {
    struct Case {
        ScriptFn script;
        double axis;
        double value;
        double expected;
    };
    const Case cases[] = {
        {scr_up, input::kLeftStickY, -0.5, 0},    {scr_up, input::kLeftStickY, -0.51, 1},
        {scr_down, input::kLeftStickY, 0.5, 0},   {scr_down, input::kLeftStickY, 0.6, 1},
        {scr_left, input::kLeftStickX, -0.5, 0},  {scr_left, input::kLeftStickX, -0.6, 1},
        {scr_right, input::kLeftStickX, 0.5, 0},  {scr_right, input::kLeftStickX, 0.51, 1},
        {scr_right, input::kLeftStickX, -0.9, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int32_t>(test.axis)) + " " + std::to_string(test.value));
        PadAxis(0, test.axis, test.value);
        Step();
        EXPECT_EQ(Script(test.script, 0).real(), test.expected);
        // The axis is still deflected here, so in the cases past half way the 0 comes from the pad
        // number -1 alone.
        EXPECT_EQ(Script(test.script, -1).real(), 0) << "no pad";
        PadAxis(0, test.axis, 0);
    }
}

TEST_F(DirectionActionsTest, APlayerWithoutAPadMovesByTheKeysAlone) {
    PadAxis(0, input::kLeftStickX, 1);
    KeyDown(input::kKeyS);
    Step();
    ASSERT_EQ(Script(scr_input_direction, 0).real(), 315);
    // Only the binding is removed; the pad stays plugged with its stick fully right. No step runs
    // before the next call, so the script has to look up the pad when called: right and down (315)
    // becomes down (270).
    SetVariable(obj::obj_gamepad_handler, var::gp_players, -1, 0);
    EXPECT_EQ(Script(scr_input_direction, 0).real(), 270);
    KeyUp(input::kKeyS);
}

} // namespace
} // namespace vornak::game::testing
