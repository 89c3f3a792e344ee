/*
 * Exercises NullWindow without a display: a test creates it from a client rectangle, feeds it
 * through Inject or SendKey, then reads the result from Pump and the state queries. A successful
 * Create queues a Size message of its own, so the first Pump returns that one ahead of anything
 * injected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/null/null_window.h"

namespace vornak {
namespace {

WindowDesc ClientAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    WindowDesc desc;
    desc.client = {x, y, width, height};
    return desc;
}

TEST(NullWindowTest, RefusesAnEmptyWindow) {
    NullWindow window;
    // One zero side is enough to be refused, although the height is 480.
    EXPECT_FALSE(window.Create(ClientAt(0, 0, 0, 480)).Ok());
    EXPECT_FALSE(window.Exists());
    EXPECT_EQ(window.ClientRect().width, 0);
}

TEST(NullWindowTest, InjectedMessagesAreCompletedLikeRealOnes) {
    NullWindow window;
    WindowDesc desc = ClientAt(5, 6, 640, 480);
    desc.caption = "cap";
    ASSERT_TRUE(window.Create(desc).Ok());
    WindowMessage alt;
    alt.type = WindowMessageType::KeyDown;
    alt.key = vk::kMenu;
    alt.rightSide = true;
    window.Inject(alt);
    WindowMessage back = alt;
    back.key = vk::kBack;
    // The message began as a copy of the Alt press, so its right-hand flag has to be cleared.
    back.rightSide = false;
    window.Inject(back);

    std::vector<WindowMessage> out;
    window.Pump(out);
    ASSERT_EQ(out.size(), 3u); // the creation size, then the two keys; Alt+Backspace types nothing
    EXPECT_EQ(out[0].type, WindowMessageType::Size);
    EXPECT_EQ(out[0].width, 640);
    // The test never sets this flag; the window derives it from Alt being down already.
    EXPECT_TRUE(out[2].system);
    EXPECT_TRUE(window.IsKeyDown(vk::kRMenu));
    EXPECT_TRUE(window.IsKeyDown(vk::kMenu));
    EXPECT_FALSE(window.IsKeyDown(vk::kLMenu));
    EXPECT_EQ(window.Caption(), "cap");
}

TEST(NullWindowTest, ClipboardAndMouseWarpFollowTheContract) {
    NullWindow window;
    ASSERT_TRUE(window.Create(ClientAt(100, 50, 640, 480)).Ok());
    EXPECT_FALSE(window.ClipboardHasText());
    ASSERT_TRUE(window.SetClipboardText("x").Ok());
    EXPECT_EQ(window.ClipboardText(), "x");
    window.WarpMouse(3, 4);
    // Client origin plus client position: 100 + 3 = 103 and 50 + 4 = 54.
    EXPECT_EQ(window.CursorScreenPosition().x, 103);
    EXPECT_EQ(window.CursorScreenPosition().y, 54);
}

TEST(NullWindowTest, SentKeysFollowTheWaitingMessages) {
    NullWindow window;
    ASSERT_TRUE(window.Create(ClientAt(0, 0, 64, 48)).Ok());
    WindowMessage typed;
    typed.type = WindowMessageType::Char;
    typed.character = U'x';
    window.Inject(typed);
    window.SendKey('Z', true);
    std::vector<WindowMessage> out;
    window.Pump(out);
    ASSERT_EQ(out.size(), 3u); // the creation's size message, the character, the key
    EXPECT_EQ(out[1].type, WindowMessageType::Char);
    EXPECT_EQ(out[2].type, WindowMessageType::KeyDown);
    EXPECT_EQ(out[2].key, 'Z');
    EXPECT_TRUE(window.IsKeyDown('Z'));
    // Emptied first, so that anything found afterwards can only come from the second Pump.
    out.clear();
    window.Pump(out);
    EXPECT_TRUE(out.empty()) << "a sent key arrives once";
    EXPECT_FALSE(window.NumLockOn());
    // No Pump runs between these calls and the checks, so the toggle has to change within SendKey
    // itself.
    window.SendKey(vk::kNumLock, false);
    EXPECT_FALSE(window.NumLockOn()) << "only a press flips the toggle";
    window.SendKey(vk::kNumLock, true);
    EXPECT_TRUE(window.NumLockOn());
}

} // namespace
} // namespace vornak
