/*
 * Drives the SDL gamepad backend with virtual joysticks, so no hardware is needed. A test attaches
 * a pad, sets its controls, calls Update() and then reads the device by its id. Both the device
 * list and the control values change only at an update, so a read without one would show the old
 * state. Pads that SDL knows as game controllers can be read in a fixed layout or raw, other
 * joysticks only raw.
 */
#include <gtest/gtest.h>

#include "platform/gamepad/gamepad.h"
#include "tests/platform/gamepad/virtual_pad.h"

namespace vornak {
namespace {

class Sdl2GamepadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformResult<std::unique_ptr<PlatformGamepads>> made = PlatformGamepads_Make(GamepadBackend::Sdl2);
        ASSERT_TRUE(made.Ok()) << made.Message();
        gamepads = std::move(made).Value();
    }

    /// The one attached device (a copy: later updates may change the list).
    GamepadDeviceInfo onlyDevice() {
        gamepads->Update();
        EXPECT_EQ(gamepads->Devices().size(), 1u);
        return gamepads->Devices().front();
    }

    // Declared before the backend so that SDL's joystick support starts first and is shut down
    // last.
    test::SdlJoystickScope sdl;
    std::unique_ptr<PlatformGamepads> gamepads;
};

TEST_F(Sdl2GamepadsTest, ControllerSdlKnowsReadsInTheFixedLayout) {
    test::VirtualPad pad({.standardLayout = true, .axes = SDL_CONTROLLER_AXIS_MAX, .buttons = 15, .hats = 0});
    const GamepadDeviceInfo device = onlyDevice();
    ASSERT_TRUE(device.standardLayout);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);   // full travel
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768); // at rest: a virtual trigger spans the whole axis
    // The update in onlyDevice() ran before the controls were set, so a second one is needed.
    gamepads->Update();

    GamepadStandardState state;
    ASSERT_TRUE(gamepads->ReadStandard(device.id, state));
    EXPECT_EQ(state.buttons[12], 1.0f); // A
    EXPECT_EQ(state.buttons[2], 1.0f);  // pad left
    EXPECT_EQ(state.buttons[13], 0.0f);
    // The triggers are read as buttons 10 and 11. Full travel gives 255/256, just short of 1, and
    // rest gives 0 although the raw axis stands at -32768.
    EXPECT_EQ(state.buttons[10], 255.0f / 256.0f);
    EXPECT_EQ(state.buttons[11], 0.0f);
    EXPECT_EQ(state.axes[1], 1.0f); // up is positive in the fixed layout
    // 16384 / 32768 = 0.5.
    EXPECT_EQ(state.axes[2], 0.5f);
    GamepadRawState raw;
    EXPECT_TRUE(gamepads->ReadRaw(device.id, raw)); // a standard device can still be read raw
}

TEST_F(Sdl2GamepadsTest, OtherJoysticksReadRawWithTheirProductGuid) {
    test::VirtualPad pad({.axes = 3, .buttons = 5, .hats = 2, .vendor = 0x046d, .product = 0xc219});
    const GamepadDeviceInfo device = onlyDevice();
    pad.button(1, true);
    pad.button(4, true);
    pad.axis(0, -32768);
    pad.axis(2, 32767);
    pad.hat(0, SDL_HAT_LEFTUP);
    pad.hat(1, SDL_HAT_DOWN);
    gamepads->Update();
    EXPECT_FALSE(device.standardLayout);
    // The vendor and product numbers come first, each with its low byte in front: 0x046d becomes
    // 6d 04 and 0xc219 becomes 19 c2.
    const std::array<uint8_t, 16> expected{0x6d, 0x04, 0x19, 0xc2, 0,   0,   0,   0,
                                           0,    0,    'P',  'I',  'D', 'V', 'I', 'D'};
    EXPECT_EQ(device.productGuid, expected);
    EXPECT_EQ(device.name, "Test Pad");

    GamepadRawState raw;
    ASSERT_TRUE(gamepads->ReadRaw(device.id, raw));
    EXPECT_EQ(raw.buttons, (std::vector<float>{0, 1, 0, 0, 1}));
    ASSERT_EQ(raw.axes.size(), 3u);
    EXPECT_EQ(raw.axes[0], -1.0f);
    EXPECT_EQ(raw.axes[1], 0.0f);
    // The positive end of the axis is 32767, one short of the negative end, hence the tolerance.
    EXPECT_NEAR(raw.axes[2], 1.0f, 1e-4);
    // Hat directions are bits: up is 1, down 4 and left 8, so left and up together give 9.
    EXPECT_EQ(raw.hats, (std::vector<int32_t>{1 | 8, 4}));
    GamepadStandardState standard;
    // Without the standard layout the fixed read is refused and not filled with guesses.
    EXPECT_FALSE(gamepads->ReadStandard(device.id, standard));
}

TEST_F(Sdl2GamepadsTest, PlugAndUnplugChangeTheDeviceList) {
    gamepads->Update();
    EXPECT_TRUE(gamepads->Devices().empty());
    // Held by pointer so that it can be unplugged in the middle of the test.
    auto first = std::make_unique<test::VirtualPad>(test::VirtualPadDesc{});
    test::VirtualPad second({.name = "Second"});
    gamepads->Update();
    ASSERT_EQ(gamepads->Devices().size(), 2u);
    // The id is kept because positions shift: once the first pad is gone, the second moves from
    // index 1 to 0.
    const int32_t firstId = gamepads->Devices()[0].id;
    EXPECT_EQ(gamepads->Devices()[1].name, "Second");

    first.reset();
    gamepads->Update();
    ASSERT_EQ(gamepads->Devices().size(), 1u);
    EXPECT_EQ(gamepads->Devices()[0].name, "Second");
    GamepadRawState raw;
    EXPECT_FALSE(gamepads->ReadRaw(firstId, raw));
    gamepads->Rumble(firstId, 1.0f, 1.0f); // a gone device is ignored
}

// Uses no fixture, as the null backend needs no SDL joystick support.
TEST(NullGamepadsTest, HasNoDevices) {
    PlatformResult<std::unique_ptr<PlatformGamepads>> made = PlatformGamepads_Make(GamepadBackend::Null);
    ASSERT_TRUE(made.Ok());
    PlatformGamepads& gamepads = *made.Value();
    gamepads.Update();
    EXPECT_TRUE(gamepads.Devices().empty());
    GamepadRawState raw;
    EXPECT_FALSE(gamepads.ReadRaw(0, raw));
}

} // namespace
} // namespace vornak
