/*
 * Keeps what game code asks of the main window in the shared WindowState and passes it on to the
 * platform window when one exists. Position, size limits, caption, cursor and mouse moves go to
 * the platform at once. Size and fullscreen requests are stored together with a countdown to a
 * display reset, and Window_ApplyFullscreen and Window_ResizeClient then carry them out. The
 * message handlers read the same state, so the order in which its fields are written matters here.
 */
#include "engine/app/window/window_operations.h"

#include <algorithm>

#include "engine/app/window/main_window.h"

namespace vornak {

namespace {

/// A display reset that starts a fullscreen switch next frame; a resize waits longer.
constexpr int32_t kFullscreenResetFrames = 1;
// Also the least wait after a resize request: a new request raises a shorter countdown back to 10.
constexpr int32_t kResizeResetFrames = 10;

struct CursorEntry {
    int32_t kind;
    SystemCursor cursor;
};

// Searched from the top by Window_CursorOfKind. The kinds from kNoDrop down to kNo have no rows,
// because that function answers them by range before it looks here.
constexpr CursorEntry kCursorTable[] = {
    {cursor_kind::kDefault, SystemCursor::Arrow},
    {cursor_kind::kArrow, SystemCursor::Arrow},
    {cursor_kind::kNone, SystemCursor::None},
    {cursor_kind::kNoneAlias, SystemCursor::None},
    {cursor_kind::kCross, SystemCursor::Cross},
    {cursor_kind::kBeam, SystemCursor::IBeam},
    {cursor_kind::kSizeNESW, SystemCursor::SizeNESW},
    {cursor_kind::kSizeNS, SystemCursor::SizeNS},
    {cursor_kind::kSizeNWSE, SystemCursor::SizeNWSE},
    {cursor_kind::kSizeWE, SystemCursor::SizeWE},
    {cursor_kind::kUpArrow, SystemCursor::UpArrow},
    {cursor_kind::kHourglass, SystemCursor::Wait},
    {cursor_kind::kDrag, SystemCursor::Hand},
    {cursor_kind::kHandPoint, SystemCursor::Hand},
    {cursor_kind::kAppStart, SystemCursor::AppStarting},
    {cursor_kind::kHelp, SystemCursor::Help},
    {cursor_kind::kSizeAll, SystemCursor::SizeAll},
};

/// The platform window when it exists; null otherwise.
PlatformWindow* LiveWindow() {
    // The platform object can be there while its window is not, so both are checked.
    PlatformWindow* platform = Window_Platform();
    return platform && platform->Exists() ? platform : nullptr;
}

// Sends both pairs together, since the platform takes a minimum and a maximum size in one call.
// Without a window the new limit just stays in the state.
void ApplySizeLimits() {
    const WindowState& state = Window_State();
    if (PlatformWindow* platform = LiveWindow())
        platform->SetSizeLimits({state.minWidth, state.minHeight}, {state.maxWidth, state.maxHeight});
}

} // namespace

// For a 1920x1080 screen at (0, 0), an 800x600 client and a frame of 30, x is 560 and y is (1080 -
// 600 + 30) / 2 = 255. The whole window is then 630 high and starts at 225, which leaves 225 free
// above and below. A client wider than the screen gets an x left of the screen's edge.
WindowPoint Window_CentredClientOrigin(const WindowRect& screen, int32_t width, int32_t height,
                                       int32_t frame) {
    // The frame above the client area counts in the whole window's height.
    return {screen.x + (screen.width - width) / 2, screen.y + (screen.height - height + frame) / 2};
}

// 0 is also a real position, so the result alone does not tell whether a window exists.
int32_t Window_GetX() {
    const PlatformWindow* platform = LiveWindow();
    return platform ? platform->ClientRect().x : 0;
}

int32_t Window_GetY() {
    const PlatformWindow* platform = LiveWindow();
    return platform ? platform->ClientRect().y : 0;
}

void Window_Center() {
    PlatformWindow* platform = LiveWindow();
    if (!platform || Window_State().fullscreenWanted) return;
    // Uses the size the window has now. A size still waiting from Window_SetSize does not count
    // until the reset has applied it.
    const WindowRect client = platform->ClientRect();
    const WindowPoint origin = Window_CentredClientOrigin(
        platform->DisplayBounds(), client.width, client.height, platform->FrameHeight(Window_State().style));
    platform->SetPosition(origin.x, origin.y);
}

// A position given in fullscreen is dropped, not kept for later, unlike a size.
void Window_SetPosition(int32_t x, int32_t y) {
    PlatformWindow* platform = LiveWindow();
    if (platform && !Window_State().fullscreenWanted) platform->SetPosition(x, y);
}

void Window_SetSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    WindowState& state = Window_State();
    // Stored even in fullscreen or when the size does not change: Window_ApplyFullscreen reads it
    // when the window comes back from fullscreen.
    state.pendingWidth = width;
    state.pendingHeight = height;
    // A countdown of 0 or 4 becomes 10. One that stands at 1 stays at 1, and that reset finds the
    // pending size already stored.
    const bool changes = width != Window_GetClientWidth() || height != Window_GetClientHeight();
    // A fullscreen switch already due next frame is not delayed by the resize.
    if (changes && !state.fullscreenWanted && state.displayResetCountdown != kFullscreenResetFrames)
        state.displayResetCountdown = std::max(state.displayResetCountdown, kResizeResetFrames);
}

