/*
 * Keeps the graphics display in step with the main window by raising the display maximum, setting
 * the screen size and then resetting the display, in that order.
 */
#include "engine/app/window/back_buffer_size.h"

#include <algorithm>

#include "engine/app/window/main_window.h"
#include "engine/app/window/window_operations.h"
#include "engine/core/report/console.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"

namespace vornak {

void Display_SetMaximumFromWindow() {
    const PlatformWindow* platform = Window_Platform();
    if (platform == nullptr) return;
    const WindowRect desktop = platform->DisplayBounds();
    const WindowRect client = platform->ClientRect();
    // Each axis is chosen by itself: a 1920 x 1080 desktop with a 2000 x 900 client area gives
    // 2000 x 1080.
    GR_SetDisplayMaximum(std::max(desktop.width, client.width), std::max(desktop.height, client.height));
}

bool Display_ResetToWindow() {
    tagIConsole& log = DebugConsole();
    log.Output(Window_GetFullscreen() ? "Resizing fullscreen window...\n" : "Resizing window...\n");
    // Comes before GR_SetScreenSize because the new size is held within this maximum.
    Display_SetMaximumFromWindow();
    const int32_t width = Window_GetClientWidth(), height = Window_GetClientHeight();
    // A window not made (or minimised to nothing) keeps the back buffer it had.
    if (width > 0 && height > 0) GR_SetScreenSize(width, height);
    const bool reset = GR_ResetAfterDisplayChange();
    if (const gpu::GpuDevice* device = GR_Device())
        log.Output("Back buffer: %d x %d\n", device->BackBufferWidth(), device->BackBufferHeight());
    return reset;
}

} // namespace vornak
