/*
 * Touches on-screen keys with the mouse and checks the key or mouse button state they produce. The
 * tests place records in the shared table, inject button messages and run pass(), which carries
 * the touch from the window through the input block to the step's state. A touch must hit an
 * active key's rectangle in GUI coordinates to have an effect.
 */
#include "engine/input/virtual_keys.h"
#include "tests/engine/app/app_fixture.h"
#include "tests/engine/app/fake_view_source.h"

namespace vornak {
namespace {

class VirtualKeysTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        createWindow();
    }

    /// Activates a free virtual key over [x, x + 100) x [y, y + 100).
    VirtualKey& addKey(int32_t x, int32_t y, int32_t key, int32_t button = 0) {
        const int32_t index = IO_FindFreeVirtualKey();
        EXPECT_GE(index, 0);
        VirtualKey& record = IO_State().virtualKeys[index];
        record.flags = kVirtualKeyActive;
        record.x1 = x;
        record.y1 = y;
        record.x2 = x + 100;
        record.y2 = y + 100;
        record.key = key;
        record.button = button;
        return record;
    }

    /// The mouse moves to (x, y) and the left button goes down or up there.
    void leftButton(WindowMessageType type, int32_t x, int32_t y) {
        WindowMessage move = Message(WindowMessageType::MouseMove);
        move.x = x;
        move.y = y;
        window->Inject(move);
        // The move comes first because the record of device 0 follows the mouse position, not the
        // position in the button message.
        mouse(type, kMouseLeft, x, y);
    }

    /// One pass of the main loop: messages, the input block copy, then the step's input.
    void pass() {
        // The order matters: the update works on the copied block, so copying before the messages
        // are handled would delay a touch by one pass.
        Window_ProcessMessages();
        IO_CopyWindowInputBlock();
        IO_Update();
    }
};

TEST_F(VirtualKeysTest, TouchedKeyIsPressedThenDownThenReleased) {
    addKey(0, 0, 'X');
    leftButton(WindowMessageType::ButtonDown, 50, 50);
    pass();
    EXPECT_TRUE(IO_KeyPressed('X'));
    // A virtual key is not yet down in the pass that reports it pressed, unlike a real key, where
    // both hold at once.
    EXPECT_FALSE(IO_KeyDown('X'));
    for (int i = 0; i < 2; ++i) {
        pass();
        EXPECT_FALSE(IO_KeyPressed('X'));
        EXPECT_TRUE(IO_KeyDown('X'));
    }
    leftButton(WindowMessageType::ButtonUp, 50, 50);
    pass();
    EXPECT_TRUE(IO_KeyReleased('X'));
    EXPECT_FALSE(IO_KeyDown('X'));
    pass();
    EXPECT_FALSE(IO_KeyReleased('X'));
}

TEST_F(VirtualKeysTest, ButtonKeysDriveTheMouseStateOfTheirDevice) {
    // A button code is the device times kMouseButtonCount plus the button, so one number selects
    // both.
    addKey(0, 0, 0, 2 * kMouseButtonCount + kMouseMiddle); // device 2, middle button
    addKey(200, 0, 0, 0);                                  // neither key nor button: inert
    leftButton(WindowMessageType::ButtonDown, 10, 10);
    pass();
    EXPECT_TRUE(IO_MousePressed(kMouseMiddle, 2));
    pass();
    EXPECT_TRUE(IO_MouseHeld(kMouseMiddle, 2));
    EXPECT_FALSE(IO_MousePressed(kMouseMiddle, 2));
}

TEST_F(VirtualKeysTest, EveryRecordOfTheTableWorks) {
    // Records 0 to 99 are marked as taken, which makes the search hand out record 100 and proves
    // that later records are handled too.
    for (int32_t i = 0; i < 100; ++i)
        IO_State().virtualKeys[i].flags = kVirtualKeyActive; // placeholders
    VirtualKey& late = addKey(300, 300, 'L');
    EXPECT_EQ(late.index, 100);
    leftButton(WindowMessageType::ButtonDown, 350, 350);
    pass();
    EXPECT_TRUE(IO_KeyPressed('L'));
    pass();
    EXPECT_TRUE(IO_KeyDown('L'));
}

TEST_F(VirtualKeysTest, TouchOutsideOrOnAnInactiveKeyDoesNothing) {
    VirtualKey& key = addKey(0, 0, 'Y');
    leftButton(WindowMessageType::ButtonDown, 100, 50); // the right edge is outside
    pass();
    EXPECT_FALSE(IO_KeyPressed('Y'));
    leftButton(WindowMessageType::ButtonUp, 0, 0);
    pass();
    // Shown without the active flag: a key may be visible and still take no touches.
    key.flags = kVirtualKeyShown;
    leftButton(WindowMessageType::ButtonDown, 5, 5);
    pass();
    EXPECT_FALSE(IO_KeyPressed('Y'));
}

TEST_F(VirtualKeysTest, TouchesAreMappedToGuiCoordinates) {
    FakeViewSource source;
    source.gui[0] = source.gui[5] = 0.5f; // the GUI is half the window's size
    source.gui[12] = 10;
    Window_SetViewSource(&source);
    addKey(0, 0, 'G');
    // The view halves the position and adds 10 in x: 170 * 0.5 + 10 = 95 and 190 * 0.5 = 95,
    // inside the key. Unscaled, the point would miss it.
    leftButton(WindowMessageType::ButtonDown, 170, 190); // GUI (95, 95)
    pass();
    EXPECT_TRUE(IO_KeyPressed('G'));
    leftButton(WindowMessageType::ButtonUp, 0, 0);
    // 190 * 0.5 + 10 = 105 is past the right edge at 100. The lift and the new touch arrive in one
    // pass, so the key is released and not held on.
    leftButton(WindowMessageType::ButtonDown, 190, 150); // GUI (105, 75): outside
    pass();
    EXPECT_FALSE(IO_KeyDown('G'));
    EXPECT_TRUE(IO_KeyReleased('G'));
}

TEST_F(VirtualKeysTest, FreeingAndClearingReleaseRecords) {
    addKey(0, 0, 'A');
    addKey(0, 0, 'B');
    // The search returns the lowest free record, so freeing record 0 makes it the next answer
    // again.
    EXPECT_EQ(IO_FindFreeVirtualKey(), 2);
    IO_FreeVirtualKey(0);
    // An index beyond the table is ignored.
    IO_FreeVirtualKey(500);
    EXPECT_EQ(IO_FindFreeVirtualKey(), 0);
    for (int32_t i = 0; i < kVirtualKeyCount; ++i)
        IO_State().virtualKeys[i].flags = kVirtualKeyActive;
    // With no record free the answer is -1, which callers must check before using it as an index.
    EXPECT_EQ(IO_FindFreeVirtualKey(), -1);
    IO_ClearVirtualKeys();
    EXPECT_EQ(IO_FindFreeVirtualKey(), 0);
}

} // namespace
} // namespace vornak
