/*
 * Owns the platform window and the state kept beside it, and runs the window's messages.
 * Window_SetPlatform must come before Window_Create, which fits the requested size to the screen,
 * fills the state and makes the window hidden. Window_ProcessMessages then pumps the messages
 * through the window's handlers and reports whether a quit was posted. The size and bring-to-front
 * calls do nothing, or give 0, while there is no platform.
 */
#include "engine/app/window/main_window.h"

#include <algorithm>
#include <vector>

#include "engine/app/window/window_operations.h"
#include "engine/core/report/console.h"

namespace vornak {

namespace {

// A static inside a function is built on first use, so start-up code elsewhere can call this in
// any order.
std::unique_ptr<PlatformWindow>& Platform() {
    static std::unique_ptr<PlatformWindow> platform;
    return platform;
}

WindowStyle StyleOf(uint32_t flags) {
    // Borderless is tested first, so it wins when both flags are set.
    if (flags & window_flag::kBorderless) return WindowStyle::Borderless;
    if (flags & window_flag::kResizable) return WindowStyle::Resizable;
    return WindowStyle::Fixed;
}

} // namespace

WindowPoint Window_FitToScreen(int32_t requestedWidth, int32_t requestedHeight, uint32_t infoFlags,
                               const WindowRect& screen, int32_t frame) {
    const bool keepAspect = (infoFlags & window_flag::kKeepAspect) != 0;
    double width = requestedWidth, height = requestedHeight;
    if (screen.width > 0 && screen.width < width) {
        // Uses the old width, so it must run before the width is replaced.
        if (keepAspect) height = static_cast<int32_t>(height * screen.width / width);
        width = screen.width;
    }
    const int32_t available = screen.height - frame;
    // Works on the size the width step left. With the aspect kept and no frame, 1600 x 1200 on a
    // 1280 x 720 screen first becomes 1280 x 960, then 960 x 720. A screen size of 0 skips the
    // limit.
    if (screen.height > 0 && available < height) {
        if (keepAspect) width = static_cast<int32_t>(available / height * width);
        height = available;
    }
    // Neither side falls below 1, even when the frame is taller than the screen.
    return {std::max(1, static_cast<int32_t>(width)), std::max(1, static_cast<int32_t>(height))};
}

WindowState& Window_State() {
    static WindowState state;
    return state;
}

void Window_SetPlatform(std::unique_ptr<PlatformWindow> platform) {
    // Takes ownership and destroys the platform held before, so pointers from earlier
    // Window_Platform calls must not be kept across this.
    Platform() = std::move(platform);
}

PlatformWindow* Window_Platform() {
    return Platform().get();
}

bool Window_Create(const WindowCreateOptions& options) {
    WindowState& state = Window_State();
    PlatformWindow* platform = Window_Platform();
    if (!platform) {
        ReleaseConsole().Output("Failed to create mainwindow\n");
        return false;
    }
    // The request is stored before the window is made, so it stays in the state even when creation
    // fails.
    state.headerWidth = options.width;
    state.headerHeight = options.height;
    state.infoFlags = options.infoFlags;
    state.style = StyleOf(options.infoFlags);
    const WindowRect screen = platform->DisplayBounds();
    // A window drawn offscreen takes the game's size whatever the display's nominal size.
    const WindowPoint size = Window_FitToScreen(options.width, options.height, options.infoFlags,
                                                platform->BoundsWindows() ? screen : WindowRect{},
                                                platform->FrameHeight(state.style));
    state.clientWidth = size.x;
    state.clientHeight = size.y;
    state.pendingWidth = state.pendingHeight = -1;

    WindowDesc desc;
    desc.style = state.style;
    if (options.infoFlags & window_flag::kStartFullscreen) {
        // Keeps the size asked for, not the fitted one, as the windowed size. Only the descriptor
        // turns borderless; state.style still holds the style from the flags.
        state.windowedWidth = options.width;
        state.windowedHeight = options.height;
        state.fullscreenWanted = state.fullscreenApplied = state.platformFullscreen = true;
        desc.style = WindowStyle::Borderless;
        desc.fullscreen = true;
    }
    // Comes after the fullscreen choice because the frame height depends on the descriptor's final
    // style.
    const WindowPoint origin =
        Window_CentredClientOrigin(screen, size.x, size.y, platform->FrameHeight(desc.style));
    desc.client = {origin.x, origin.y, size.x, size.y};
    desc.caption = state.caption;
    // The present path shows it with the first frame, so the player never sees an empty window.
    desc.hidden = true;
    const PlatformStatus created = platform->Create(desc);
    if (!created.Ok()) {
        ReleaseConsole().Output("Failed to create mainwindow\n%s\n", created.Message().c_str());
        return false;
    }
    state.destroyed = false;
    state.showCursorOption = options.showCursorOption;
    state.altEnterToggles = options.altEnterFullscreen;
    platform->SetSizeLimits({state.minWidth, state.minHeight}, {state.maxWidth, state.maxHeight});
    const bool showCursor = (options.infoFlags & window_flag::kShowCursor) && options.showCursorOption == 1;
    // 0 goes with the arrow and -1 with no cursor; the stored kind must agree with the cursor set
    // on the platform. Both the flag and an option of 1 are needed to show it.
    state.cursorKind = showCursor ? 0 : -1;
    platform->SetCursor(showCursor ? SystemCursor::Arrow : SystemCursor::None);
    return true;
}

void Window_Destroy() {
    // Only the window goes: the platform object stays, so a non-null Window_Platform does not
    // prove that a window exists.
    if (PlatformWindow* platform = Window_Platform()) platform->Destroy();
    Window_State().destroyed = true;
}

void Window_BringToFront() {
    if (PlatformWindow* platform = Window_Platform()) platform->BringToFront();
}

int32_t Window_GetClientWidth() {
    const PlatformWindow* platform = Window_Platform();
    return platform ? platform->ClientRect().width : 0;
}

int32_t Window_GetClientHeight() {
    const PlatformWindow* platform = Window_Platform();
    return platform ? platform->ClientRect().height : 0;
}

void Shell_PostQuit() {
    Window_State().quitPosted = true;
}

void Window_PumpMessages() {
    PlatformWindow* platform = Window_Platform();
    if (!platform) return;
    static std::vector<WindowMessage> messages; // reused so that pumping allocates nothing
    // The list is shared by all calls, so a handler must not pump again while it is being walked.
    messages.clear();
    platform->Pump(messages);
    // A message that Window_Proc does not handle goes on to the default handler.
    for (const WindowMessage& message : messages)
        if (!Window_Proc(message)) Window_DefaultProc(message);
}

bool Window_ProcessMessages() {
    Window_PumpMessages();
    WindowState& state = Window_State();
    // Read after the pump, so a quit posted by a handler counts in this call. Clearing the flag
    // means each quit is reported once.
    const bool quit = state.quitPosted;
    state.quitPosted = false;
    return quit;
}

} // namespace vornak
