/*
 * Calls the window and clipboard builtins by name, as a game would, and checks what they return,
 * what they leave in Window_State and what reaches the platform window. Size and fullscreen calls
 * do not act at once: they note the wanted values and start a countdown, which is 10 for a size
 * and 1 for a fullscreen switch. Position, caption, cursor and size limits go straight to the
 * window. Messages such as lost focus or a key press take effect once they are pumped.
 */
#include "engine/app/window/window_builtins.h"
#include "engine/gfx/device/graphics_device.h"

#include "engine/app/window/window_operations.h"
#include <gmock/gmock.h>

#include "engine/builtins/array_functions.h"
#include "tests/engine/app/app_builtin_fixture.h"

namespace vornak {
namespace {

class WindowBuiltins : public AppBuiltinTest {
  protected:
    // Hands the window registration to the base fixture, which makes these builtins callable by
    // name.
    WindowBuiltins() : AppBuiltinTest(Builtins_RegisterWindow) {}

    void SetUp() override {
        AppBuiltinTest::SetUp();
        // The display comes before the window because creation centres the window on it.
        window->SetMonitors({WindowRect{0, 0, 1366, 768}});
        createWindow(640, 480, window_flag::kShowCursor);
    }

    // One Alt+Enter stroke. Return goes down while Menu is still held, which is what sets it apart
    // from Enter alone, and both keys are up again at the end so that strokes can follow each
    // other.
    void altEnter() {
        press(vk::kMenu);
        press(vk::kReturn);
        release(vk::kReturn);
        release(vk::kMenu);
        Window_ProcessMessages();
    }
};

TEST_F(WindowBuiltins, SetSizeStartsTheResizeCountdownOnlyForANewSize) {
    Call("window_set_size", {640.0, 480.0});
    EXPECT_EQ(Window_State().displayResetCountdown, 0) << "the current size";
    // The current size is still noted as pending, though it starts no countdown.
    EXPECT_EQ(Window_State().pendingWidth, 640);
    Call("window_set_size", {0.0, 300.0});
    // One side of 0 rejects the whole call: the valid height of 300 is not taken either.
    EXPECT_EQ(Window_State().pendingHeight, 480) << "a size of 0 is ignored";
    Call("window_set_size", {800.0, 600.0});
    EXPECT_EQ(Window_State().displayResetCountdown, 10);
    EXPECT_EQ(Window_State().pendingWidth, 800);
    EXPECT_EQ(Window_State().pendingHeight, 600);
    EXPECT_EQ(Real("window_get_width"), 640) << "the client keeps its size until the display reset";
}

TEST_F(WindowBuiltins, FullscreenSwitchIsDueNextFrameAndNotDelayedByAResize) {
    EXPECT_EQ(Real("window_get_fullscreen"), 0);
    Call("window_set_fullscreen", {Value::Bool(true)});
    // The getter reports the wish straight away, before any frame has applied the switch.
    EXPECT_EQ(Real("window_get_fullscreen"), 1);
    EXPECT_EQ(Window_State().displayResetCountdown, 1);
    // The windowed size is saved when the switch is asked for, so there is a size to go back to.
    EXPECT_EQ(Window_State().windowedWidth, 640);
    EXPECT_EQ(Window_State().windowedHeight, 480);
    Call("window_set_size", {800.0, 600.0});
    // The switch is due in one frame. Had the resize put its own 10 here, the switch would have
    // come nine frames late.
    EXPECT_EQ(Window_State().displayResetCountdown, 1);
    EXPECT_EQ(Window_State().pendingWidth, 800) << "the size is still noted for the reset";

    Window_State().displayResetCountdown = 0; // the frame applied it
    Call("window_set_fullscreen", {Value::Bool(true)});
    EXPECT_EQ(Window_State().displayResetCountdown, 0) << "no change, no reset";
    Call("window_set_size", {900.0, 700.0});
    EXPECT_EQ(Window_State().displayResetCountdown, 0) << "no resize countdown while fullscreen";
    Call("window_set_fullscreen", {Value::Bool(false)});
    EXPECT_EQ(Real("window_get_fullscreen"), 0);
    // Leaving fullscreen uses the same one-frame countdown as entering it.
    EXPECT_EQ(Window_State().displayResetCountdown, 1);
}

TEST_F(WindowBuiltins, AltEnterTogglesFullscreenWhenTheOptionIsOn) {
    altEnter();
    EXPECT_TRUE(Window_GetFullscreen());
    altEnter();
    EXPECT_FALSE(Window_GetFullscreen());
    press(vk::kReturn); // Enter alone
    Window_ProcessMessages();
    EXPECT_FALSE(Window_GetFullscreen());
    // Lets go of Return so that the next stroke begins with a fresh key press.
    release(vk::kReturn);
    Window_State().altEnterToggles = false;
    altEnter();
    EXPECT_FALSE(Window_GetFullscreen());
}

TEST_F(WindowBuiltins, CaptionIsStoredAndSentToTheWindow) {
    // The two escaped bytes are one accented letter in UTF-8. They must come back unchanged from
    // the getter and in the window's title.
    Call("window_set_caption", {"Vornak \xC3\xA9"});
    EXPECT_EQ(Text(Call("window_get_caption")), "Vornak \xC3\xA9");
    EXPECT_EQ(window->Caption(), "Vornak \xC3\xA9");
    Call("window_set_caption", {""});
    EXPECT_EQ(Text(Call("window_get_caption")), "");
    EXPECT_EQ(window->Caption(), "");
    // A null caption is taken as the empty one.
    Window_SetCaption(nullptr);
    EXPECT_EQ(Window_GetCaption(), "");
}

TEST_F(WindowBuiltins, ColourIsKeptOpaqueAndReadWithoutItsAlpha) {
    // The second colour is above the signed 32-bit range and carries an alpha of 0xAB. It reads
    // back as 0x123456, while the stored colour has 0xFF in its top byte. Even 0 is stored opaque.
    for (const double colour : {double(0x00123456), double(0xAB123456u), 0.0}) {
        Call("window_set_colour", {colour});
        EXPECT_EQ(Real("window_get_colour"), double(uint32_t(colour) & 0xFFFFFF));
        EXPECT_EQ(Real("window_get_color"), double(uint32_t(colour) & 0xFFFFFF));
        EXPECT_EQ(Window_State().backgroundColour >> 24, 0xFFu);
    }
    // Both spellings share one colour: what one sets, the other reads.
    Call("window_set_color", {double(0x0000FF)});
    EXPECT_EQ(Real("window_get_colour"), double(0x0000FF));
}

TEST_F(WindowBuiltins, CursorKindsMapToTheCursorTable) {
    struct Row {
        int32_t kind;
        SystemCursor cursor;
    };
    // Several kinds share a cursor, for example -13, -16 and -18 all show No. The getter therefore
    // has to return the stored kind, as the cursor alone would not tell them apart.
    const Row rows[] = {
        {0, SystemCursor::Arrow},     {-2, SystemCursor::Arrow},        {-1, SystemCursor::None},
        {-5, SystemCursor::None},     {-3, SystemCursor::Cross},        {-4, SystemCursor::IBeam},
        {-6, SystemCursor::SizeNESW}, {-7, SystemCursor::SizeNS},       {-8, SystemCursor::SizeNWSE},
        {-9, SystemCursor::SizeWE},   {-10, SystemCursor::UpArrow},     {-11, SystemCursor::Wait},
        {-12, SystemCursor::Hand},    {-13, SystemCursor::No},          {-16, SystemCursor::No},
        {-18, SystemCursor::No},      {-19, SystemCursor::AppStarting}, {-20, SystemCursor::Help},
        {-21, SystemCursor::Hand},    {-22, SystemCursor::SizeAll},
    };
    for (const Row& row : rows) {
        Call("window_set_cursor", {double(row.kind)});
        EXPECT_EQ(window->Cursor(), row.cursor) << row.kind;
        EXPECT_EQ(Real("window_get_cursor"), row.kind);
    }
    // Shows a known cursor first, so that the check after kind 7 can tell an untouched cursor from
    // a changed one.
    Call("window_set_cursor", {-3.0});
    Call("window_set_cursor", {7.0});
    EXPECT_EQ(Real("window_get_cursor"), 7) << "any other kind is only stored";
    EXPECT_EQ(window->Cursor(), SystemCursor::Cross);
    // With the option at 0 the kind is still stored, but -4 does not bring up its IBeam.
    Window_State().showCursorOption = 0;
    Call("window_set_cursor", {-4.0});
    EXPECT_EQ(Real("window_get_cursor"), -4);
    EXPECT_EQ(window->Cursor(), SystemCursor::Cross) << "the option keeps the system cursor";
}

TEST_F(WindowBuiltins, PositionAndCentreMoveTheClientAreaUnlessFullscreen) {
    Call("window_set_position", {100.0, 50.0});
    EXPECT_EQ(Real("window_get_x"), 100);
    EXPECT_EQ(Real("window_get_y"), 50);
    Call("window_center");
    // The centre is (1366 - 640) / 2 = 363 across. Down, half the frame height is added to leave
    // room for the caption.
    EXPECT_EQ(Real("window_get_x"), (1366 - 640) / 2);
    EXPECT_EQ(Real("window_get_y"), (768 - 480 + kStandardFrameHeight) / 2);
    // Asking for fullscreen is enough to block moves, even before the switch is applied.
    Window_SetFullscreen(true);
    Call("window_set_position", {3.0, 4.0});
    Call("window_set_rectangle", {5.0, 6.0, 700.0, 500.0});
    EXPECT_EQ(Real("window_get_x"), (1366 - 640) / 2);
    // Of the rectangle call only the move is refused. Its size is still recorded for the reset.
    EXPECT_TRUE(Window_State().resized);
    EXPECT_EQ(Window_State().pendingWidth, 700);
}

TEST_F(WindowBuiltins, RectangleMovesResizesAndMarksResized) {
    Call("window_set_rectangle", {10.0, 20.0, 800.0, 600.0});
    EXPECT_EQ(Real("window_get_x"), 10);
    EXPECT_EQ(Real("window_get_y"), 20);
    EXPECT_EQ(Window_State().pendingWidth, 800);
    EXPECT_EQ(Window_State().displayResetCountdown, 10);
    EXPECT_TRUE(Window_State().resized);
}

TEST_F(WindowBuiltins, SizeLimitsReachThePlatformWindow) {
    Call("window_set_min_width", {320.0});
    Call("window_set_min_height", {200.0});
    Call("window_set_max_width", {1280.0});
    // A negative limit is passed on as it is, with no clamping, to the state and to the window.
    Call("window_set_max_height", {-5.0});
    EXPECT_EQ(window->MinimumSize().x, 320);
    EXPECT_EQ(window->MinimumSize().y, 200);
    EXPECT_EQ(window->MaximumSize().x, 1280);
    EXPECT_EQ(window->MaximumSize().y, -5);
    EXPECT_EQ(Window_State().maxHeight, -5);
}

TEST_F(WindowBuiltins, MouseSetOnlyWhileTheWindowHasTheFocus) {
    Call("window_set_position", {100.0, 50.0});
    Call("window_mouse_set", {10.0, 20.0});
    // The position given is relative to the client area: 100 + 10 across and 50 + 20 down on the
    // screen.
    EXPECT_EQ(window->CursorScreenPosition().x, 110);
    EXPECT_EQ(window->CursorScreenPosition().y, 70);
    EXPECT_EQ(Real("window_has_focus"), 1);
    // The focus changes only when the message is pumped. Without the focus the cursor stays at
    // 110, where a move would have put it at 130.
    window->Inject(Message(WindowMessageType::FocusLost));
    Window_ProcessMessages();
    EXPECT_EQ(Real("window_has_focus"), 0);
    Call("window_mouse_set", {30.0, 40.0});
    EXPECT_EQ(window->CursorScreenPosition().x, 110) << "a window in the background moves no cursor";
}

TEST_F(WindowBuiltins, MousePositionWithoutARoomIsTheWindowPosition) {
    WindowMessage move = Message(WindowMessageType::MouseMove);
    move.x = 33;
    move.y = 44;
    window->Inject(move);
    // The builtins read the mouse as it was taken in by a frame, so the injected move needs a step
    // first.
    step();
    EXPECT_EQ(Real("window_mouse_get_x"), 33);
    EXPECT_EQ(Real("window_mouse_get_y"), 44);
    EXPECT_EQ(Real("window_views_mouse_get_x"), 33);
    EXPECT_EQ(Real("window_views_mouse_get_y"), 44);
    EXPECT_EQ(Real1("window_view_mouse_get_x", 0), 0) << "no view is drawn";
    EXPECT_EQ(Real1("window_view_mouse_get_y", 40), 0);
}

TEST_F(WindowBuiltins, VisibleRectsGiveEightNumbersPerMonitor) {
    window->SetMonitors({WindowRect{0, 0, 1920, 1080}, WindowRect{1920, 0, 1280, 1024}});
    const Value rects = Call("window_get_visible_rects", {100.0, 200.0, 740.0, 680.0});
    ASSERT_EQ(rects.kind(), KIND_ARRAY);
    // Each monitor gives four numbers for the visible part of the rectangle, then four for the
    // monitor itself, all as corners and not sizes. The second monitor thus ends at 1920 + 1280 =
    // 3200, and its visible part is four zeros as nothing overlaps it.
    const double expected[] = {100, 200, 740, 680, 0, 0, 1920, 1080, 0, 0, 0, 0, 1920, 0, 3200, 1024};
    // An assertion, because the loop below indexes all 16 elements.
    ASSERT_EQ(Array_Length1D(rects.raw()), 16);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(rects.at(i).real(), expected[i]) << i;

    // This rectangle straddles both monitors and starts above them. It is split at x = 1920, and
    // its top of -10 is clipped to 0.
    const Value across = Call("window_get_visible_rects", {1800.0, -10.0, 2000.0, 100.0});
    const double overlap[] = {1800, 0, 1920, 100, 1920, 0, 2000, 100};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(across.at(i).real(), overlap[i]) << i;
        // The second monitor's numbers start at element 8.
        EXPECT_EQ(across.at(8 + i).real(), overlap[4 + i]) << i;
    }
}

TEST_F(WindowBuiltins, ClipboardTakesOnlyStringsAndTheEmptyStringClearsIt) {
    EXPECT_EQ(Real("clipboard_has_text"), 0);
    EXPECT_EQ(Text(Call("clipboard_get_text")), "");
    // The result differs by outcome: undefined when a string was taken, 0 when the argument was a
    // number or was left out.
    EXPECT_EQ(Call("clipboard_set_text", {"caf\xC3\xA9"}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Real("clipboard_has_text"), 1);
    EXPECT_EQ(Text(Call("clipboard_get_text")), "caf\xC3\xA9");
    EXPECT_EQ(Real("clipboard_set_text", {12.0}), 0);
    EXPECT_EQ(Text(Call("clipboard_get_text")), "caf\xC3\xA9") << "a number changes nothing";
    EXPECT_EQ(Real("clipboard_set_text", {}), 0);
    Call("clipboard_set_text", {""});
    EXPECT_EQ(Real("clipboard_has_text"), 0);
}

TEST_F(WindowBuiltins, FixedAnswersAndHandles) {
    for (const char* name :
         {"window_get_showborder", "window_get_showicons", "window_get_sizeable", "window_get_stayontop"})
        EXPECT_EQ(Real(name), 0) << name;
    EXPECT_EQ(Real("window_get_visible"), 1);
    const Value handle = Call("window_handle");
    EXPECT_EQ(handle.kind(), KIND_PTR);
    // The handle is the address of the platform window object itself.
    EXPECT_EQ(handle.raw()->ptr, static_cast<void*>(window));
    const Value device = Call("window_device");
    EXPECT_EQ(device.kind(), KIND_PTR);
    EXPECT_EQ(device.raw()->ptr, static_cast<void*>(GR_Device()));
    EXPECT_EQ(RegisteredCount("window_set_rectangle"), 4);
    EXPECT_EQ(RegisteredCount("window_view_mouse_set"), 3);
    EXPECT_EQ(RegisteredCount("window_views_mouse_set"), 2);
    // Destroyed last, since the checks above need a live window. Without one the getters answer 0.
    Window_Destroy();
    EXPECT_EQ(Real("window_get_visible"), 0);
    EXPECT_EQ(Real("window_get_x"), 0);
}

TEST_F(WindowBuiltins, ArgumentMessagesNameTheBuiltin) {
    // Arguments are counted from 1 in the message, and the kind found is given in brackets. Only
    // the start is compared because more text may follow.
    EXPECT_THAT(FatalMessage("window_set_size", {800.0, Value::Of(KIND_UNDEFINED)}),
                ::testing::StartsWith("window_set_size argument 2 incorrect type (undefined)"));
    EXPECT_THAT(FatalMessage("window_set_fullscreen", {"yes"}),
                ::testing::StartsWith("window_set_fullscreen argument 1 incorrect type (string)"));
    EXPECT_EQ(FatalMessage("window_set_fullscreen", {Value::Of(KIND_UNDEFINED)}), "")
        << "undefined reads as false";
    // The fourth argument is left out, and a missing argument is reported as undefined.
    EXPECT_THAT(FatalMessage("window_get_visible_rects", {1.0, 2.0, 3.0}),
                ::testing::StartsWith("window_get_visible_rects argument 4 incorrect type (undefined)"));
}

} // namespace
} // namespace vornak
