#include "engine/app/window/window_operations.h"
#include "tests/engine/app/app_fixture.h"

namespace vornak {
namespace {

class MainWindowTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The one display sits at the origin, and the fitted sizes and centred positions below are
        // worked out from its 1366 x 768. It has to be set before a window is created, because
        // creation reads it.
        window->SetMonitors({WindowRect{0, 0, 1366, 768}});
    }

    // Injects one size message and pumps it at once, so the state can be checked as soon as this
    // returns.
    void sizeMessage(int32_t width, int32_t height, WindowSizeKind kind = WindowSizeKind::Restored) {
        WindowMessage size = Message(WindowMessageType::Size);
        size.width = width;
        size.height = height;
        size.sizeKind = kind;
        window->Inject(size);
        Window_ProcessMessages();
    }
};

struct FitCase {
    uint32_t flags;
    int32_t width, height;
};

TEST_F(MainWindowTest, LargeGameShrinksToTheScreen) {
    // A 1920 x 1080 game is fitted to 1366 x 768. With a frame the height left is 737, and keeping
    // the aspect gives 737 * 1920 / 1080 = 1310 for the width. Without a frame the full 768 is
    // free and the width of 1366 already matches 16:9 after rounding down.
    const FitCase cases[] = {
        {window_flag::kKeepAspect, 1310, 737}, // 16:9 kept by width, then by height
        {0, 1366, 737},                        // each side cut on its own
        {window_flag::kBorderless, 1366, 768}, // no frame to leave room for
        {window_flag::kKeepAspect | window_flag::kBorderless, 1366, 768},
    };
    for (const FitCase& c : cases) {
        // Starts each case from default state, so nothing fitted or remembered for the previous
        // flags carries over.
        Window_State() = WindowState{};
        WindowCreateOptions options;
        options.width = 1920;
        options.height = 1080;
        options.infoFlags = c.flags;
        ASSERT_TRUE(Window_Create(options));
        EXPECT_EQ(Window_State().clientWidth, c.width) << "flags " << c.flags;
        EXPECT_EQ(Window_State().clientHeight, c.height) << "flags " << c.flags;
        EXPECT_EQ(Window_GetClientWidth(), c.width);
        // The size the game asked for stays on record even though the client area was made
        // smaller.
        EXPECT_EQ(Window_State().headerWidth, 1920);
        Window_Destroy();
    }
}

TEST_F(MainWindowTest, AWindowDrawnOffscreenKeepsTheGamesSizeBeyondTheDisplays) {
    // Must come before createWindow, since the size is fitted to the display during creation.
    window->SetBoundsWindows(false);
    createWindow(1920, 1080, window_flag::kKeepAspect);
    EXPECT_EQ(Window_GetClientWidth(), 1920);
    EXPECT_EQ(Window_GetClientHeight(), 1080);
    EXPECT_EQ(window->ClientRect().width, 1920);
    EXPECT_EQ(window->DisplayBounds().width, 1366) << "the display still reports its own size";
}

TEST_F(MainWindowTest, SmallGameKeepsItsSizeCentredWithTheCaption) {
    createWindow(640, 480, window_flag::kResizable | window_flag::kShowCursor);
    const WindowRect client = window->ClientRect();
    EXPECT_EQ(client.width, 640);
    EXPECT_EQ(client.x, (1366 - 640) / 2);
    // Half the frame height is added to the plain centre of (768 - 480) / 2 = 144, so that caption
    // and client area are centred together.
    EXPECT_EQ(client.y, (768 - 480 + kStandardFrameHeight) / 2);
    EXPECT_EQ(window->Style(), WindowStyle::Resizable);
    EXPECT_EQ(window->Caption(), "Made with Tarvex: Korvel");
    EXPECT_EQ(window->Cursor(), SystemCursor::Arrow);
    EXPECT_EQ(Window_State().cursorKind, 0);
}

TEST_F(MainWindowTest, CursorIsHiddenUnlessTheGameShowsIt) {
    createWindow(640, 480, 0);
    EXPECT_EQ(window->Cursor(), SystemCursor::None);
    EXPECT_EQ(Window_State().cursorKind, -1);
}

TEST_F(MainWindowTest, FullscreenStartMakesAPopUpAndRemembersTheWindowedSize) {
    createWindow(800, 600, window_flag::kStartFullscreen | window_flag::kResizable);
    EXPECT_TRUE(window->Fullscreen());
    EXPECT_EQ(window->Style(), WindowStyle::Borderless);
    // The state keeps the style the game asked for while the real window is a borderless pop-up.
    EXPECT_EQ(Window_State().style, WindowStyle::Resizable);
    EXPECT_EQ(Window_State().windowedWidth, 800);
    sizeMessage(1366, 768);
    EXPECT_EQ(Window_State().displayResetCountdown, 0); // sizes are the display's business while fullscreen
}

