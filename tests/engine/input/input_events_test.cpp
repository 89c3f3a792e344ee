/*
 * Feeds hand-made input states to the keyboard, mouse and joystick event passes and compares the
 * raised events with an expected trace. Each test declares an object with its handlers, loads it,
 * usually spawns instances and then runs one or more passes. A trace entry reads instance, event
 * type and subtype, so "1:5.65" is the keyboard event for key 65 on instance 1. The order of
 * entries is part of what is tested.
 */
#include "engine/input/input_events.h"

#include <gtest/gtest.h>

#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

class InputEventsTest : public test::EventTest {
  protected:
    // The 10 by 10 sprite gives instances an area for the mouse: one at (0, 0) covers the point
    // (5, 5), one at (50, 50) does not. Joystick use is remembered outside the fixture, so it is
    // reset for each test.
    InputEventsTest() {
        m_sprites.Add(1, 10, 10);
        Input_ResetJoystickUse();
    }

    /// One step of keyboard events with `key` in the given state.
    std::string KeyStep(std::int32_t key, bool held, bool pressed, bool released) {
        // Every call starts from an empty state, so the caller spells out the edges itself. With a
        // single key in play, the any-key flags equal that key's flags.
        InputEventState input;
        input.keyHeld[key] = held;
        input.keyPressed[key] = pressed;
        input.keyReleased[key] = released;
        input.anyKeyHeld = held;
        input.anyKeyPressed = pressed;
        input.anyKeyReleased = released;
        ClearTrace();
        Input_DoKeyboardEvents(input);
        return Trace();
    }

    // The state belongs to the caller, who can change a few fields between passes. Clearing the
    // trace first limits the result to this pass.
    std::string MouseStep(const InputEventState& input) {
        ClearTrace();
        Input_DoMouseEvents(input);
        return Trace();
    }
};

TEST_F(InputEventsTest, AKeyHeldForThreeStepsPressesOnceAndReleasesOnce) {
    Object(0, -1,
           {{EV_KEYBOARD, On(EV_KEYBOARD, 65)},
            {EV_KEYPRESS, On(EV_KEYPRESS, 65)},
            {EV_KEYRELEASE, On(EV_KEYRELEASE, 65)},
            {EV_KEYBOARD, On(EV_KEYBOARD, 0)},
            {EV_KEYBOARD, On(EV_KEYBOARD, 1)},
            {EV_KEYPRESS, On(EV_KEYPRESS, 1)}});
    Load();
    Spawn(0);
    // A braced list is evaluated from left to right, so these calls run as five consecutive steps.
    const std::vector<std::string> steps{KeyStep(65, true, true, false), KeyStep(65, true, false, false),
                                         KeyStep(65, true, false, false), KeyStep(65, false, false, true),
                                         KeyStep(65, false, false, false)};
    // In the release step no key is held any more, so 10.65 is followed by the no-key event 5.0,
    // which then repeats while nothing is held.
    EXPECT_EQ(steps, (std::vector<std::string>{"1:5.65 1:9.65 1:5.1 1:9.1", "1:5.65 1:5.1", "1:5.65 1:5.1",
                                               "1:10.65 1:5.0", "1:5.0"}));
}

TEST_F(InputEventsTest, KeyCodesAboveTheListedRangeReachNobody) {
    Object(0, -1, {{EV_KEYBOARD, On(EV_KEYBOARD, 200)}, {EV_KEYBOARD, On(EV_KEYBOARD, 1)}});
    Load();
    Spawn(0);
    // The handler for key 200 is never called, but the any-key flags are set and still raise 5.1.
    EXPECT_EQ(KeyStep(200, true, true, false), "1:5.1");
}

TEST_F(InputEventsTest, ButtonEventsGoToInstancesUnderTheMouseAndGlobalOnesToAll) {
    Object(0, -1,
           {{EV_MOUSE, On(EV_MOUSE, 0)},
            {EV_MOUSE, On(EV_MOUSE, EV_NO_BUTTON)},
            {EV_MOUSE, On(EV_MOUSE, 50)},
            {EV_MOUSE, On(EV_MOUSE, EV_GLOBAL_PRESS)},
            {EV_MOUSE, On(EV_MOUSE, 4)},
            {EV_MOUSE, On(EV_MOUSE, 7)},
            {EV_MOUSE, On(EV_MOUSE, EV_GLOBAL_RELEASE)},
            {EV_MOUSE, On(EV_MOUSE, EV_MOUSE_WHEEL_DOWN)}},
           1);
    Load();
    Spawn(0, 0, 0);   // under the mouse at (5, 5)
    Spawn(0, 50, 50); // far away
    InputEventState input;
    input.mouseX = input.mouseY = 5;
    // With no button down, the no-button event goes to the instance under the mouse alone.
    EXPECT_EQ(MouseStep(input), "1:6.3");
    input.mouseHeld[1] = true;
    input.mousePressed[1] = input.mousePressed[2] = true;
    input.wheelDown = true;
    // Button 2 has no press handler of its own, yet its press counts for the global one: 6.12
    // reaches both instances twice, once for each pressed button.
    EXPECT_EQ(MouseStep(input), "1:6.0 1:6.50 2:6.50 1:6.4 1:6.12 2:6.12 1:6.12 2:6.12 1:6.61 2:6.61");
    input = InputEventState{};
    input.mouseX = input.mouseY = 5;
    input.mouseReleased[1] = true;
    input.versionTwo = true;
    EXPECT_EQ(MouseStep(input), "1:6.3 1:6.7 1:6.13 2:6.13");
    // The release is still set in the state, so the hidden window is what silences the pass.
    input.windowVisible = false;
    EXPECT_EQ(MouseStep(input), "");
}

