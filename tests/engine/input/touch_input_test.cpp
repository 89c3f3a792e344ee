/*
 * Injects touch messages and checks how fingers become mouse devices, records of the input block
 * and, at the end, a pinch gesture. The first finger on an untouched window drives device 0, and
 * further ones take the lowest free touch device. A device stays with its finger until that finger
 * lifts, so the order of downs and ups decides the numbers the tests expect.
 */
#include <gtest/gtest.h>

#include "engine/input/gesture_events.h"
#include "engine/input/gesture_pass.h"
#include "tests/engine/app/app_fixture.h"
#include "tests/engine/input/gesture_fixture.h"

namespace vornak {
namespace {

// The base is a parameter so that the same touch helpers work over a plain test and over the
// gesture fixture. Inherited names depend on it, which is why they are reached through this->.
template <class Base> class TouchTestOf : public AppTestOf<Base> {
  protected:
    void touch(WindowMessageType type, int64_t finger, int32_t x, int32_t y) {
        WindowMessage message = this->Message(type);
        message.touchId = finger;
        message.x = x;
        message.y = y;
        this->window->Inject(message);
    }
    void down(int64_t finger, int32_t x, int32_t y) { touch(WindowMessageType::TouchDown, finger, x, y); }
    void move(int64_t finger, int32_t x, int32_t y) { touch(WindowMessageType::TouchMove, finger, x, y); }
    void up(int64_t finger, int32_t x, int32_t y) { touch(WindowMessageType::TouchUp, finger, x, y); }
};

using TouchInputTest = TouchTestOf<::testing::Test>;

TEST_F(TouchInputTest, TheFirstFingerIsTheMouseAndFurtherFingersTakeTheirOwnDevices) {
    createWindow();
    down(70, 10, 20);
    down(71, 30, 40);
    down(72, 50, 60);
    step();
    EXPECT_TRUE(IO_MousePressed(kMouseLeft, 0));
    EXPECT_TRUE(IO_MouseHeld(kMouseLeft, 0));
    EXPECT_EQ(IO_GetDeviceWindowX(0), 10);
    for (int32_t device : {1, 2}) {
        SCOPED_TRACE(device);
        EXPECT_TRUE(IO_MousePressed(kMouseLeft, device));
        EXPECT_TRUE(IO_MouseHeld(kMouseLeft, device));
        EXPECT_EQ(IO_GetMouseButton(device), kMouseLeft);
    }
    EXPECT_EQ(IO_GetDeviceWindowX(1), 30);
    EXPECT_EQ(IO_GetDeviceWindowY(2), 60);
    EXPECT_FALSE(IO_MouseHeld(kMouseLeft, 3));

    move(71, 33, 44);
    // The lift carries its own position, and the device takes it over together with the release.
    up(72, 55, 66);
    step();
    EXPECT_FALSE(IO_MousePressed(kMouseLeft, 1));
    EXPECT_TRUE(IO_MouseHeld(kMouseLeft, 1));
    EXPECT_EQ(IO_GetDeviceWindowX(1), 33);
    EXPECT_EQ(IO_GetDeviceWindowY(1), 44);
    EXPECT_TRUE(IO_MouseReleased(kMouseLeft, 2));
    EXPECT_FALSE(IO_MouseHeld(kMouseLeft, 2));
    EXPECT_EQ(IO_GetDeviceWindowX(2), 55);

    // The mouse's finger lifts: a new finger takes the lowest free touch device while others
    // are down; only an untouched window gives the mouse to the next finger.
    up(70, 10, 20);
    // Finger 71 still holds device 1, and device 2 is free since finger 72 lifted. The new finger
    // gets 2 and not 0, although the mouse's finger is gone.
    down(73, 1, 2);
    step();
    EXPECT_TRUE(IO_MouseReleased(kMouseLeft, 0));
    EXPECT_TRUE(IO_MousePressed(kMouseLeft, 2));
    up(71, 0, 0);
    up(73, 0, 0);
    step();
    down(74, 9, 9);
    step();
    EXPECT_TRUE(IO_MousePressed(kMouseLeft, 0));
}

TEST_F(TouchInputTest, FingersReachTheInputBlockAndBeyondNineAreIgnored) {
    createWindow();
    // Fingers 100 to 109 take devices 0 to 9, with x equal to the device number. Finger 110 finds
    // no device left.
    for (int64_t finger = 0; finger < 11; ++finger)
        down(100 + finger, static_cast<int32_t>(finger), 7);
    up(999, 0, 0); // a finger never down
    step();
    IO_CopyWindowInputBlock();
    for (int32_t device = 0; device < kMouseDeviceCount; ++device) {
        SCOPED_TRACE(device);
        EXPECT_TRUE(IO_MouseHeld(kMouseLeft, device));
        EXPECT_EQ(IO_State().stepBlock[device].state, kTouchingLeftButton);
        EXPECT_EQ(IO_State().stepBlock[device].x, device);
    }
    EXPECT_EQ(IO_State().stepBlock[kMouseDeviceCount].state, 0u); // the eleventh finger
    // Finger 101 holds device 1. Its record loses the button state but keeps the place where the
    // finger lifted.
    up(101, 3, 4);
    step();
    IO_CopyWindowInputBlock();
    EXPECT_EQ(IO_State().stepBlock[1].state, 0u);
    EXPECT_EQ(IO_State().stepBlock[1].x, 3);
}

using TouchGestureTest = TouchTestOf<test::GestureTest>;

TEST_F(TouchGestureTest, TwoFingersOnTheWindowPinch) {
    createWindow();
    Watcher(0, {kGesturePinchStart, kGesturePinchOut, kGesturePinchEnd}, 2);
    m_sprites.Add(2, 20, 10);
    Load();
    Place(0, 160, 95);
    // Window input runs before the gesture fixture's step, so gestures work on the touches of the
    // same frame.
    const auto frame = [this] {
        step();
        Step();
    };
    down(1, 100, 100);
    down(2, 200, 100);
    frame();
    for (int32_t x : {220, 240, 260}) {
        move(2, x, 100);
        frame();
    }
    up(2, 260, 100);
    frame();
    // The fingers are 100, 120, 140 and then 160 apart. The scale compares with the distance one
    // frame earlier: 160 / 140 = 1.142857, not 160 / 100.
    EXPECT_EQ(Events("relativescale"), "2:6=1 3:8=1.142857 4:9=1");
}

} // namespace
} // namespace vornak
