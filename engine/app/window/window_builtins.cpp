/*
 * Binds the script names for the window, mouse and clipboard to C++ functions. A handler reads its
 * arguments through BuiltinArgs, calls the function behind it and, when there is something to
 * answer, writes a number, text, array or pointer to result. Plain getters and setters share a few
 * templates that take the target function as a template argument. The table at the end joins
 * names, handlers and argument counts, and registration adds it as a whole.
 */
#include "engine/app/window/window_builtins.h"

#include "engine/app/window/main_window.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/app/window/window_operations.h"
#include "engine/builtins/array_functions.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/values/shared_array.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/input/device_mouse.h"
#include "engine/input/input.h"

namespace vornak {

namespace {

// The window's plain getters and setters: integers, and flags answered as 1 or 0.
template <int32_t (*Get)()> VORNAK_BUILTIN(IntGetter) {
    // Get is fixed at compile time, so each function named in the table gets its own handler with
    // the common built-in signature. Get must take no arguments, which is why the mouse functions
    // below are wrapped.
    result = RValue_MakeReal(Get());
}
template <bool (*Get)()> VORNAK_BUILTIN(FlagGetter) {
    result = RValue_MakeReal(Get() ? 1.0 : 0.0);
}
template <void (*Set)(int32_t)> VORNAK_BUILTIN(IntSetter) {
    const BuiltinArgs args(argc, argv);
    Set(args.Int32(0));
}
template <void (*Set)(int32_t, int32_t)> VORNAK_BUILTIN(IntPairSetter) {
    const BuiltinArgs args(argc, argv);
    // Read into locals first: declarators are evaluated left to right, while the order of
    // arguments inside a call is unspecified. Argument 0 is therefore always converted before
    // argument 1.
    const int32_t a = args.Int32(0), b = args.Int32(1);
    Set(a, b);
}

VORNAK_BUILTIN(Center) {
    Window_Center();
}

VORNAK_BUILTIN(GetCaption) {
    Builtin_SetText(result, Window_GetCaption());
}
VORNAK_BUILTIN(SetCaption) {
    const BuiltinArgs args(argc, argv);
    Window_SetCaption(args.String(0));
}
VORNAK_BUILTIN(GetColour) {
    result = RValue_MakeReal(Window_GetColour());
}
VORNAK_BUILTIN(SetColour) {
    const BuiltinArgs args(argc, argv);
    // Read as unsigned to match the 32-bit clear colour kept in WindowState.
    Window_SetColour(args.UInt32(0));
}
VORNAK_BUILTIN(SetFullscreen) {
    const BuiltinArgs args(argc, argv);
    Window_SetFullscreen(args.Bool(0));
}
VORNAK_BUILTIN(SetRectangle) {
    const BuiltinArgs args(argc, argv);
    // Four separate reads in script order, for the same reason as in IntPairSetter.
    const int32_t x = args.Int32(0), y = args.Int32(1), width = args.Int32(2), height = args.Int32(3);
    Window_SetRectangle(x, y, width, height);
}
VORNAK_BUILTIN(AlwaysFalse) {
    // Serves the border, icons, sizeable and stay-on-top getters. Their setters are
    // Builtin_NoEffect, so a value given to one of those is not read back here.
    result = RValue_MakeReal(0.0);
}

// This and the next three functions fix the device number at 0 and so give IntGetter the
// argumentless function it needs.
int32_t MouseWindowX() {
    return IO_GetDeviceWindowX(0);
}
int32_t MouseWindowY() {
    return IO_GetDeviceWindowY(0);
}
int32_t MouseRoomX() {
    return Window_GetDeviceMouseX(0);
}
int32_t MouseRoomY() {
    return Window_GetDeviceMouseY(0);
}

/// The mouse in one view's room coordinates; 0 for a view that is not drawn or has no port.
WindowPoint MouseInView(int32_t view) {
    WindowPoint room;
    // For a view without a usable port this call returns without writing its outputs, so the
    // answer is then the value room started with.
    Window_ToViewRoomCoords(view, IO_GetDeviceWindowX(0), IO_GetDeviceWindowY(0), room.x, room.y);
    return room;
}
VORNAK_BUILTIN(ViewMouseX) {
    const BuiltinArgs args(argc, argv);
    // Both axes are converted and one is kept. In a turned view the room x depends on the window x
    // and y together, so it cannot be worked out from one axis alone.
    result = RValue_MakeReal(MouseInView(args.Int32(0)).x);
}
VORNAK_BUILTIN(ViewMouseY) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(MouseInView(args.Int32(0)).y);
}

VORNAK_BUILTIN(GetVisibleRects) {
    const BuiltinArgs args(argc, argv);
    const double x1 = args.Real(0), y1 = args.Real(1);
    const double x2 = args.Real(2), y2 = args.Real(3);
    const std::vector<double> numbers = Window_GetVisibleRects(x1, y1, x2, y2);
    // The array gets its full length before the loop fills it. With no numbers the loop does not
    // run and the script receives an array of length 0.
    Array_Create(&result, static_cast<int32_t>(numbers.size()), nullptr);
    for (size_t i = 0; i < numbers.size(); ++i)
        *Array_GetElementForWrite(&result, static_cast<int32_t>(i)) = RValue_MakeReal(numbers[i]);
}

/// The native handle of the main window: the platform window, as a pointer value.
VORNAK_BUILTIN(WindowHandle) {
    // The kind is set first because this assignment replaces the whole value; storing the pointer
    // before it would lose the pointer.
    result = RValue_MakeEmpty(KIND_PTR);
    // The script value does not own the window. Ownership stays with the platform handed to
    // Window_SetPlatform, and the pointer is null when none is installed.
    result.ptr = Window_Platform();
}

/// The graphics device, as a pointer value (null before graphics start and in tests without one).
VORNAK_BUILTIN(WindowDevice) {
    result = RValue_MakeEmpty(KIND_PTR);
    result.ptr = GR_Device();
}

bool ClipboardHasText() {
    const PlatformWindow* platform = Window_Platform();
    // Without a platform this is false, so FlagGetter answers 0 and no null pointer is followed.
    return platform && platform->ClipboardHasText();
}

VORNAK_BUILTIN(ClipboardGetText) {
    const PlatformWindow* platform = Window_Platform();
    // The text is fetched only when the platform reports some. A missing platform and a clipboard
    // without text both end in the empty string.
    Builtin_SetText(result,
                    platform && platform->ClipboardHasText() ? platform->ClipboardText() : std::string());
}

/// Only a string is stored; any other value answers 0 and leaves the clipboard alone. The empty
/// string clears it.
VORNAK_BUILTIN(ClipboardSetText) {
    const BuiltinArgs args(argc, argv);
    // The kind is tested before any conversion, so a number such as 12 is turned away here and not
    // stored as text.
    if (args.Kind(0) != KIND_STRING) {
        result = RValue_MakeReal(0.0);
        return;
    }
    const char* text = RValue_GetCString(&args.Value(0));
    // A null C string is passed on as the empty string and so clears the clipboard as well.
    if (PlatformWindow* platform = Window_Platform()) (void)platform->SetClipboardText(text ? text : "");
}

// The number in a row has to cover the highest argument index its handler reads: SetRectangle
// reads 0 to 3 and is listed with 4. The colour and color spellings share one handler, so a change
// of handler belongs in both rows. Names bound to Builtin_NoEffect stay registered, which lets
// scripts that use them still find a built-in.
constexpr BuiltinEntry kWindowBuiltins[] = {
    {"window_center", Center, 0},
    {"window_default", Builtin_NoEffect, 0},
    {"window_get_caption", GetCaption, 0},
    {"window_set_caption", SetCaption, 1},
    {"window_get_colour", GetColour, 0},
    {"window_get_color", GetColour, 0},
    {"window_set_colour", SetColour, 1},
    {"window_set_color", SetColour, 1},
    {"window_get_cursor", IntGetter<Window_GetCursor>, 0},
    {"window_set_cursor", IntSetter<Window_SetCursor>, 1},
    {"window_get_fullscreen", FlagGetter<Window_GetFullscreen>, 0},
    {"window_set_fullscreen", SetFullscreen, 1},
    {"window_get_width", IntGetter<Window_GetClientWidth>, 0},
    {"window_get_height", IntGetter<Window_GetClientHeight>, 0},
    {"window_get_x", IntGetter<Window_GetX>, 0},
    {"window_get_y", IntGetter<Window_GetY>, 0},
    {"window_set_position", IntPairSetter<Window_SetPosition>, 2},
    {"window_set_size", IntPairSetter<Window_SetSize>, 2},
    {"window_set_rectangle", SetRectangle, 4},
    {"window_set_min_width", IntSetter<Window_SetMinWidth>, 1},
    {"window_set_min_height", IntSetter<Window_SetMinHeight>, 1},
    {"window_set_max_width", IntSetter<Window_SetMaxWidth>, 1},
    {"window_set_max_height", IntSetter<Window_SetMaxHeight>, 1},
    {"window_get_visible", FlagGetter<Window_GetVisible>, 0},
    {"window_get_showborder", AlwaysFalse, 0},
    {"window_get_showicons", AlwaysFalse, 0},
    {"window_get_sizeable", AlwaysFalse, 0},
    {"window_get_stayontop", AlwaysFalse, 0},
    {"window_set_showborder", Builtin_NoEffect, 1},
    {"window_set_showicons", Builtin_NoEffect, 1},
    {"window_set_sizeable", Builtin_NoEffect, 1},
    {"window_set_stayontop", Builtin_NoEffect, 1},
    {"window_set_visible", Builtin_NoEffect, 1},
    {"window_mouse_get_x", IntGetter<MouseWindowX>, 0},
    {"window_mouse_get_y", IntGetter<MouseWindowY>, 0},
    {"window_mouse_set", IntPairSetter<Window_MouseSet>, 2},
    {"window_view_mouse_get_x", ViewMouseX, 1},
    {"window_view_mouse_get_y", ViewMouseY, 1},
    {"window_views_mouse_get_x", IntGetter<MouseRoomX>, 0},
    {"window_views_mouse_get_y", IntGetter<MouseRoomY>, 0},
    {"window_view_mouse_set", Builtin_NoEffect, 3},
    {"window_views_mouse_set", Builtin_NoEffect, 2},
    {"window_get_visible_rects", GetVisibleRects, 4},
    {"window_has_focus", FlagGetter<Window_HasFocus>, 0},
    {"window_handle", WindowHandle, 0},
    {"window_device", WindowDevice, 0},
    {"clipboard_has_text", FlagGetter<ClipboardHasText>, 0},
    {"clipboard_get_text", ClipboardGetText, 0},
    {"clipboard_set_text", ClipboardSetText, 1},
};

} // namespace

void Builtins_RegisterWindow() {
    // The whole table is passed, so a new row needs no change here.
    Builtins_AddAll(kWindowBuiltins);
}

} // namespace vornak
