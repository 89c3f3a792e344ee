/*
 * Runs the SDL2 window backend against events that the tests push into SDL's own queue. The
 * fixture makes and creates a 320 x 200 window and drains what creation produced, so each test
 * begins with nothing pending and can count messages from index 0. From there the usual path is to
 * push SDL events, call pump() to have the window translate them, and compare the messages and the
 * window's state with what is expected. Other tests call the window directly for the clipboard,
 * size limits, fullscreen and display queries.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/window.h"

namespace vornak {
namespace {

class Sdl2WindowTest : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so the tests use `window` without
    // checking it for null.
    void SetUp() override {
        PlatformResult<std::unique_ptr<PlatformWindow>> made = PlatformWindow_Make(WindowBackend::Sdl2);
        ASSERT_TRUE(made.Ok()) << made.Message();
        // Value() is called on an rvalue because the unique_ptr inside can only be moved out, not
        // copied.
        window = std::move(made).Value();
        WindowDesc desc;
        desc.client = {10, 20, 320, 200};
        desc.caption = "test";
        const PlatformStatus created = window->Create(desc);
        ASSERT_TRUE(created.Ok()) << created.Message();
        // Takes the creation messages out of the queue; left there, they would shift every index
        // and count the tests check.
        creation = pump();
    }

    std::vector<WindowMessage> pump() {
        std::vector<WindowMessage> out;
        window->Pump(out);
        return out;
    }

    // Queues a key event as if the keyboard had sent it; nothing is translated until the next
    // pump(). SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
    // negative value on error, so only 1 will do. A failed assertion leaves just this helper, not
    // the calling test.
    static void PushKey(Uint32 type, SDL_Keycode symbol, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                        Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = symbol;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void PushWindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.windowID = 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::unique_ptr<PlatformWindow> window;
    // What the window reported during SetUp, kept for the test that checks the first Size message.
    std::vector<WindowMessage> creation;
};

TEST_F(Sdl2WindowTest, NewWindowIsToldItsClientSize) {
    ASSERT_FALSE(creation.empty());
    EXPECT_EQ(creation.front().type, WindowMessageType::Size);
    EXPECT_EQ(creation.front().sizeKind, WindowSizeKind::Restored);
    EXPECT_EQ(creation.front().width, 320);
    EXPECT_EQ(creation.front().height, 200);
    EXPECT_EQ(window->ClientRect().width, 320);
}

// One row of the translation table: what SDL reports, and the key code and side the window has to
// make of it. Symbol and scancode are separate because they can disagree, as in the row that pairs
// a Cyrillic symbol with the position of A.
struct KeyCase {
    SDL_Keycode symbol;
    SDL_Scancode scancode;
    int32_t key;
    bool rightSide;
};

TEST_F(Sdl2WindowTest, KeysTranslateToVirtualKeyCodes) {
    // The two sides of a modifier share one generic code and differ only in `rightSide`. Keypad
    // digits count up from kNumpad0, and keypad Enter gives the same code as the main Enter, with
    // no side marked.
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A', false},
        {SDLK_z, SDL_SCANCODE_Z, 'Z', false},
        {0x0444, SDL_SCANCODE_A, 'A', false}, // a non-Latin layout falls back to the key's position
        {SDLK_0, SDL_SCANCODE_0, '0', false},
        {SDLK_9, SDL_SCANCODE_9, '9', false},
        {SDLK_F1, SDL_SCANCODE_F1, vk::kF1, false},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B, false},
        {SDLK_F13, SDL_SCANCODE_F13, 0x7C, false},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, vk::kShift, false},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::kShift, true},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, vk::kControl, false},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, vk::kControl, true},
        {SDLK_LALT, SDL_SCANCODE_LALT, vk::kMenu, false},
        {SDLK_RALT, SDL_SCANCODE_RALT, vk::kMenu, true},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, vk::kNumpad0, false},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, vk::kNumpad0 + 5, false},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, vk::kNumpad0 + 9, false},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, vk::kMultiply, false},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, vk::kAdd, false},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, vk::kSubtract, false},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, vk::kDecimal, false},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, vk::kDivide, false},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::kReturn, false},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, vk::kNumLock, false},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, vk::kLeft, false},
        {SDLK_UP, SDL_SCANCODE_UP, vk::kUp, false},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, vk::kRight, false},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, vk::kDown, false},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, vk::kSpace, false},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::kEscape, false},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, vk::kPrior, false},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, vk::kDelete, false},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, vk::kOem1, false},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, vk::kOem7, false},
    };
    // Every key is released within its own round. An Alt left down, for instance, would turn the
    // keys of the later rows into system keys.
    for (const KeyCase& c : cases) {
        PushKey(SDL_KEYDOWN, c.symbol, c.scancode);
        PushKey(SDL_KEYUP, c.symbol, c.scancode);
        const auto messages = pump();
        // At least two rather than exactly two, because some keys add a Char message after their
        // KeyDown. Looking at front() and back() finds the press and the release whatever lies
        // between them.
        ASSERT_GE(messages.size(), 2u) << "symbol " << c.symbol;
        EXPECT_EQ(messages.front().type, WindowMessageType::KeyDown);
        EXPECT_EQ(messages.front().key, c.key) << "symbol " << c.symbol;
        EXPECT_EQ(messages.front().rightSide, c.rightSide) << "symbol " << c.symbol;
        EXPECT_EQ(messages.back().type, WindowMessageType::KeyUp);
        EXPECT_EQ(messages.back().key, c.key);
    }
}

TEST_F(Sdl2WindowTest, UnknownKeysAreDropped) {
    // This media key has no translation, so its press yields no message at all, not one with an
    // empty key code.
    PushKey(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY);
    EXPECT_TRUE(pump().empty());
}

TEST_F(Sdl2WindowTest, KeyStateKeepsBothSidesAndTheGenericCode) {
    PushKey(SDL_KEYDOWN, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    // The messages are not looked at; the pump lets the window take in both presses before its key
    // state is asked for.
    pump();
    EXPECT_TRUE(window->IsKeyDown(vk::kShift));
    EXPECT_TRUE(window->IsKeyDown(vk::kRShift));
    EXPECT_FALSE(window->IsKeyDown(vk::kLShift));
    EXPECT_TRUE(window->IsKeyDown(vk::kLControl));
    EXPECT_FALSE(window->IsKeyDown(vk::kRControl));

    // The left Shift goes down before the right one comes up, so at no moment are both released.
    // The generic code has to follow either side and not just the latest event.
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    PushKey(SDL_KEYUP, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
    pump();
    EXPECT_TRUE(window->IsKeyDown(vk::kShift)); // the left one is still held
    EXPECT_TRUE(window->IsKeyDown(vk::kLShift));
    EXPECT_FALSE(window->IsKeyDown(vk::kRShift));

    // Left Shift and left Control are still held here. Losing the focus clears them without any
    // KeyUp messages, which is why exactly one message is expected; code that tracks keys by
    // messages alone must reset itself on FocusLost.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const auto messages = pump();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, WindowMessageType::FocusLost);
    EXPECT_FALSE(window->HasFocus());
    EXPECT_FALSE(window->IsKeyDown(vk::kShift));
    EXPECT_FALSE(window->IsKeyDown(vk::kLControl));
}

TEST_F(Sdl2WindowTest, KeysWhileAltIsHeldAreSystemKeys) {
    PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
    PushKey(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    // Alt's own release still counts as a system key, as messages[3] shows; only the B after it is
    // an ordinary key again.
    PushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
    PushKey(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    const auto messages = pump();
    ASSERT_EQ(messages.size(), 5u); // Alt+Enter gives no typed character
    EXPECT_TRUE(messages[0].system);
    EXPECT_TRUE(messages[1].system);
    EXPECT_EQ(messages[1].key, vk::kF4);
    EXPECT_TRUE(messages[2].system);
    EXPECT_TRUE(messages[3].system);
    EXPECT_FALSE(messages[4].system);
}

TEST_F(Sdl2WindowTest, RepeatedKeyDownIsMarked) {
    PushKey(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q);
    // There is no release in between: a held key gives one KeyDown per event, and just the
    // `repeat` flag tells the later ones from the first.
    PushKey(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, 1);
    const auto messages = pump();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(messages[0].repeat);
    EXPECT_TRUE(messages[1].repeat);
}

TEST_F(Sdl2WindowTest, EditingKeysAreFollowedByTheirCharacter) {
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    const auto messages = pump();
    // Three presses give five messages: Backspace and its Char, Return and its Char, then A alone.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].key, vk::kBack);
    EXPECT_EQ(messages[1].type, WindowMessageType::Char);
    EXPECT_EQ(messages[1].character, U'\b');
    EXPECT_EQ(messages[3].type, WindowMessageType::Char);
    EXPECT_EQ(messages[3].character, U'\r');
    EXPECT_EQ(messages[4].type, WindowMessageType::KeyDown); // letters type through text input
}

TEST_F(Sdl2WindowTest, TextInputArrivesAsCodePoints) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The text holds UTF-8 sequences of one, two, three and four bytes, ten bytes in all, which
    // must come out as four characters. The last lies beyond U+FFFF and still has to arrive as one
    // code point, not as a surrogate pair.
    SDL_strlcpy(event.text.text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", sizeof(event.text.text));
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    const auto messages = pump();
    const char32_t expected[] = {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'};
    ASSERT_EQ(messages.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(messages[i].type, WindowMessageType::Char);
        EXPECT_EQ(messages[i].character, expected[i]);
    }
}

TEST_F(Sdl2WindowTest, MouseEventsBecomeMouseMessages) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 33;
    // A position above the client area is negative, and it has to pass through with its sign
    // instead of being clamped to 0.
    event.motion.y = -4;
    SDL_PushEvent(&event);
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1};
    for (Uint8 button : buttons) {
        // SDL_Event is a union, so it is cleared before each use to keep fields of the previous
        // event from showing through.
        event = SDL_Event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.x = 7;
        event.button.y = 8;
        SDL_PushEvent(&event);
    }
    // Each row is a vertical step count and a direction. Every event also carries one sideways
    // step, which must not change the vertical result; the last row has nothing but that sideways
    // step.
    const Sint32 wheel[][2] = {{1, SDL_MOUSEWHEEL_NORMAL},
                               {-2, SDL_MOUSEWHEEL_NORMAL},
                               {1, SDL_MOUSEWHEEL_FLIPPED},
                               {0, SDL_MOUSEWHEEL_NORMAL}};
    for (const auto& w : wheel) {
        event = SDL_Event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = w[0];
        event.wheel.x = 1;
        event.wheel.direction = static_cast<Uint32>(w[1]);
        SDL_PushEvent(&event);
    }
    const auto messages = pump();
    // Nine events go in: one motion, four buttons and four wheel turns. Seven messages come out,
    // one for the motion and three each for the buttons and the wheel.
    ASSERT_EQ(messages.size(), 7u); // the fourth button and the sideways wheel have no message
    EXPECT_EQ(messages[0].type, WindowMessageType::MouseMove);
    EXPECT_EQ(messages[0].x, 33);
    EXPECT_EQ(messages[0].y, -4);
    EXPECT_EQ(messages[1].button, kMouseLeft);
    EXPECT_EQ(messages[2].button, kMouseRight);
    EXPECT_EQ(messages[3].button, kMouseMiddle);
    EXPECT_EQ(messages[3].type, WindowMessageType::ButtonDown);
    EXPECT_EQ(messages[3].x, 7);
    // One wheel step is worth 120, so -2 steps give -240. A flipped wheel reports the opposite
    // sign, so its +1 becomes -120.
    EXPECT_EQ(messages[4].wheelDelta, 120);
    EXPECT_EQ(messages[5].wheelDelta, -240);
    EXPECT_EQ(messages[6].wheelDelta, -120);
}

TEST_F(Sdl2WindowTest, QuitAndCloseBecomeCloseRequests) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Sent after both close requests to show that they are only requests: the window still exists,
    // reports the event and has the focus.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const auto messages = pump();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, WindowMessageType::Close);
    EXPECT_EQ(messages[1].type, WindowMessageType::Close);
    EXPECT_EQ(messages[2].type, WindowMessageType::FocusGained);
    EXPECT_TRUE(window->HasFocus());
}

TEST_F(Sdl2WindowTest, ClipboardRoundTrip) {
    ASSERT_TRUE(window->SetClipboardText("caf\xC3\xA9 \xE2\x82\xAC").Ok());
    EXPECT_TRUE(window->ClipboardHasText());
    EXPECT_EQ(window->ClipboardText(), "caf\xC3\xA9 \xE2\x82\xAC");
    // Setting an empty text succeeds, but the clipboard then counts as holding no text, and
    // reading it gives an empty string and not the earlier one.
    ASSERT_TRUE(window->SetClipboardText("").Ok());
    EXPECT_FALSE(window->ClipboardHasText());
    EXPECT_EQ(window->ClipboardText(), "");
}

TEST_F(Sdl2WindowTest, SizeLimitsBindTheClientSize) {
    // The first pair is the minimum, the second the maximum, and a 0 leaves that side unlimited.
    // So 100 x 100 is raised to 300 x 150, while 900 x 700 becomes 400 x 700 because only the
    // width has an upper limit.
    window->SetSizeLimits({300, 150}, {400, 0});
    window->SetClientSize(100, 100);
    EXPECT_EQ(window->ClientRect().width, 300);
    EXPECT_EQ(window->ClientRect().height, 150);
    window->SetClientSize(900, 700);
    EXPECT_EQ(window->ClientRect().width, 400);
    EXPECT_EQ(window->ClientRect().height, 700) << "0 is no maximum";
    // All zeros lift both limits again; under the old minimum the width of 120 would have been
    // raised to 300.
    window->SetSizeLimits({0, 0}, {0, 0});
    window->SetClientSize(120, 90);
    EXPECT_EQ(window->ClientRect().width, 120);
}

TEST_F(Sdl2WindowTest, SentNumLockPressFlipsTheToggleAndArrivesAsKeys) {
    // The toggle's starting state is not assumed, so the test compares against it instead of
    // expecting on or off.
    const bool before = window->NumLockOn();
    window->SendKey(vk::kNumLock, true);
    window->SendKey(vk::kNumLock, false);
    // Checked before any pump: the toggle has changed already, while the key messages are still
    // waiting in the queue.
    EXPECT_NE(window->NumLockOn(), before);
    const std::vector<WindowMessage> messages = pump();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].type, WindowMessageType::KeyDown);
    EXPECT_EQ(messages[0].key, vk::kNumLock);
    EXPECT_EQ(messages[1].type, WindowMessageType::KeyUp);
    EXPECT_FALSE(window->IsKeyDown(vk::kNumLock));
    // A second press without a release brings the toggle back to where it began and, once pumped,
    // leaves the key down. Toggle and key state are thus independent.
    window->SendKey(vk::kNumLock, true);
    EXPECT_EQ(window->NumLockOn(), before);
    pump();
    EXPECT_TRUE(window->IsKeyDown(vk::kNumLock));
}

TEST_F(Sdl2WindowTest, OffscreenAFullscreenWindowKeepsItsSizeBeyondTheDisplays) {
    // The tests run on the offscreen driver, whose nominal 1024 x 768 display shows no window.
    EXPECT_FALSE(window->BoundsWindows());
    window->SetClientSize(1920, 1080);
    window->SetFullscreen(true);
    EXPECT_EQ(window->ClientRect().width, 1920);
    EXPECT_EQ(window->ClientRect().height, 1080);
    // Confirms that the display really is narrower than the window; otherwise the unchanged size
    // above would prove nothing.
    EXPECT_LT(window->DisplayBounds().width, 1920);
    window->SetFullscreen(false);
    window->SetClientSize(320, 200); // the display reset's part when leaving fullscreen
    EXPECT_EQ(window->ClientRect().width, 320);
    EXPECT_EQ(window->ClientRect().height, 200);
}

TEST_F(Sdl2WindowTest, DisplayAndFrameAreReported) {
    const WindowRect display = window->DisplayBounds();
    EXPECT_GT(display.width, 0);
    EXPECT_GT(display.height, 0);
    ASSERT_FALSE(window->Monitors().empty());
    EXPECT_EQ(window->Monitors().front().width, display.width);
    // The frame height depends on the style asked about, not on the style the window has at the
    // moment.
    EXPECT_EQ(window->FrameHeight(WindowStyle::Borderless), 0);
    EXPECT_GT(window->FrameHeight(WindowStyle::Fixed), 0);
}

TEST_F(Sdl2WindowTest, FingersBecomeTouchMessagesInClientPixels) {
    const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    for (Uint32 type : types) {
        SDL_Event event{};
        event.type = type;
        // The same id goes into all three events and must come out of all three messages, as it is
        // what ties a motion and a release to their touch.
        event.tfinger.fingerId = 42;
        // SDL gives finger positions as fractions of the window, so the expected pixels are 0.5 *
        // 320 = 160 and 0.25 * 200 = 50.
        event.tfinger.x = 0.5f;
        event.tfinger.y = 0.25f;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    const auto messages = pump();
    const WindowMessageType expected[] = {WindowMessageType::TouchDown, WindowMessageType::TouchMove,
                                          WindowMessageType::TouchUp};
    ASSERT_EQ(messages.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].type, expected[i]);
        EXPECT_EQ(messages[i].touchId, 42);
        EXPECT_EQ(messages[i].x, 160); // the window is 320 x 200
        EXPECT_EQ(messages[i].y, 50);
    }
}

} // namespace
} // namespace vornak
