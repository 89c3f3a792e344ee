/*
 * Feeds key and character messages to a window and checks the keyboard state the game sees after a
 * step. Messages change the window's side first; step() carries that over to the state read by the
 * IO_ queries, so a test injects, steps and then checks. Setters and clearing calls have to reach
 * both sides, or the next step would bring the old value back. Several tests take a second step
 * just to prove this.
 */
#include <string>

#include "tests/engine/app/app_fixture.h"

namespace vornak {
namespace {

using KeyboardInputTest = AppTest;

TEST_F(KeyboardInputTest, KeyTappedBetweenStepsIsPressedAndReleasedButNotDown) {
    createWindow();
    press('A');
    release('A');
    // Both messages fall into the same step, so the two edges are reported together although the
    // key is up by the end. The next step drops them.
    step();
    EXPECT_TRUE(IO_KeyPressed('A'));
    EXPECT_TRUE(IO_KeyReleased('A'));
    EXPECT_FALSE(IO_KeyDown('A'));
    step();
    EXPECT_FALSE(IO_KeyPressed('A'));
    EXPECT_FALSE(IO_KeyReleased('A'));
}

TEST_F(KeyboardInputTest, HeldKeyIsPressedOnceThenDownUntilReleased) {
    createWindow();
    press('W');
    step();
    EXPECT_TRUE(IO_KeyPressed('W'));
    EXPECT_TRUE(IO_KeyDown('W'));
    // A second press without a release between them is no new edge: the key stays down and is not
    // pressed again.
    press('W'); // auto-repeat
    step();
    EXPECT_FALSE(IO_KeyPressed('W'));
    EXPECT_TRUE(IO_KeyDown('W'));
    release('W');
    step();
    EXPECT_FALSE(IO_KeyDown('W'));
    EXPECT_TRUE(IO_KeyReleased('W'));
    EXPECT_EQ(IO_GetLastKey(), 'W');
}

struct CurrentKeyCase {
    int32_t releasedFirst;
    int32_t expected;
};

TEST_F(KeyboardInputTest, CurrentKeyFallsBackToTheKeyStillHeld) {
    // Hold A then B: releasing B makes A current again, releasing A keeps B.
    for (const CurrentKeyCase c : {CurrentKeyCase{'B', 'A'}, CurrentKeyCase{'A', 'B'}}) {
        // Starts both rounds with no key held, since the key not released in the first round would
        // otherwise still count in the second.
        IO_Init();
        createWindow();
        press('A');
        press('B');
        step();
        EXPECT_EQ(IO_GetCurrentKey(), 'B');
        release(c.releasedFirst);
        step();
        EXPECT_EQ(IO_GetCurrentKey(), c.expected) << "released " << char(c.releasedFirst);
        Window_Destroy();
    }
}

TEST_F(KeyboardInputTest, AltAndControlAreRecordedWithTheirSideCodes) {
    createWindow();
    // The second argument picks the right-hand key: true gives the right Alt, false the left
    // Control. The general code and the code of that side go down together.
    press(vk::kMenu, true);
    press(vk::kControl, false);
    step();
    EXPECT_TRUE(IO_KeyDown(vk::kMenu));
    EXPECT_TRUE(IO_KeyDown(vk::kRMenu));
    EXPECT_FALSE(IO_KeyDown(vk::kLMenu));
    EXPECT_TRUE(IO_KeyDown(vk::kControl));
    EXPECT_TRUE(IO_KeyDown(vk::kLControl));
    EXPECT_FALSE(IO_KeyDown(vk::kRControl));
    release(vk::kMenu, true);
    step();
    EXPECT_FALSE(IO_KeyDown(vk::kMenu));
    EXPECT_FALSE(IO_KeyDown(vk::kRMenu));
    EXPECT_TRUE(IO_KeyReleased(vk::kRMenu));
}

// The right Shift code gets its edges from comparing one step with the next: pressed in the first
// step it is down, just down in the second, and released in the step after it goes up.
TEST_F(KeyboardInputTest, ShiftSidesComeFromThePerStepPoll) {
    createWindow();
    press(vk::kShift, true);
    step();
    EXPECT_TRUE(IO_KeyDown(vk::kShift));
    EXPECT_TRUE(IO_KeyDown(vk::kRShift));
    EXPECT_TRUE(IO_KeyPressed(vk::kRShift));
    EXPECT_FALSE(IO_KeyDown(vk::kLShift));
    step();
    EXPECT_TRUE(IO_KeyDown(vk::kRShift));
    EXPECT_FALSE(IO_KeyPressed(vk::kRShift));
    release(vk::kShift, true);
    step();
    EXPECT_FALSE(IO_KeyDown(vk::kRShift));
    EXPECT_TRUE(IO_KeyReleased(vk::kRShift));
}

TEST_F(KeyboardInputTest, KeyMapRedirectsKeyMessages) {
    createWindow();
    // The mapping is applied as the message comes in, so the key is recorded under the new code
    // only and 'A' itself never goes down.
    IO_SetKeyMap('A', vk::kLeft);
    press('A');
    step();
    EXPECT_TRUE(IO_KeyDown(vk::kLeft));
    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_EQ(IO_GetKeyMap('A'), vk::kLeft);
    // A code beyond the map is handed back unchanged.
    EXPECT_EQ(IO_GetKeyMap(300), 300);
    IO_ResetKeyMap();
    EXPECT_EQ(IO_GetKeyMap('A'), 'A');
}

TEST_F(KeyboardInputTest, OutOfRangeCodesAreIgnored) {
    createWindow();
    IO_SetKeyMap('Q', 999); // a mapping out of range makes the key do nothing
    press('Q');
    step();
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    // 256 and -1 are the first values outside the range 0 to 255; both leave the current key as it
    // was.
    IO_SetCurrentKey(256);
    IO_SetCurrentKey(-1);
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    EXPECT_FALSE(IO_KeyDown(300));
    EXPECT_FALSE(IO_KeyPressed(-5));
    // Only the low byte is stored.
    IO_SetLastChar(0x1234);
    EXPECT_EQ(IO_GetLastChar(), 0x34);
}

TEST_F(KeyboardInputTest, SettingLastKeyClearsTheWindowCurrentKey) {
    createWindow();
    press('K');
    step();
    // 'K' is still held here. If the setter changed just the game's side, the next step would copy
    // 'K' back over 'J'.
    IO_SetLastKey('J');
    EXPECT_EQ(IO_GetLastKey(), 'J');
    step();
    EXPECT_EQ(IO_GetLastKey(), 'J');
    EXPECT_EQ(IO_GetCurrentKey(), 0);
}

TEST_F(KeyboardInputTest, KeyboardStringFollowsTypingRules) {
    createWindow();
    // The characters take 1, 2, 3, 4 and 1 bytes in UTF-8. Backspace removes the whole last
    // character, here x. Tab, return and escape add no text, but the last of them still becomes
    // the last character.
    typeText(U"h\u00e9\u20ac\U0001F600x");
    typeText(U"\b");
    typeText(U"\t\r\x1b");
    step();
    EXPECT_EQ(IO_GetKeyboardString(), "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(IO_GetLastChar(), 0x1b);
    // Four characters are left and six backspaces arrive, so the last two meet an empty string.
    typeText(U"\b\b\b\b\b\b");
    step();
    EXPECT_EQ(IO_GetKeyboardString(), ""); // backspace on an empty string leaves it empty
    EXPECT_EQ(IO_GetLastChar(), 8);
}

TEST_F(KeyboardInputTest, KeyboardStringRestartsAtItsLimit) {
    createWindow();
    typeText(std::u32string(1022, U'a'));
    step();
    EXPECT_EQ(IO_GetKeyboardString().size(), 1022u);
    // One more character does not fit: the old text is thrown away and the new character becomes
    // the whole string.
    typeText(U"\u00e9");
    step();
    EXPECT_EQ(IO_GetKeyboardString(), "\xC3\xA9");
}

TEST_F(KeyboardInputTest, SettingKeyboardStringKeepsAtMost1024CharactersOnBothSides) {
    createWindow();
    std::string long_text;
    for (int i = 0; i < 2000; ++i)
        long_text += "\xC3\xA9";
    IO_SetKeyboardString(long_text);
    // The limit counts characters, not bytes: 1024 characters of 2 bytes give 2048 bytes.
    EXPECT_EQ(IO_GetKeyboardString(), long_text.substr(0, 2048));
    IO_SetKeyboardString("ab\xFF");
    EXPECT_EQ(IO_GetKeyboardString(), "ab\xEF\xBF\xBD"); // a malformed byte becomes U+FFFD
    // Typing appends to the window's copy, so this shows that the setter stored the repaired text
    // there as well.
    typeText(U"c");
    step();
    // The literal is split because a hex escape takes in as many hex digits as follow, and c is
    // one.
    EXPECT_EQ(IO_GetKeyboardString(), "ab\xEF\xBF\xBD"
                                      "c");
}

TEST_F(KeyboardInputTest, ClearingForgetsKeysAndText) {
    createWindow();
    press('A');
    typeText(U"hi");
    step();
    IO_ClearKey('A');
    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_FALSE(IO_KeyPressed('A'));
    IO_Clear();
    EXPECT_EQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(IO_GetLastKey(), 0);
    step();
    EXPECT_EQ(IO_GetKeyboardString(), ""); // the window side was cleared too
    EXPECT_FALSE(IO_KeyDown('A'));
}

TEST_F(KeyboardInputTest, LosingFocusClearsTheKeyboard) {
    createWindow();
    press('D');
    typeText(U"xy");
    step();
    // No release message for 'D' ever comes, so without this clearing the key would stay down.
    window->Inject(Message(WindowMessageType::FocusLost));
    step();
    EXPECT_FALSE(IO_KeyDown('D'));
    EXPECT_EQ(IO_GetKeyboardString(), "");
    EXPECT_FALSE(Window_State().hasFocus);
    window->Inject(Message(WindowMessageType::FocusGained));
    step();
    EXPECT_TRUE(Window_State().hasFocus);
}

TEST_F(KeyboardInputTest, AltF4AndCloseRequestsEndTheGame) {
    createWindow();
    press(vk::kMenu);
    // step() returns true when the game is asked to end. Alt alone does not do that; F4 does while
    // Alt is held.
    EXPECT_FALSE(step());
    press(vk::kF4);
    EXPECT_TRUE(step());
    EXPECT_FALSE(IO_KeyDown(vk::kF4)); // the system key goes to the default procedure
    window->Inject(Message(WindowMessageType::Close));
    EXPECT_TRUE(step());
    EXPECT_FALSE(step()); // the quit request is reported once
}

} // namespace
} // namespace vornak
