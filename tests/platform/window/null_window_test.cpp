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
    EXPECT_FALSE(window.create(ClientAt(0, 0, 0, 480)).Ok());
    EXPECT_FALSE(window.exists());
    EXPECT_EQ(window.clientRect().width, 0);
}

TEST(NullWindowTest, InjectedMessagesAreCompletedLikeRealOnes) {
    NullWindow window;
    WindowDesc desc = ClientAt(5, 6, 640, 480);
    desc.caption = "cap";
    ASSERT_TRUE(window.create(desc).Ok());
    WindowMessage alt;
    alt.type = WindowMessageType::KeyDown;
    alt.key = vk::kMenu;
    alt.rightSide = true;
    window.inject(alt);
    WindowMessage back = alt;
    back.key = vk::kBack;
    back.rightSide = false;
    window.inject(back);

    std::vector<WindowMessage> out;
    window.pump(out);
    ASSERT_EQ(out.size(), 3u); // the creation size, then the two keys; Alt+Backspace types nothing
    EXPECT_EQ(out[0].type, WindowMessageType::Size);
    EXPECT_EQ(out[0].width, 640);
    EXPECT_TRUE(out[2].system);
    EXPECT_TRUE(window.isKeyDown(vk::kRMenu));
    EXPECT_TRUE(window.isKeyDown(vk::kMenu));
    EXPECT_FALSE(window.isKeyDown(vk::kLMenu));
    EXPECT_EQ(window.caption(), "cap");
}

TEST(NullWindowTest, ClipboardAndMouseWarpFollowTheContract) {
    NullWindow window;
    ASSERT_TRUE(window.create(ClientAt(100, 50, 640, 480)).Ok());
    EXPECT_FALSE(window.clipboardHasText());
    ASSERT_TRUE(window.setClipboardText("x").Ok());
    EXPECT_EQ(window.clipboardText(), "x");
    window.warpMouse(3, 4);
    EXPECT_EQ(window.cursorScreenPosition().x, 103);
    EXPECT_EQ(window.cursorScreenPosition().y, 54);
}

TEST(NullWindowTest, SentKeysFollowTheWaitingMessages) {
    NullWindow window;
    ASSERT_TRUE(window.create(ClientAt(0, 0, 64, 48)).Ok());
    WindowMessage typed;
    typed.type = WindowMessageType::Char;
    typed.character = U'x';
    window.inject(typed);
    window.sendKey('Z', true);
    std::vector<WindowMessage> out;
    window.pump(out);
    ASSERT_EQ(out.size(), 3u); // the creation's size message, the character, the key
    EXPECT_EQ(out[1].type, WindowMessageType::Char);
    EXPECT_EQ(out[2].type, WindowMessageType::KeyDown);
    EXPECT_EQ(out[2].key, 'Z');
    EXPECT_TRUE(window.isKeyDown('Z'));
    out.clear();
    window.pump(out);
    EXPECT_TRUE(out.empty()) << "a sent key arrives once";
    EXPECT_FALSE(window.numLockOn());
    window.sendKey(vk::kNumLock, false);
    EXPECT_FALSE(window.numLockOn()) << "only a press flips the toggle";
    window.sendKey(vk::kNumLock, true);
    EXPECT_TRUE(window.numLockOn());
}

} // namespace
} // namespace vornak
