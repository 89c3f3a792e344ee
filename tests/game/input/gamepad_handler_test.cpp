/*
 * Checks the handler's table of pad rows, the binding of a pad to the player, and the switch
 * between keyboard (input type 0) and pad (input type 1). Tests plug pads, feed them input for a
 * step, then read the table, the input type and the activation messages in the log. The log keeps
 * growing during a test, so the number of messages shows how often a switch happened. A row number
 * and the pad number stored in that row are separate things and can differ.
 */
#include <string>
#include <vector>

#include "tests/game/input/input_test.h"

namespace vornak::game::testing {
namespace {

using GamepadHandlerTest = InputTest;

TEST_F(GamepadHandlerTest, BootMakesOneHandlerWithEveryRowFreeAndTheKeyboardActive) {
    EXPECT_EQ(InstanceCount(obj::obj_gamepad_handler), 1);
    EXPECT_EQ(GetVariable(obj::obj_gamepad_handler, var::gp_max_amount).real(), 10);
    EXPECT_EQ(GetVariable(obj::obj_gamepad_handler, var::max_players).real(), 1);
    for (int32_t row = 0; row < kGamepadRows; ++row) {
        EXPECT_EQ(PadCell(row, kPadIndex).real(), -1) << row;
        EXPECT_EQ(PadCell(row, kPadUser).text(), "") << row;
        EXPECT_EQ(PadCell(row, kPadPlayer).real(), -1) << row;
        EXPECT_EQ(PadCell(row, kPadVibrationFade).real(), 0.25) << row;
        EXPECT_EQ(Element(GetVariable(obj::obj_gamepad_handler, var::gp_players), row).real(), -1) << row;
    }
    EXPECT_EQ(InputType(), 0);
    Step(3);
    EXPECT_EQ(InputType(), 0) << "no pad: nothing switches";
    EXPECT_TRUE(LogStartingWith("Gamepad").empty());
}

TEST_F(GamepadHandlerTest, UsingTheStickOrConfirmOrBackSwitchesToThePad) {
    struct Case {
        double x, y;
        double button;
        bool used;
    };
    // A button of 0 means that none is pressed. A deflection of 0.3 on both axes switches although
    // 0.25 on both does not, so the stick activates the pad well before the half way point that
    // the direction scripts ask for.
    const Case cases[] = {
        {0.3, 0.3, 0, true},
        {0.25, 0.25, 0, false},
        {-0.6, 0, 0, true},
        {0, 0, input::kFace1, true},
        {0, 0, input::kFace2, true},
        {0, 0, input::kTriggerR, false},
        {0, 0, input::kPadDown, false},
        {0, 0, input::kFace3, false},
    };
    Plug({0});
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.x) + ", " + std::to_string(test.y) + ", " +
                     std::to_string(static_cast<int32_t>(test.button)));
        // Messages of earlier cases are still in the log, so only the growth since this point
        // tells whether the case activated the pad.
        const size_t before = LogStartingWith("Gamepad activated: ").size();
        PadAxis(0, input::kLeftStickX, test.x);
        PadAxis(0, input::kLeftStickY, test.y);
        if (test.button != 0) PadButton(0, test.button, 1);
        Step();
        EXPECT_EQ(InputType(), test.used ? 1 : 0);
        EXPECT_EQ(LogStartingWith("Gamepad activated: ").size(), before + (test.used ? 1 : 0));
        // The next case starts with the pad at rest and the keyboard active.
        UnplugPad(0);
        // W is a play key, so this step returns the input type to 0 after a case that switched.
        // The step inside Plug then passes with W released, leaving no key to compete with the
        // next case's pad input.
        KeyDown(input::kKeyW);
        Step();
        KeyUp(input::kKeyW);
        Plug({0});
    }
}

TEST_F(GamepadHandlerTest, TheKeyboardTakesOverOnlyByItsPlayKeys) {
    Plug({0});
    PadButton(0, input::kFace1, 1);
    Step();
    ASSERT_EQ(InputType(), 1);
    EXPECT_TRUE(Logged("Gamepad activated: 0"));
    PadButton(0, input::kFace1, 0);
    Step(2);
    EXPECT_EQ(LogStartingWith("Gamepad activated: ").size(), 1u) << "the player's own pad in pad mode";
    KeyDown(input::kKeyUp); // the up arrow is no play key
    Step();
    KeyUp(input::kKeyUp);
    EXPECT_EQ(InputType(), 1);
    KeyDown(input::kKeyW);
    Step();
    KeyUp(input::kKeyW);
    EXPECT_EQ(InputType(), 0);
}

TEST_F(GamepadHandlerTest, ASecondPadTakesOverThePlayer) {
    Plug({0, 1});
    EXPECT_EQ(PlayerPadNow(), 0);
    // Pad 0 was plugged first and is the player's, so confirming on pad 1 has to change the
    // binding as well as the input type.
    PadButton(1, input::kFace1, 1);
    Step();
    EXPECT_EQ(PlayerPadNow(), 1);
    EXPECT_EQ(InputType(), 1);
    EXPECT_EQ(LogStartingWith("Gamepad activated: "), std::vector<std::string>{"Gamepad activated: 1"});
}

TEST_F(GamepadHandlerTest, APadUsedWhileSpaceIsHeldLogsEveryStepAndEndsOnTheKeyboard) {
    Plug({0});
    // With both inputs held, each step activates the pad and then hands control back to the
    // keyboard. The pad therefore counts as newly used in the second step too, giving two messages
    // where pad mode alone would give one.
    PadAxis(0, input::kLeftStickX, 1);
    KeyDown(input::kKeySpace);
    Step(2);
    KeyUp(input::kKeySpace);
    EXPECT_EQ(InputType(), 0);
    EXPECT_EQ(PlayerPadNow(), 0);
    EXPECT_EQ(LogStartingWith("Gamepad activated: ").size(), 2u);
}

TEST_F(GamepadHandlerTest, FetchAndBindingUseTheRowsPad) {
    EXPECT_EQ(Script(scr_gamepad_fetch).real(), -1);
    EXPECT_EQ(Script(scr_gamepad_set_player, -1, 0).real(), 0);
    Plug({1, 0});
    // The result is a row, not a pad: row 0 holds pad 1 because that one was plugged first. Being
    // the player's pad since its discovery does not mark the row as taken; the explicit binding
    // below does.
    EXPECT_EQ(Script(scr_gamepad_fetch).real(), 0);
    EXPECT_EQ(Script(scr_gamepad_set_player, 0, 0).real(), 1);
    EXPECT_EQ(PlayerPadNow(), 1) << "row 0 holds pad 1";
    EXPECT_EQ(PadCell(0, kPadTaken).real(), 1);
    EXPECT_EQ(PadCell(0, kPadPlayer).real(), 0);
    EXPECT_EQ(Script(scr_gamepad_fetch).real(), 1) << "row 0 is taken";

    // Releasing clears both sides of the binding, the player's entry and the row's taken and
    // player cells, but keeps the pad number.
    Script(scr_gamepad_reset_player, 0);
    EXPECT_EQ(PlayerPadNow(), -1);
    EXPECT_EQ(PadCell(0, kPadIndex).real(), 1) << "the pad stays in its row";
    EXPECT_EQ(PadCell(0, kPadTaken).real(), 0);
    EXPECT_EQ(PadCell(0, kPadPlayer).real(), -1);
    Script(scr_gamepad_reset_player, 1); // bound to no player
    EXPECT_EQ(PlayerPadNow(), -1);
}

} // namespace
} // namespace vornak::game::testing
