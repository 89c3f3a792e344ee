/*
 * Turns a drawing area's size into a window size request, but only for an existing window that is
 * neither fullscreen nor already resized or waiting for a new size.
 */
#include "engine/app/window/window_adjust.h"

#include "engine/app/window/main_window.h"
#include "engine/app/window/window_operations.h"

namespace vornak {

void Window_AdjustToDrawingArea(int32_t width, int32_t height) {
    const WindowState& state = Window_State();
    const PlatformWindow* platform = Window_Platform();
    if (platform == nullptr || !platform->Exists() || state.fullscreenWanted || state.resized ||
        state.pendingWidth > 0)
        return;
    // The empty rectangle stands for no screen limit, so the size passes unshrunk.
    const WindowPoint size = Window_FitToScreen(
        width, height, state.infoFlags, platform->BoundsWindows() ? platform->DisplayBounds() : WindowRect{},
        platform->FrameHeight(state.style));
    if (size.x == Window_GetClientWidth() && size.y == Window_GetClientHeight()) return;
    Window_SetSize(size.x, size.y);
}

} // namespace vornak
