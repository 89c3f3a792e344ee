/*
 * Calls the script input functions by name and compares their answers after window messages have
 * been injected. The tests queue messages with press, release, mouse and typeText, then call
 * step(), which pumps them and hands the result to the state that the held, pressed and released
 * checks read. There are thus two sides: the window side, filled by pumping, and the step side,
 * which changes with a step or a clear. Several tests look between the two, for example by pumping
 * without a step, or by clearing and then stepping to see whether anything comes back.
 */
#include "engine/input/input_builtins.h"

#include <gmock/gmock.h>

#include "tests/engine/app/app_builtin_fixture.h"

namespace vornak {
namespace {

// The "any" code differs between the two families: 1 for keys but -1 for buttons, while 0 means
// "none" in both. The constants are doubles because script arguments are passed as numbers.
constexpr double kNoKey = 0, kAnyKey = 1, kAnyButton = -1, kNoButton = 0;

class InputBuiltins : public AppBuiltinTest {
  protected:
    InputBuiltins() : AppBuiltinTest(Builtins_RegisterInput) {}

    // The window is created after the base set-up, and the tests inject their messages into it.
    void SetUp() override {
        AppBuiltinTest::SetUp();
        createWindow();
    }

    /// The held, pressed and released checks of one key or button.
    struct KeyAnswers {
        // The checks answer 1 or 0 as script numbers, so the rows can be compared exactly.
        double held, pressed, released;
    };
    // Static, like Buttons, so that it converts to the plain function pointer that Expect takes.
    static KeyAnswers Keys(double code) {
        return {Real1("keyboard_check", code), Real1("keyboard_check_pressed", code),
                Real1("keyboard_check_released", code)};
    }
    struct Row {
        double code;
        KeyAnswers answers;
    };
    /// The three checks (`Keys` or `Buttons`) of each row's code against the row's answers.
    static void Expect(KeyAnswers (*checks)(double), const char* when, std::initializer_list<Row> rows) {
        // All rows share the same three source lines, so the failure text carries the moment and
        // the code to tell them apart. The checks are not fatal, and the remaining rows still run.
        for (const Row& row : rows) {
            const KeyAnswers got = checks(row.code);
            EXPECT_EQ(got.held, row.answers.held) << when << ", code " << row.code;
            EXPECT_EQ(got.pressed, row.answers.pressed) << when << ", code " << row.code;
            EXPECT_EQ(got.released, row.answers.released) << when << ", code " << row.code;
        }
    }
    static KeyAnswers Buttons(double button) {
        return {Real1("mouse_check_button", button), Real1("mouse_check_button_pressed", button),
                Real1("mouse_check_button_released", button)};
    }
};

// The no-key code answers the opposite of the any-key code in each of the three checks. After the
// tap any key gives 0, 1, 1 and no key gives 1, 0, 0. Codes 256 and -1 name no key and answer 0
// throughout.
TEST_F(InputBuiltins, KeyChecksFollowTheStepAndTheNoKeyAndAnyKeyRules) {
    // A tap between steps: pressed and released, never held.
    press('A');
    release('A');
    // Both messages fall into one step, so both edges are set while the held state is already back
    // to 0.
    step();
    Expect(Keys, "tap",
           {{'A', {0, 1, 1}},
            {kNoKey, {1, 0, 0}},
            {kAnyKey, {0, 1, 1}},
            {'B', {0, 0, 0}},
            {256, {0, 0, 0}},
            {-1, {0, 0, 0}}});
    // Held over two steps: pressed only on the first.
    press('A');
    step();
    Expect(Keys, "first held step", {{'A', {1, 1, 0}}, {kAnyKey, {1, 1, 0}}});
    // No new message arrives here: the held state carries over, the press edge is dropped, and "no
    // key pressed" turns to 1 again.
    step();
    Expect(Keys, "held", {{'A', {1, 0, 0}}, {kNoKey, {0, 1, 1}}, {kAnyKey, {1, 0, 0}}});
}

TEST_F(InputBuiltins, ButtonChecksFollowTheStepAndTheAnyAndNoneRules) {
    // A click between steps: released, not pressed (the release clears the press).
    mouse(WindowMessageType::ButtonDown, kMouseRight);
    mouse(WindowMessageType::ButtonUp, kMouseRight);
    step();
    // Button 0 mirrors button -1 in the same way: any gives 0, 0, 1, so none gives 1, 1, 0.
    Expect(Buttons, "click", {{kMouseRight, {0, 0, 1}}, {kAnyButton, {0, 0, 1}}, {kNoButton, {1, 1, 0}}});

    mouse(WindowMessageType::ButtonDown, kMouseMiddle);
    step();
    // The left button stays 0 while the middle one is down. The codes 4 and -2 must not be taken
    // for "any", although a button is held.
    Expect(Buttons, "press",
           {{kMouseMiddle, {1, 1, 0}},
            {kAnyButton, {1, 1, 0}},
            {kNoButton, {0, 0, 1}},
            {kMouseLeft, {0, 0, 0}},
            {4, {0, 0, 0}},
            {-2, {0, 0, 0}}});
    step();
    Expect(Buttons, "held", {{kMouseMiddle, {1, 0, 0}}});
}

TEST_F(InputBuiltins, ClearsPumpWaitingMessagesFirst) {
    // io_clear: a key and a button still waiting in the queue are gone after it.
    press('K');
    mouse(WindowMessageType::ButtonDown, kMouseLeft);
    typeText(U"hi");
    // The messages have not been pumped yet. If the call reset just the current state, the next
    // step would still deliver them.
    Call("io_clear");
    step();
    EXPECT_EQ(Keys('K').held, 0);
    EXPECT_EQ(Buttons(kMouseLeft).held, 0);
    EXPECT_EQ(IO_GetKeyboardString(), "");

    // keyboard_clear: only that key.
    press('X');
    press('Y');
    // The clear pumps Y along with X, but Y's press edge has to survive until the step.
    Call("keyboard_clear", {double('X')});
    step();
    EXPECT_EQ(Keys('X').held, 0);
    EXPECT_EQ(Keys('X').pressed, 0);
    EXPECT_EQ(Keys('Y').pressed, 1);
}

TEST_F(InputBuiltins, MouseClearOfMinusOneClearsAllThreeButtons) {
    for (const double button : {double(kMouseLeft), double(kMouseRight), double(kMouseMiddle)}) {
        mouse(WindowMessageType::ButtonDown, static_cast<int32_t>(button));
    }
    step();
    // The clear shows in the step side at once, without another step, and leaves the left button
    // held.
    Call("mouse_clear", {double(kMouseRight)});
    EXPECT_EQ(Buttons(kMouseRight).held, 0);
    EXPECT_EQ(Buttons(kMouseLeft).held, 1);
    Call("mouse_clear", {kAnyButton});
    EXPECT_EQ(Buttons(kAnyButton).held, 0);
    EXPECT_EQ(Buttons(kAnyButton).pressed, 0);
    // A step takes the window side over again, so a button still held there would reappear now.
    step();
    EXPECT_EQ(Buttons(kNoButton).held, 1) << "the window side was cleared too";
}

TEST_F(InputBuiltins, KeyMapRedirectsKeyMessages) {
    // The map is applied when a key message arrives, so pressing A makes B held and leaves A
    // untouched. Codes outside the key range, here 300 and -4, map to themselves.
    Call("keyboard_set_map", {double('A'), double('B')});
    EXPECT_EQ(Real1("keyboard_get_map", 'A'), 'B');
    EXPECT_EQ(Real1("keyboard_get_map", 300), 300);
    EXPECT_EQ(Real1("keyboard_get_map", -4), -4);
    press('A');
    step();
    EXPECT_EQ(Keys('B').held, 1);
    EXPECT_EQ(Keys('A').held, 0);
    Call("keyboard_unset_map");
    EXPECT_EQ(Real1("keyboard_get_map", 'A'), 'A');
}

TEST_F(InputBuiltins, WheelLastsOneStep) {
    WindowMessage wheel = Message(WindowMessageType::Wheel);
    // A negative delta counts as down, and the up check must stay 0.
    wheel.wheelDelta = -120;
    window->Inject(wheel);
    step();
    EXPECT_EQ(Real("mouse_wheel_down"), 1);
    EXPECT_EQ(Real("mouse_wheel_up"), 0);
    // The wheel sends no release message, so the step itself has to drop the flag.
    step();
    EXPECT_EQ(Real("mouse_wheel_down"), 0);
}

TEST_F(InputBuiltins, DirectCheckSeesPumpedKeysBeforeTheStep) {
    press(vk::kSpace);
    // Pumping alone updates the window side, which the direct check reads. The ordinary check
    // waits for the step.
    Window_PumpMessages();
    EXPECT_EQ(Real1("keyboard_check_direct", vk::kSpace), 1);
    EXPECT_EQ(Real1("keyboard_check", vk::kSpace), 0) << "the step side has not seen it yet";
    release(vk::kSpace);
    Window_PumpMessages();
    EXPECT_EQ(Real1("keyboard_check_direct", vk::kSpace), 0);
    EXPECT_EQ(Real1("keyboard_check_direct", 999), 0);
}

TEST_F(InputBuiltins, SentKeysArriveAsKeyMessagesAtTheNextStep) {
    Call("keyboard_key_press", {double('Q')});
    // The call has only queued a message, so nothing is held before the next step.
    EXPECT_EQ(Keys('Q').held, 0);
    step();
    EXPECT_EQ(Keys('Q').pressed, 1);
    EXPECT_EQ(Keys('Q').held, 1);
    Call("keyboard_key_release", {double('Q')});
    step();
    EXPECT_EQ(Keys('Q').released, 1);
    EXPECT_EQ(Keys('Q').held, 0);
}

// The setter taps the key, and each tap flips the toggle. It must therefore compare first: a tap
// sent while the lock is already on would turn it off.
TEST_F(InputBuiltins, NumLockIsSetByPressingTheKeyOnlyWhenItDiffers) {
    EXPECT_EQ(Real("keyboard_get_numlock"), 0);
    Call("keyboard_set_numlock", {Value::Bool(true)});
    EXPECT_EQ(Real("keyboard_get_numlock"), 1);
    // The tap consists of a press and a release, so both edges turn up in the same step.
    step();
    EXPECT_EQ(Keys(vk::kNumLock).pressed, 1);
    EXPECT_EQ(Keys(vk::kNumLock).released, 1);

    Call("keyboard_set_numlock", {Value::Bool(true)});
    step();
    EXPECT_EQ(Keys(vk::kNumLock).pressed, 0) << "already on: nothing sent";
    EXPECT_EQ(Real("keyboard_get_numlock"), 1);

    press(vk::kNumLock); // held: the toggle reads as off until the key is let go
    Window_PumpMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), 0);
}