TEST_F(InputEventsTest, VersionTwoRunsTheHeldBlockAfterThePressedBlock) {
    Object(0, -1, {{EV_MOUSE, On(EV_MOUSE, 0)}, {EV_MOUSE, On(EV_MOUSE, 4)}}, 1);
    Load();
    Spawn(0, 0, 0);
    InputEventState input;
    input.mouseX = input.mouseY = 5;
    // The held flag stays false. A press alone is enough to raise the held event 6.0 as well.
    input.mousePressed[1] = true;
    EXPECT_EQ(MouseStep(input), "1:6.0 1:6.4");
    input.versionTwo = true;
    EXPECT_EQ(MouseStep(input), "1:6.4 1:6.0");
}

TEST_F(InputEventsTest, EnterAndLeaveFollowTheMouseOverState) {
    Object(0, -1, {{EV_MOUSE, On(EV_MOUSE, EV_MOUSE_ENTER)}, {EV_MOUSE, On(EV_MOUSE, EV_MOUSE_LEAVE)}}, 1);
    Load();
    InputEventState input;
    input.mouseX = input.mouseY = 5;
    Spawn(0, 0, 0);   // created under the resting mouse
    Spawn(0, 50, 50); // created far from it: never a leave
    std::vector<std::string> steps;
    // Each position but the last is given twice, to show that resting raises nothing new.
    for (std::int32_t at : {5, 5, 55, 55, 5}) {
        input.mouseX = input.mouseY = at;
        steps.push_back(MouseStep(input));
    }
    // In the third pass the mouse goes from instance 1 to instance 2. Enter events come before
    // leave events, so 2:6.10 precedes 1:6.11 although instance 1 is older.
    EXPECT_EQ(steps, (std::vector<std::string>{"1:6.10", "", "2:6.10 1:6.11", "", "1:6.10 2:6.11"}));
}

// A scripted joystick source: device 0 returns a fixed reading, other devices report failure, and
// detections are counted.
class Sticks : public JoystickSource {
  public:
    void Redetect() override {
        ++detections;
        Flags() |= 0x2;
    }
    bool Poll(std::int32_t device, JoystickPoll* poll) override {
        if (device != 0) return false;
        *poll = reading;
        return true;
    }
    JoystickPoll reading;
    int detections = 0;
};

TEST_F(InputEventsTest, JoystickAxesAndButtonsRaiseTheirMouseSubtypes) {
    Object(0, -1,
           {{EV_MOUSE, On(EV_MOUSE, EV_JOYSTICK1_LEFT)},
            {EV_MOUSE, On(EV_MOUSE, EV_JOYSTICK1_LEFT + 3)},
            {EV_MOUSE, On(EV_MOUSE, EV_JOYSTICK1_BUTTON1)},
            {EV_MOUSE, On(EV_MOUSE, EV_JOYSTICK1_BUTTON1 + 2)}});
    Load();
    Spawn(0);
    Sticks sticks;
    // The first axis at 0 raises 6.16 and the second at 50000 raises 6.19. Bits 0 and 2 of the
    // button mask raise 6.21 and 6.23.
    sticks.reading = {0, 50000, 0b101};
    Input_DoJoystickEvents(sticks);
    EXPECT_EQ(Trace(), ""); // nothing detected yet
    // The flag makes the next pass detect first and then poll, so the events appear in that same
    // call.
    sticks.Flags() |= kJoystickRedetect;
    Input_DoJoystickEvents(sticks);
    EXPECT_EQ(sticks.detections, 1);
    EXPECT_EQ(Trace(), "1:6.16 1:6.19 1:6.21 1:6.23");
}

TEST_F(InputEventsTest, WithoutJoystickHandlersTheDevicesAreNeverAsked) {
    Object(0, -1, {{EV_MOUSE, On(EV_MOUSE, 0)}});
    Load();
    Sticks sticks;
    // The flag asks for a detection, so only the lack of a joystick handler can keep the count at
    // 0.
    sticks.Flags() = kJoystickRedetect;
    Input_DoJoystickEvents(sticks);
    EXPECT_EQ(sticks.detections, 0);
}

} // namespace
} // namespace vornak
