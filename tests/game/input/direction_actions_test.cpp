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
    std::vector<int32_t> keys;
    double stickX, stickY;
    double direction;
};

TEST_F(DirectionActionsTest, KeysAndTheStickCombineByTheRuleOrder) {
    const DirectionCase cases[] = {
        {{}, 0, 0, -1},
        {{87}, 0, 0, 90},
        {{68}, 0, 0, 0},
        {{83, 68}, 0, 0, 315},
        {{87, 65}, 0, 0, 135},
        {{38}, 0, 0, 90},
        {{40, 37}, 0, 0, 225},
        {{87}, 0, 0.6, 270},
        {{65, 68}, 0, 0, 180},
        {{87, 68, 83}, 0, 0, 315},
        {{87, 68, 65}, 0, 0, 135},
        {{87, 83, 65}, 0, 0, 135},
        {{68, 83, 65}, 0, 0, 225},
        {{87, 68, 83, 65}, 0, 0, 135},
        {{87}, 0.6, 0, 45},
        {{}, -0.7, 0.7, 225},
        {{}, 0, -0.5, -1},
        {{}, 0, -0.51, 90},
    };
    for (const DirectionCase& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.keys) + " stick " + std::to_string(test.stickX) + ", " +
                     std::to_string(test.stickY));
        for (const int32_t key : test.keys) {
            KeyDown(key);
        }
        PadAxis(0, kStickX, test.stickX);
        PadAxis(0, kStickY, test.stickY);
        Step();
        EXPECT_EQ(Script(scr_input_direction, 0).real(), test.direction);
        for (const int32_t key : test.keys) {
            KeyUp(key);
        }
    }
}

TEST_F(DirectionActionsTest, TheStickCountsOnlyStrictlyBeyondHalfWay) {
    struct Case {
        ScriptFn script;
        int32_t axis;
        double value;
        double expected;
    };
    const Case cases[] = {
        {scr_up, kStickY, -0.5, 0},   {scr_up, kStickY, -0.51, 1},   {scr_down, kStickY, 0.5, 0},
        {scr_down, kStickY, 0.6, 1},  {scr_left, kStickX, -0.5, 0},  {scr_left, kStickX, -0.6, 1},
        {scr_right, kStickX, 0.5, 0}, {scr_right, kStickX, 0.51, 1}, {scr_right, kStickX, -0.9, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.axis) + " " + std::to_string(test.value));
        PadAxis(0, test.axis, test.value);
        Step();
        EXPECT_EQ(Script(test.script, 0).real(), test.expected);
        EXPECT_EQ(Script(test.script, -1).real(), 0) << "no pad";
        PadAxis(0, test.axis, 0);
    }
}

TEST_F(DirectionActionsTest, APlayerWithoutAPadMovesByTheKeysAlone) {
    PadAxis(0, kStickX, 1);
    KeyDown(83);
    Step();
    ASSERT_EQ(Script(scr_input_direction, 0).real(), 315);
    SetVariable(obj::obj_gamepad_handler, var::gp_players, -1, 0);
    EXPECT_EQ(Script(scr_input_direction, 0).real(), 270);
    KeyUp(83);
}

} // namespace
} // namespace vornak::game::testing
