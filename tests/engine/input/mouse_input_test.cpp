/*
 * Sends mouse messages to a window and checks the buttons, position, wheel and input block that
 * the game sees for device 0, plus the range checks on other devices. As with keys, the window's
 * side collects messages and a step passes them on, so presses, releases and wheel turns last for
 * one step while a held button stays. The block of touch records is separate and has to be copied
 * by IO_CopyWindowInputBlock before it is read.
 */
#include "tests/engine/app/app_fixture.h"

namespace vornak {
namespace {

using MouseInputTest = AppTest;

TEST_F(MouseInputTest, ClickInsideOneStepIsReleasedButNotPressed) {
    createWindow();
    mouse(WindowMessageType::ButtonDown, kMouseLeft, 5, 6);
    mouse(WindowMessageType::ButtonUp, kMouseLeft, 5, 6);
    // Unlike a key tapped within a step, the click reports its release but no press. The last
    // button is still recorded.
    step();
    EXPECT_TRUE(IO_MouseReleased(kMouseLeft, 0));
    EXPECT_FALSE(IO_MousePressed(kMouseLeft, 0));
    EXPECT_FALSE(IO_MouseHeld(kMouseLeft, 0));
    EXPECT_EQ(IO_GetMouseLastButton(0), kMouseLeft);
    EXPECT_EQ(IO_GetMouseButton(0), 0);
}

TEST_F(MouseInputTest, HeldButtonIsPressedOnceThenHeld) {
    createWindow();
    mouse(WindowMessageType::ButtonDown, kMouseRight);
    step();
    EXPECT_TRUE(IO_MousePressed(kMouseRight, 0));
    EXPECT_TRUE(IO_MouseHeld(kMouseRight, 0));
    EXPECT_EQ(IO_GetMouseButton(0), kMouseRight);
    step();
    EXPECT_FALSE(IO_MousePressed(kMouseRight, 0));
    EXPECT_TRUE(IO_MouseHeld(kMouseRight, 0));
    mouse(WindowMessageType::ButtonUp, kMouseRight);
    step();
    EXPECT_TRUE(IO_MouseReleased(kMouseRight, 0));
    EXPECT_FALSE(IO_MouseHeld(kMouseRight, 0));
}

TEST_F(MouseInputTest, CaptureFollowsTheButtonsHeld) {
    createWindow();
    // Capture is counted per button held: the count goes 1, 2, 1, so the window keeps the mouse
    // until the middle button is up too.
    mouse(WindowMessageType::ButtonDown, kMouseLeft);
    mouse(WindowMessageType::ButtonDown, kMouseMiddle);
    mouse(WindowMessageType::ButtonUp, kMouseLeft);
    step();
    EXPECT_TRUE(window->MouseCaptured());
    mouse(WindowMessageType::ButtonUp, kMouseMiddle);
    mouse(WindowMessageType::ButtonUp, kMouseMiddle); // an unmatched release does not go negative
    step();
    EXPECT_FALSE(window->MouseCaptured());
    EXPECT_EQ(Window_State().captureCount, 0);
}

TEST_F(MouseInputTest, LeftButtonAndPositionReachTheInputBlock) {
    createWindow();
    WindowMessage move = Message(WindowMessageType::MouseMove);
    move.x = 120;
    // A negative position is kept as it is and not moved to the window's edge.
    move.y = -7;
    window->Inject(move);
    mouse(WindowMessageType::ButtonDown, kMouseLeft, 30, 40);
    step();
    EXPECT_EQ(IO_GetDeviceWindowX(0), 120);
    EXPECT_EQ(IO_GetDeviceWindowY(0), -7);
    // The block is a copy, so it must be refreshed after the step and before the records are
    // looked at.
    IO_CopyWindowInputBlock();
    const TouchRecord& record = IO_State().stepBlock[0];
    EXPECT_EQ(record.state, kTouchingLeftButton);
    EXPECT_EQ(record.x, 120); // the step moves record 0 to the mouse position
    mouse(WindowMessageType::ButtonUp, kMouseLeft, 31, 41);
    step();
    IO_CopyWindowInputBlock();
    EXPECT_EQ(IO_State().stepBlock[0].state, 0u);
}

TEST_F(MouseInputTest, WheelStepsLastOneStep) {
    createWindow();
    WindowMessage wheel = Message(WindowMessageType::Wheel);
    wheel.wheelDelta = -120;
    // The window procedure is called directly because its return value is under test. The second
    // message, with a delta of 0, does not cancel the turn already noted.
    EXPECT_TRUE(Window_Proc(wheel));
    wheel.wheelDelta = 0;
    EXPECT_FALSE(Window_Proc(wheel)); // "not handled"
    IO_Update();
    EXPECT_TRUE(IO_WheelDown(0));
    EXPECT_FALSE(IO_WheelUp(0));
    // The first update hands the turn to the game; the second finds no new one and ends it.
    IO_Update();
    EXPECT_FALSE(IO_WheelDown(0));
}

TEST_F(MouseInputTest, SettersAndQueriesCheckDevicesAndButtons) {
    createWindow();
    IO_SetMouseButton(3, kMouseMiddle);
    EXPECT_EQ(IO_GetMouseButton(3), kMouseMiddle);
    // Button 4 and device 10 are out of range, so both calls are ignored and device 3 keeps its
    // middle button.
    IO_SetMouseButton(3, 4);
    IO_SetMouseButton(10, 1);
    EXPECT_EQ(IO_GetMouseButton(3), kMouseMiddle);
    EXPECT_EQ(IO_GetMouseButton(10), 0);
    IO_SetMouseLastButton(0, kMouseRight);
    EXPECT_EQ(IO_GetMouseLastButton(0), kMouseRight);
    EXPECT_FALSE(IO_MouseHeld(0, 0));
    EXPECT_FALSE(IO_MouseHeld(1, -1));
    EXPECT_FALSE(IO_WheelUp(11));
    EXPECT_EQ(IO_GetDeviceWindowX(10), 0);
}

TEST_F(MouseInputTest, ClearingAButtonOrFocusForgetsIt) {
    createWindow();
    mouse(WindowMessageType::ButtonDown, kMouseLeft);
    step();
    // The button is still physically held and no release arrives, so a state left on the window's
    // side would come back with the next step.
    IO_ClearMouseButton(kMouseLeft);
    EXPECT_FALSE(IO_MouseHeld(kMouseLeft, 0));
    step();
    EXPECT_FALSE(IO_MouseHeld(kMouseLeft, 0)); // both sides were cleared
    // The press and the loss of focus arrive in one step; the press is forgotten, and the last
    // button with it.
    mouse(WindowMessageType::ButtonDown, kMouseRight);
    window->Inject(Message(WindowMessageType::FocusLost));
    step();
    EXPECT_FALSE(IO_MouseHeld(kMouseRight, 0));
    EXPECT_EQ(IO_GetMouseLastButton(0), 0);
}

} // namespace
} // namespace vornak
