/*
 * Gives scripts the display's size, frequency and mode, the desktop mouse position, frame timing
 * settings, screen capture and pixel reads. Mode changes all go through SetMode, which compares
 * the request with the current mode and resets the display. Both screen captures end in
 * SaveScreenRect, and both pixel reads start from PixelAtRoomPoint. The settings are kept in the
 * shared run clocks, run state and window state, where the main loop's code finds them, so a
 * built-in here may take effect only later. Builtins_RegisterDisplay adds the table of names.
 */
#include "engine/app/window/display_builtins.h"

#include "engine/app/run/run_state.h"
#include "engine/app/window/back_buffer_size.h"
#include "engine/app/window/main_window.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/gfx/device/screen_read.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/images/png_writer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vornak {

namespace {

/// This platform shows the game on the desktop as it is: it never switches the display's mode,
/// so the one mode available is the current one.
constexpr int32_t kDisplayColourDepth = 32;

// Without a platform window this gives a default rectangle, so callers need no null test of their
// own.
WindowRect DisplayBounds() {
    const PlatformWindow* platform = Window_Platform();
    return platform != nullptr ? platform->DisplayBounds() : WindowRect{};
}
int32_t DisplayFrequency() {
    // Rounds to the nearest whole number, so a measured 59.94 is reported as 60 and a script
    // asking for 60 matches it.
    return static_cast<int32_t>(std::lrint(Run_Clocks().refreshRate));
}
/// Whether every value is -1 (unchanged) or what the display already has.
bool IsCurrentMode(int32_t width, int32_t height, int32_t frequency, int32_t depth) {
    const WindowRect display = DisplayBounds();
    auto same = [](int32_t asked, int32_t current) { return asked == -1 || asked == current; };
    // On a 1920 x 1080 display, 1920, 1080, -1, -1 passes, while 1280, -1, -1, -1 fails on the
    // width alone.
    return same(width, display.width) && same(height, display.height) &&
           same(frequency, DisplayFrequency()) && same(depth, kDisplayColourDepth);
}
/// A display-mode change: succeeds only for the current mode; the display is reset either way.
double SetMode(int32_t width, int32_t height, int32_t frequency, int32_t depth) {
    // Tested before the reset, so the answer describes the display as the script found it. The
    // reset's own result does not change the answer.
    const bool ok = IsCurrentMode(width, height, frequency, depth);
    (void)Display_ResetToWindow();
    return ok ? 1.0 : 0.0;
}

/// Reads the rectangle of the back buffer, makes every pixel opaque and writes the PNG file.
void SaveScreenRect(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Callers may pass a rectangle clipped away to nothing or less; it ends here, before a
    // negative size could turn into a huge allocation.
    if (width <= 0 || height <= 0) return;
    // Four bytes a pixel. The sizes are widened before they are multiplied, so a large rectangle
    // does not overflow 32 bits.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A failed read writes no file, and the script is not told.
    if (!GR_ReadBackBuffer(x, y, width, height, pixels)) return;
    // Alpha is the fourth byte of each pixel: a 2 x 1 picture has 8 bytes, and bytes 3 and 7 are
    // set.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    (void)write_png_file(name, pixels, width, height);
}

VORNAK_BUILTIN(display_get_width) {
    result = RValue_MakeReal(DisplayBounds().width);
}
VORNAK_BUILTIN(display_get_height) {
    result = RValue_MakeReal(DisplayBounds().height);
}
VORNAK_BUILTIN(display_get_colordepth) {
    result = RValue_MakeReal(kDisplayColourDepth);
}
VORNAK_BUILTIN(display_get_frequency) {
    result = RValue_MakeReal(DisplayFrequency());
}
VORNAK_BUILTIN(display_get_orientation) {
    result = RValue_MakeReal(0);
}
VORNAK_BUILTIN(display_mouse_get_x) {
    const PlatformWindow* platform = Window_Platform();
    result = RValue_MakeReal(platform != nullptr ? platform->CursorScreenPosition().x : 0);
}
VORNAK_BUILTIN(display_mouse_get_y) {
    const PlatformWindow* platform = Window_Platform();
    result = RValue_MakeReal(platform != nullptr ? platform->CursorScreenPosition().y : 0);
}
VORNAK_BUILTIN(display_mouse_set) {
    const BuiltinArgs args(argc, argv);
    const int32_t x = args.Int32(0), y = args.Int32(1);
    if (PlatformWindow* platform = Window_Platform(); platform != nullptr && platform->Exists()) {
        const WindowRect client = platform->ClientRect();
        // The script gives desktop coordinates but the warp takes client ones. With the client
        // area at 100, 50, a request for 300, 200 warps to 200, 150.
        platform->WarpMouse(x - client.x, y - client.y);
    }
}
VORNAK_BUILTIN(display_set_size) {
    const BuiltinArgs args(argc, argv);
    const int32_t w = args.Int32(0), h = args.Int32(1);
    // The two -1 values leave frequency and colour depth out of the comparison, so only the size
    // decides the answer.
    result = RValue_MakeReal(SetMode(w, h, -1, -1));
}
VORNAK_BUILTIN(display_set_colordepth) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(SetMode(-1, -1, -1, args.Int32(0)));
}
VORNAK_BUILTIN(display_set_frequency) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(SetMode(-1, -1, args.Int32(0), -1));
}
VORNAK_BUILTIN(display_set_all) {
    const BuiltinArgs args(argc, argv);
    const int32_t w = args.Int32(0), h = args.Int32(1);
    const int32_t f = args.Int32(2), d = args.Int32(3);
    result = RValue_MakeReal(SetMode(w, h, f, d));
}
VORNAK_BUILTIN(display_test_all) {
    const BuiltinArgs args(argc, argv);
    const int32_t w = args.Int32(0), h = args.Int32(1);
    const int32_t f = args.Int32(2), d = args.Int32(3);
    // Makes the same comparison as display_set_all, but leaves the display alone.
    result = RValue_MakeReal(IsCurrentMode(w, h, f, d) ? 1 : 0);
}
// Does not reset the display itself: it stores the vsync choice and sets a countdown in the window
// state.
VORNAK_BUILTIN(display_reset) {
    const BuiltinArgs args(argc, argv);
    const int32_t antiAliasing = args.Int32(0);
    // The device draws every target with one sample per pixel (display_aa reads no level): a
    // level asked for is refused, and the display reset without it.
    if (antiAliasing > 0)
        ReleaseConsole().Output(
            "display_reset: anti-aliasing level %d is not available, drawing without it\n", antiAliasing);
    Run_Clocks().vsyncSwitch = args.Bool(1);
    WindowState& window = Window_State();
    // Raises the countdown to at least 1 but never shortens one already running: 0 becomes 1, and
    // 3 stays 3.
    window.displayResetCountdown = std::max(window.displayResetCountdown, 1);
}
VORNAK_BUILTIN(display_set_sleep_margin) {
    const BuiltinArgs args(argc, argv);
    SleepMargin.store(args.Int32(0));
}
VORNAK_BUILTIN(display_get_sleep_margin) {
    result = RValue_MakeReal(SleepMargin.load());
}
VORNAK_BUILTIN(display_set_timing_method) {
    const BuiltinArgs args(argc, argv);
    const int32_t method = args.Int32(0);
    // Method 0 is sleeping only and method 1 is not; any other number leaves the setting as it
    // was.
    if (method == 0) Run_Clocks().sleepOnly = true;
    if (method == 1) Run_Clocks().sleepOnly = false;
}
VORNAK_BUILTIN(display_get_timing_method) {
    result = RValue_MakeReal(Run_Clocks().sleepOnly ? 0 : 1);
}
// Shared by the names that have nothing to change here: the argument is ignored and the answer is
// 0.
VORNAK_BUILTIN(display_no_effect) {
    result = RValue_MakeReal(0);
}