TEST_F(MainWindowTest, CreationFailsWithoutAPlatformWindow) {
    Window_SetPlatform(nullptr);
    WindowCreateOptions options;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(Window_Create(options));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to create mainwindow\n");
    EXPECT_EQ(Window_GetClientWidth(), 0);
    EXPECT_FALSE(Window_ProcessMessages());
}

TEST_F(MainWindowTest, FirstSizeMessageIsTheCreationsOwn) {
    createWindow(); // pumps the creation's size message
    EXPECT_EQ(Window_State().displayResetCountdown, 0);
    EXPECT_EQ(Window_State().pendingWidth, -1);
    // A minimised window has no size worth resetting for, so the message is dropped. The maximised
    // one with the same numbers counts.
    sizeMessage(700, 500, WindowSizeKind::Minimised);
    EXPECT_EQ(Window_State().displayResetCountdown, 0);
    sizeMessage(700, 500, WindowSizeKind::Maximised);
    EXPECT_EQ(Window_State().displayResetCountdown, 10);
    EXPECT_TRUE(Window_State().resized);
    EXPECT_EQ(Window_State().pendingWidth, 700);
    EXPECT_EQ(Window_State().pendingHeight, 500);
    // A side of 0 withdraws the pending size as a whole: both sides go back to -1, not just the
    // width.
    sizeMessage(0, 500);
    EXPECT_EQ(Window_State().pendingWidth, -1);
    EXPECT_EQ(Window_State().pendingHeight, -1);
}

TEST_F(MainWindowTest, SizeMessagesWaitWhileTheDisplayResizesItsBuffers) {
    createWindow();
    Window_State().displayResizingBuffers = true;
    sizeMessage(700, 500);
    EXPECT_EQ(Window_State().displayResetCountdown, 0);
    Window_State().displayResizingBuffers = false;
    sizeMessage(700, 500);
    EXPECT_EQ(Window_State().displayResetCountdown, 10);
}

// The window reports a size the engine gave it as a size message: that echo must not start a
// second display reset ten frames after the one that made the change.
TEST_F(MainWindowTest, TheEnginesOwnResizeComingBackStartsNoDisplayReset) {
    createWindow();
    Window_ResizeClient(*window, 800, 600);
    EXPECT_EQ(Window_GetClientWidth(), 800);
    EXPECT_EQ(Window_GetClientHeight(), 600);
    sizeMessage(800, 600);
    EXPECT_EQ(Window_State().displayResetCountdown, 0);
    sizeMessage(800, 600); // only one message is the echo: a second one is the user's
    EXPECT_EQ(Window_State().displayResetCountdown, 10);
}

TEST_F(MainWindowTest, SizeMessagesTheEngineDidNotCauseStillStartAReset) {
    struct Case {
        const char* what;
        WindowPoint given; ///< the size the engine gives the 640 x 480 window
        WindowPoint reported;
    };
    // In the first case the reported size differs from the one given, so it is not the echo. In
    // the second the engine's resize changes nothing, so no echo is due and the message counts as
    // an outside one.
    const Case cases[] = {
        {"the user's size after the engine's", {800, 600}, {1024, 700}},
        {"a resize to the size the window has already", {640, 480}, {640, 480}},
    };
    createWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the window back to 640 x 480, which the second case relies on: from 800 x 600 its
        // resize would be a real change and the message would pass for the echo.
        window->SetClientSize(640, 480);
        Window_State().displayResetCountdown = 0;
        Window_ResizeClient(*window, c.given.x, c.given.y);
        sizeMessage(c.reported.x, c.reported.y);
        EXPECT_EQ(Window_State().displayResetCountdown, 10);
        EXPECT_EQ(Window_State().pendingWidth, c.reported.x);
    }
}

TEST_F(MainWindowTest, LeavingFullscreenForTheSizeAskedForIsResetOnce) {
    createWindow();
    Window_SetFullscreen(true);
    Window_ApplyFullscreen();
    // While fullscreen the size is only noted. The window takes it when Window_ApplyFullscreen
    // leaves fullscreen.
    Window_SetSize(960, 540);
    Window_SetFullscreen(false);
    Window_ApplyFullscreen(); // the reset due now reads the window's new size
    // Clears the countdown left by the switch, so the 0 checked at the end shows that the size
    // message itself started nothing.
    Window_State().displayResetCountdown = 0;
    EXPECT_EQ(Window_GetClientWidth(), 960);
    sizeMessage(960, 540);
    EXPECT_EQ(Window_State().displayResetCountdown, 0);
}

TEST_F(MainWindowTest, RegainingFocusOutOfFullscreenAsksForADisplayReset) {
    createWindow();
    // Sets the wish without applying it, so the window is still windowed when the focus comes
    // back.
    Window_State().fullscreenWanted = true;
    window->Inject(Message(WindowMessageType::FocusGained));
    ::testing::internal::CaptureStdout();
    Window_ProcessMessages();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Trying to reset display as we're not in fullscreen\n");
    EXPECT_EQ(Window_State().displayResetCountdown, 10);
}

} // namespace
} // namespace vornak
