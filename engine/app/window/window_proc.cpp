#include "engine/app/window/main_window.h"
#include "engine/app/window/window_operations.h"
#include "engine/core/report/console.h"
#include "engine/input/input.h"
#include "engine/net/platform/platform_hooks.h"

namespace vornak {

namespace {

/// The side-specific code recorded after the generic Alt or Control code; 0 for other keys.
/// Shift is recorded only as its generic code: its sides come from the per-step poll.
int32_t SideCode(const WindowMessage& message) {
    if (message.key == vk::kMenu) return message.rightSide ? vk::kRMenu : vk::kLMenu;
    if (message.key == vk::kControl) return message.rightSide ? vk::kRControl : vk::kLControl;
    return 0;
}

void RecordKey(const WindowMessage& message) {
    const bool down = message.type == WindowMessageType::KeyDown;
    const int32_t side = SideCode(message);
    for (const int32_t code : {message.key, side}) {
        if (code == 0) continue;
        if (down)
            IO_WindowKeyDown(code, message.repeat);
        else
            IO_WindowKeyUp(code);
    }
}

void StartDisplayReset(int32_t width, int32_t height) {
    WindowState& state = Window_State();
    state.resized = true;
    state.pendingWidth = width;
    state.pendingHeight = height;
    state.displayResetCountdown = 10;
}

/// Whether a size message reports the size the engine gave the window itself; it is taken, so
/// that the next message of that size is the user's again.
bool TakeOwnResize(WindowState& state, const WindowMessage& message) {
    const bool own = message.width == state.ownResizeWidth && message.height == state.ownResizeHeight;
    state.ownResizeWidth = state.ownResizeHeight = -1;
    return own;
}

void OnSize(const WindowMessage& message) {
    WindowState& state = Window_State();
    if (state.fullscreenApplied || message.sizeKind == WindowSizeKind::Minimised ||
        state.displayResizingBuffers)
        return;
    if (state.skipNextSize) {
        state.skipNextSize = false;
        return;
    }
    if (TakeOwnResize(state, message)) return;
    const bool both = message.width != 0 && message.height != 0;
    StartDisplayReset(both ? message.width : -1, both ? message.height : -1);
}

void OnFocus(bool gained) {
    WindowState& state = Window_State();
    IO_ClearKeyboard(); // keys that changed while another program had them are not seen
    IO_ClearMouseDevice(0);
    state.hasFocus = gained;
    // The game has one window, so a lost focus always goes to another program's.
    if (!gained) Platform_SetFlag();
    if (gained && state.fullscreenWanted && !state.fullscreenApplied) {
        ReleaseConsole().Output("Trying to reset display as we're not in fullscreen\n");
        state.displayResetCountdown = 10;
    }
}

void OnButton(const WindowMessage& message) {
    WindowState& state = Window_State();
    PlatformWindow* platform = Window_Platform();
    if (message.type == WindowMessageType::ButtonDown) {
        if (++state.captureCount == 1 && platform) platform->CaptureMouse(true);
        IO_WindowMouseDown(message.button, message.x, message.y);
        return;
    }
    if (--state.captureCount <= 0) {
        state.captureCount = 0;
        if (platform) platform->CaptureMouse(false);
    }
    IO_WindowMouseUp(message.button, message.x, message.y);
}

/// The system menu's key command for Enter, which Alt+Enter sends.
void OnAltEnter() {
    if (Window_State().altEnterToggles) Window_SetFullscreen(!Window_GetFullscreen());
}

} // namespace

bool Window_Proc(const WindowMessage& message) {
    switch (message.type) {
    case WindowMessageType::Close:
        Shell_PostQuit();
        return true;
    case WindowMessageType::FocusGained:
    case WindowMessageType::FocusLost:
        OnFocus(message.type == WindowMessageType::FocusGained);
        return false;
    case WindowMessageType::Size:
        OnSize(message);
        return false;
    case WindowMessageType::KeyDown:
        if (message.system && message.key == vk::kF4) return false; // Alt+F4 closes the window
        RecordKey(message);
        if (message.system && message.key == vk::kReturn && !message.repeat) OnAltEnter();
        return true;
    case WindowMessageType::KeyUp:
        RecordKey(message);
        return true;
    case WindowMessageType::Char:
        IO_WindowChar(message.character);
        return true;
    case WindowMessageType::MouseMove:
        IO_WindowMouseMove(message.x, message.y);
        return false;
    case WindowMessageType::ButtonDown:
    case WindowMessageType::ButtonUp:
        OnButton(message);
        return false;
    case WindowMessageType::TouchDown:
        IO_WindowTouchDown(message.touchId, message.x, message.y);
        return false;
    case WindowMessageType::TouchMove:
        IO_WindowTouchMove(message.touchId, message.x, message.y);
        return false;
    case WindowMessageType::TouchUp:
        IO_WindowTouchUp(message.touchId, message.x, message.y);
        return false;
    case WindowMessageType::Wheel:
        if (message.wheelDelta > 0) IO_WindowWheelUp();
        if (message.wheelDelta < 0) IO_WindowWheelDown();
        return message.wheelDelta != 0;
    }
    return false;
}

void Window_DefaultProc(const WindowMessage& message) {
    if (message.type == WindowMessageType::KeyDown && message.system && message.key == vk::kF4) {
        WindowMessage close;
        close.type = WindowMessageType::Close;
        Window_Proc(close);
    }
}

} // namespace vornak