VORNAK_BUILTIN(screen_save) {
    const BuiltinArgs args(argc, argv);
    const std::string name = args.String(0);
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    // The rectangle comes as two corners, so the size is their difference.
    SaveScreenRect(name.c_str(), rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
}
VORNAK_BUILTIN(screen_save_part) {
    const BuiltinArgs args(argc, argv);
    const std::string name = args.String(0);
    int32_t x = args.Int32(1), y = args.Int32(2);
    int32_t w = args.Int32(3), h = args.Int32(4);
    // A negative start is cut off and the size shrinks by the same amount: x -10 with width 50
    // becomes x 0 with width 40.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    // Must follow the cut above, as it uses the corrected start. In a client area 640 wide, x 600
    // with width 100 leaves 40; a start past the edge gives a negative width, which SaveScreenRect
    // ignores.
    w = std::min(w, Window_GetClientWidth() - x);
    h = std::min(h, Window_GetClientHeight() - y);
    SaveScreenRect(name.c_str(), x, y, w, h);
}

uint32_t PixelAtRoomPoint(BuiltinArgs args) {
    // Rounds to whole room units before the conversion, with halves going away from zero: 2.5
    // becomes 3 and -2.5 becomes -3.
    const double rx = std::round(args.Real(0)), ry = std::round(args.Real(1));
    const WindowPoint at = Window_RoomToWindowCoords(rx, ry);
    return GR_ReadScreenPixel(at.x, at.y);
}
VORNAK_BUILTIN(draw_getpixel) {
    const BuiltinArgs args(argc, argv);
    // Drops the top byte, so 0xFF112233 gives 0x112233; draw_getpixel_ext keeps all 32 bits.
    result = RValue_MakeReal(PixelAtRoomPoint(args) & 0xFFFFFF);
}
VORNAK_BUILTIN(draw_getpixel_ext) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(PixelAtRoomPoint(args));
}
VORNAK_BUILTIN(draw_enable_drawevent) {
    const BuiltinArgs args(argc, argv);
    // The step reads this flag: when it is false, the Draw pass and the deferred work straight
    // after it are skipped, while the Scroll pass still runs.
    Run_State().drawEnableDrawEvent = args.Bool(0);
}

