/*
 * Holds the one set of thresholds, handed out by reference so that a change counts from the next
 * read, and reads the window's DPI.
 */
#include "engine/input/gesture_settings.h"

#include "engine/app/window/main_window.h"

namespace vornak {

GestureSettings& Gesture_Settings() {
    static GestureSettings settings;
    return settings;
}

ScreenDpi Gesture_ScreenDpi() {
    const PlatformWindow* window = Window_Platform();
    if (window == nullptr) return {};
    const WindowDpi dpi = window->DisplayDpi();
    return {dpi.x, dpi.y};
}

} // namespace vornak
