/*
 * Drives joystick polling through SDL virtual pads, from a raw axis or button write to the
 * position and button mask that a joystick poll reports. A step polls the gamepads and then runs a
 * detection if the joystick flags ask for one, so a test has to step after changing a pad and
 * before reading the result. The flags that a step returns hold one bit per joystick present,
 * starting at bit 1.
 */
#include "engine/input/gamepad_joysticks.h"

#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "tests/platform/gamepad/virtual_pad.h"

namespace vornak {
namespace {

/// The joysticks of the joystick pass over SDL virtual pads; each `Step` is one per-step poll.
class GamepadJoysticksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformResult<std::unique_ptr<PlatformGamepads>> made = PlatformGamepads_Make(GamepadBackend::Sdl2);
        ASSERT_TRUE(made.Ok()) << made.Message();
        Gamepad_Init(std::move(made).Value(), false);
    }
    void TearDown() override { Gamepad_Shutdown(); }

    /// The gamepad poll, then what the joystick pass does first: the flags, with a detection
    /// when they ask for one.
    std::uint32_t Step() {
        Gamepad_Poll(true);
        // Held by reference, so clearing the request changes the stored flags and the next step
        // doesn't detect again. The value returned also includes whatever the detection changes in
        // them.
        std::uint32_t& flags = m_joysticks.Flags();
        if ((flags & kJoystickRedetect) != 0) {
            flags &= ~kJoystickRedetect;
            m_joysticks.Redetect();
        }
        return flags;
    }

    // Constructed before SetUp makes the SDL backend and destroyed after TearDown has shut the
    // gamepads down. Declared first, it also outlives m_joysticks.
    test::SdlJoystickScope m_sdl;
    GamepadJoysticks m_joysticks;
};

TEST_F(GamepadJoysticksTest, TheFirstPadsLeftStickAndButtonsAreJoystickOne) {
    test::VirtualPad pad({.standardLayout = true, .axes = SDL_CONTROLLER_AXIS_MAX, .buttons = 15, .hats = 0});
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Step(), 0x2u) << "joystick 1 only";

    JoystickPoll poll;
    ASSERT_TRUE(m_joysticks.Poll(0, &poll));
    EXPECT_LT(poll.x, 20000u) << "pushed left";
    EXPECT_GT(poll.y, 44000u) << "pushed down";
    // Joystick button n is bit n - 1, so bits 0, 3 and 7 give 1 + 8 + 128 = 137.
    EXPECT_EQ(poll.buttons, 0b10001001u) << "buttons 1 (A), 4 (Y) and 8 (start)";
    EXPECT_FALSE(m_joysticks.Poll(1, &poll));

    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    for (int b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START})
        pad.button(b, false);
    Step();
    ASSERT_TRUE(m_joysticks.Poll(0, &poll));
    EXPECT_GT(poll.x, 20000u);
    EXPECT_LT(poll.x, 44000u) << "centred";
    EXPECT_EQ(poll.buttons, 0u);
}

TEST_F(GamepadJoysticksTest, PadsArrivingAndLeavingAreFoundAgain) {
    EXPECT_EQ(Step(), 0u) << "no pads";
    test::VirtualPad first(
        {.standardLayout = true, .axes = SDL_CONTROLLER_AXIS_MAX, .buttons = 15, .hats = 0});
    EXPECT_EQ(Step(), 0x2u);
    {
        // Lives only in this block, so its destruction is what takes the joystick 2 bit away again
        // in the step that follows.
        test::VirtualPad second({});
        EXPECT_EQ(Step(), 0x6u) << "a raw pad is joystick 2";
        JoystickPoll poll;
        second.button(2, true);
        Step();
        ASSERT_TRUE(m_joysticks.Poll(1, &poll));
        EXPECT_EQ(poll.buttons, 0b100u) << "raw button 3 is joystick button 3";
    }
    EXPECT_EQ(Step(), 0x2u) << "the raw pad left";
    first.unplug();
    EXPECT_EQ(Step(), 0u);
    JoystickPoll poll;
    EXPECT_FALSE(m_joysticks.Poll(0, &poll));
}

} // namespace
} // namespace vornak