const BuiltinEntry kDisplayBuiltins[] = {
    {"display_get_width", display_get_width, 0},
    {"display_get_height", display_get_height, 0},
    {"display_get_colordepth", display_get_colordepth, 0},
    {"display_get_frequency", display_get_frequency, 0},
    {"display_get_orientation", display_get_orientation, 0},
    {"display_mouse_get_x", display_mouse_get_x, 0},
    {"display_mouse_get_y", display_mouse_get_y, 0},
    {"display_mouse_set", display_mouse_set, 2},
    {"display_set_size", display_set_size, 2},
    {"display_set_colordepth", display_set_colordepth, 1},
    {"display_set_frequency", display_set_frequency, 1},
    {"display_set_all", display_set_all, 4},
    {"display_test_all", display_test_all, 4},
    {"display_reset", display_reset, 2},
    {"display_set_sleep_margin", display_set_sleep_margin, 1},
    {"display_get_sleep_margin", display_get_sleep_margin, 0},
    {"display_set_timing_method", display_set_timing_method, 1},
    {"display_get_timing_method", display_get_timing_method, 0},
    {"display_set_ui_visibility", display_no_effect, 1},
    {"display_set_windows_alternate_sync", display_no_effect, 1},
    {"screen_save", screen_save, 1},
    {"screen_save_part", screen_save_part, 5},
    {"draw_getpixel", draw_getpixel, 2},
    {"draw_getpixel_ext", draw_getpixel_ext, 2},
    {"draw_enable_drawevent", draw_enable_drawevent, 1},
};

} // namespace

void Builtins_RegisterDisplay() {
    Builtins_AddAll(kDisplayBuiltins);
}

} // namespace vornak