void Window_ResizeClient(PlatformWindow& platform, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    const WindowRect client = platform.ClientRect();
    // A window at that size already reports nothing, and a later size message is the user's.
    if (client.width != width || client.height != height) {
        // Has to be written before SetClientSize, so that the size message finds the expected size
        // even if it arrives during that call. When no message will come, the fields are left
        // alone, or they would swallow a later resize to the same size by the user.
        WindowState& state = Window_State();
        state.ownResizeWidth = width;
        state.ownResizeHeight = height;
    }
    platform.SetClientSize(width, height);
}

// In fullscreen the position is lost but the size is kept. The resized flag is set even when the
// size was refused for not being above 0.
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
    Window_State().resized = true;
}

void Window_SetMinWidth(int32_t width) {
    Window_State().minWidth = width;
    ApplySizeLimits();
}

void Window_SetMinHeight(int32_t height) {
    Window_State().minHeight = height;
    ApplySizeLimits();
}

void Window_SetMaxWidth(int32_t width) {
    Window_State().maxWidth = width;
    ApplySizeLimits();
}

void Window_SetMaxHeight(int32_t height) {
    Window_State().maxHeight = height;
    ApplySizeLimits();
}

bool Window_GetFullscreen() {
    return Window_State().fullscreenWanted;
}

void Window_SetFullscreen(bool on) {
    WindowState& state = Window_State();
    // Asking again for the current mode must not overwrite the saved windowed size with the
    // fullscreen one, nor restart the countdown.
    if (on == state.fullscreenWanted) return;
    if (on) {
        // The back buffer has the client's size until the display exists to say otherwise.
        state.windowedWidth = Window_GetClientWidth();
        state.windowedHeight = Window_GetClientHeight();
    }
    // fullscreenApplied changes with the request, before the platform switches, so from here on
    // the size messages are ignored while fullscreen is wanted. platformFullscreen follows later,
    // in Window_ApplyFullscreen.
    state.fullscreenWanted = state.fullscreenApplied = on;
    // Assigned outright and not raised with max, so a resize still waiting 10 frames is brought
    // forward to the next one.
    state.displayResetCountdown = kFullscreenResetFrames;
}

void Window_ApplyFullscreen() {
    PlatformWindow* platform = LiveWindow();
    if (platform == nullptr) return;
    WindowState& state = Window_State();
    // Compares with the mode last given to the platform. Switching on and off again before the
    // reset therefore does nothing here.
    if (state.fullscreenWanted == state.platformFullscreen) return;
    state.platformFullscreen = state.fullscreenWanted;
    platform->SetFullscreen(state.fullscreenWanted);
    if (state.fullscreenWanted) return;
    // Back in a window: the size asked for while in fullscreen, else the one fullscreen left.
    const bool asked = state.pendingWidth > 0 && state.pendingHeight > 0;
    // A window that was 1280x720 before fullscreen and got Window_SetSize(800, 600) meanwhile
    // returns at 800x600. Pending values of -1, which a size message with a zero side leaves
    // behind, select the saved 1280x720.
    Window_ResizeClient(*platform, asked ? state.pendingWidth : state.windowedWidth,
                        asked ? state.pendingHeight : state.windowedHeight);
}