TEST_F(InputBuiltins, AcceptedCallsDoNothingAndAnswerUndefined) {
    for (const char* name : {"keyboard_virtual_hide", "keyboard_virtual_status", "keyboard_virtual_height"})
        EXPECT_EQ(Call(name).kind(), KIND_UNDEFINED) << name;
    EXPECT_EQ(Call("keyboard_virtual_show", {1.0, 2.0, 3.0, 4.0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("browser_input_capture", {1.0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("device_mouse_dbclick_enable").kind(), KIND_UNDEFINED);
    // This function is called both without and with its argument, and either form must be
    // accepted.
    EXPECT_EQ(Call("device_mouse_dbclick_enable", {Value::Bool(true)}).kind(), KIND_UNDEFINED);
}

TEST_F(InputBuiltins, RegisteredCountsAndArgumentMessages) {
    EXPECT_EQ(RegisteredCount("keyboard_virtual_show"), 4);
    EXPECT_EQ(RegisteredCount("keyboard_set_map"), 2);
    EXPECT_EQ(RegisteredCount("io_clear"), 0);
    // The message counts arguments from 1. Matching the start alone leaves the text after it open.
    EXPECT_THAT(FatalMessage("keyboard_check", {Value::Of(KIND_UNDEFINED)}),
                ::testing::StartsWith("keyboard_check argument 1 incorrect type (undefined)"));
    // The first argument is valid here, so the message has to name the second.
    EXPECT_THAT(FatalMessage("keyboard_set_map", {1.0, Value::Of(KIND_UNDEFINED)}),
                ::testing::StartsWith("keyboard_set_map argument 2 incorrect type (undefined)"));
    EXPECT_THAT(FatalMessage("mouse_check_button", {}),
                ::testing::StartsWith("mouse_check_button argument 1 incorrect type (undefined)"))
        << "a missing argument is read as undefined";
}

} // namespace
} // namespace vornak