bool Window_CursorOfKind(int32_t kind, SystemCursor& cursor) {
    // The kinds are negative, so kNoDrop (-13) is the upper end and kNo (-18) the lower. The
    // values between them, such as kSqlWait (-17), also give the No cursor.
    if (kind <= cursor_kind::kNoDrop && kind >= cursor_kind::kNo) {
        cursor = SystemCursor::No;
        return true;
    }
    for (const CursorEntry& entry : kCursorTable) {
        if (entry.kind == kind) {
            cursor = entry.cursor;
            return true;
        }
    }
    // The output keeps its value here, so callers have to test the result.
    return false;
}

void Window_SetCursor(int32_t kind) {
    WindowState& state = Window_State();
    // Stored before the checks, so Window_GetCursor returns the kind asked for even when the
    // cursor on screen stays as it was.
    state.cursorKind = kind;
    SystemCursor cursor = SystemCursor::Arrow;
    if (!Window_CursorOfKind(kind, cursor) || state.showCursorOption != 1) return;
    if (PlatformWindow* platform = Window_Platform()) platform->SetCursor(cursor);
}

int32_t Window_GetCursor() {
    return Window_State().cursorKind;
}

void Window_SetCaption(const char* text) {
    WindowState& state = Window_State();
    state.caption = text ? text : "";
    if (PlatformWindow* platform = LiveWindow()) platform->SetCaption(state.caption);
}

// A reference into the shared state: it shows later caption changes, so copy it to keep the
// present text.
const std::string& Window_GetCaption() {
    return Window_State().caption;
}

void Window_SetColour(uint32_t colour) {
    // 0x000000FF is stored as 0xFF0000FF and read back as 0x000000FF; an alpha byte the caller
    // passes is lost.
    Window_State().backgroundColour = colour | 0xFF000000u;
}

uint32_t Window_GetColour() {
    return Window_State().backgroundColour & 0x00FFFFFFu;
}

void Window_MouseSet(int32_t x, int32_t y) {
    PlatformWindow* platform = LiveWindow();
    if (platform && Window_State().hasFocus) platform->WarpMouse(x, y);
}

bool Window_HasFocus() {
    return LiveWindow() != nullptr && Window_State().hasFocus;
}

bool Window_GetVisible() {
    return LiveWindow() != nullptr;
}

std::vector<double> Window_GetVisibleRects(double x1, double y1, double x2, double y2) {
    const PlatformWindow* platform = Window_Platform();
    if (!platform) return {};
    const std::vector<WindowRect> monitors = platform->Monitors();
    // Filled with zeros, so a monitor the rectangle misses needs no further work for its first
    // four numbers.
    std::vector<double> rects(monitors.size() * 8, 0.0);
    for (size_t i = 0; i < monitors.size(); ++i) {
        const WindowRect& m = monitors[i];
        const double left = m.x, top = m.y, right = m.x + m.width, bottom = m.y + m.height;
        double* out = &rects[i * 8];
        out[4] = left;
        out[5] = top;
        out[6] = right;
        out[7] = bottom;
        // The comparisons are strict, so a rectangle that merely touches a monitor's edge is not
        // on it. With 1920x1080 monitors at x 0 and x 1920, the rectangle (1800, 100)-(2100, 300)
        // gives (1800, 100, 1920, 300) for the first and (1920, 100, 2100, 300) for the second.
        if (x2 > left && x1 < right && y2 > top && y1 < bottom) {
            out[0] = std::max(x1, left);
            out[1] = std::max(y1, top);
            out[2] = std::min(x2, right);
            out[3] = std::min(y2, bottom);
        }
    }
    return rects;
}

} // namespace vornak
