/*
 * Makes the window, mouse position and clipboard operations callable from game code by name. A
 * table pairs names with functions: Builtin_Call adapts plain C++ functions, while those that
 * build an array, return a pointer or check an argument's type use the raw built-in signature. The
 * state lives in the window and input modules and none is kept here. Registration hands over the
 * whole table at once.
 */
#include "engine/app/window_builtins.h"

#include "engine/core/builtin_no_effect.h"
#include "engine/input/input.h"
#include "engine/app/main_window.h"
#include "engine/input/device_mouse.h"
#include "engine/app/window_coordinates.h"
#include "engine/app/window_operations.h"
#include "engine/builtins/array_functions.h"
#include "engine/builtins/builtin_call.h"
#include "engine/core/shared_array.h"

namespace vornak {

namespace {

// Returns a copy, since Window_GetCaption gives a reference to the stored caption, which a later
// call may change.
std::string GetCaption() {
    return Window_GetCaption();
}
void SetCaption(const char* text) {
    Window_SetCaption(text);
}
uint32_t GetColour() {
    return Window_GetColour();
}
void SetColour(uint32_t colour) {
    Window_SetColour(colour);
}
int32_t GetCursor() {
    return Window_GetCursor();
}
void SetCursor(int32_t kind) {
    Window_SetCursor(kind);
}
bool GetFullscreen() {
    return Window_GetFullscreen();
}
void SetFullscreen(bool on) {
    Window_SetFullscreen(on);
}
// Shared by the getters for border, icons, sizeable and stay-on-top, whose setters have no effect.
bool AlwaysFalse() {
    return false;
}

// Device 0 is the mouse in all the position built-ins here. These two give window positions, and
// the next two give room positions.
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
    // Window_ToViewRoomCoords leaves its outputs alone for such a view, so the point's initial
    // values are what the caller gets.
    WindowPoint room;
    Window_ToViewRoomCoords(view, IO_GetDeviceWindowX(0), IO_GetDeviceWindowY(0), room.x, room.y);
    return room;
}
// Converts both axes and keeps one. Reading x and y from game code therefore converts twice, each
// time from the device position at that moment.
int32_t ViewMouseX(int32_t view) {
    return MouseInView(view).x;
}
int32_t ViewMouseY(int32_t view) {
    return MouseInView(view).y;
}

void GetVisibleRects(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    // Makes four arguments available whatever argc is, so the reads of indices 0 to 3 below stay
    // within bounds.
    const PaddedArgs<4> padded(argc, args);
    const double x1 = Arg_GetReal(padded.get(), 0), y1 = Arg_GetReal(padded.get(), 1);
    const double x2 = Arg_GetReal(padded.get(), 2), y2 = Arg_GetReal(padded.get(), 3);
    const std::vector<double> numbers = Window_GetVisibleRects(x1, y1, x2, y2);
    // The result is one flat array with eight numbers for each monitor: two monitors give 16
    // entries, and the second one starts at index 8. Without a platform window it has length 0.
    Array_Create(&result, static_cast<int32_t>(numbers.size()), nullptr);
    for (size_t i = 0; i < numbers.size(); ++i)
        *Array_GetElementForWrite(&result, static_cast<int32_t>(i)) = RValue_MakeReal(numbers[i]);
}

/// The native handle of the main window: the platform window, as a pointer value.
void WindowHandle(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    // The assignment replaces the whole value, so the pointer has to be set after it. The pointer
    // is null when there is no platform window.
    result = RValue_MakeEmpty(KIND_PTR);
    result.ptr = Window_Platform();
}

bool ClipboardHasText() {
    const PlatformWindow* platform = Window_Platform();
    return platform && platform->ClipboardHasText();
}

std::string ClipboardGetText() {
    const PlatformWindow* platform = Window_Platform();
    // Asks for text first, so a clipboard that holds something else gives the empty string.
    return platform && platform->ClipboardHasText() ? platform->ClipboardText() : std::string();
}

/// Only a string is stored; any other value answers 0 and leaves the clipboard alone. The empty
/// string clears it.
void ClipboardSetText(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    // argc is tested first, because args[0] may not be read when the call passed nothing. The kind
    // test means a number is refused, not turned into text.
    if (argc < 1 || RValue_Kind(&args[0]) != KIND_STRING) {
        result = RValue_MakeReal(0.0);
        return;
    }
    const char* text = RValue_GetCString(&args[0]);
    // The platform's answer is dropped and the result is not written, so after a string the
    // caller's prepared result stands.
    if (PlatformWindow* platform = Window_Platform()) (void)platform->SetClipboardText(text ? text : "");
}

// Each row holds the name, the function and the number of arguments. The colour and color
// spellings share one function. Rows with Builtin_NoEffect keep a name callable although nothing
// happens. The window_views_mouse getters give the device's room position, while the
// window_view_mouse getters convert through the one view they are given.
const BuiltinEntry kWindowBuiltins[] = {
    {"window_center", Builtin_Call<Window_Center>, 0},
    {"window_default", Builtin_NoEffect, 0},
    {"window_get_caption", Builtin_Call<GetCaption>, 0},
    {"window_set_caption", Builtin_Call<SetCaption>, 1},
    {"window_get_colour", Builtin_Call<GetColour>, 0},
    {"window_get_color", Builtin_Call<GetColour>, 0},
    {"window_set_colour", Builtin_Call<SetColour>, 1},
    {"window_set_color", Builtin_Call<SetColour>, 1},
    {"window_get_cursor", Builtin_Call<GetCursor>, 0},
    {"window_set_cursor", Builtin_Call<SetCursor>, 1},
    {"window_get_fullscreen", Builtin_Call<GetFullscreen>, 0},
    {"window_set_fullscreen", Builtin_Call<SetFullscreen>, 1},
    {"window_get_width", Builtin_Call<Window_GetClientWidth>, 0},
    {"window_get_height", Builtin_Call<Window_GetClientHeight>, 0},
    {"window_get_x", Builtin_Call<Window_GetX>, 0},
    {"window_get_y", Builtin_Call<Window_GetY>, 0},
    {"window_set_position", Builtin_Call<Window_SetPosition>, 2},
    {"window_set_size", Builtin_Call<Window_SetSize>, 2},
    {"window_set_rectangle", Builtin_Call<Window_SetRectangle>, 4},
    {"window_set_min_width", Builtin_Call<Window_SetMinWidth>, 1},
    {"window_set_min_height", Builtin_Call<Window_SetMinHeight>, 1},
    {"window_set_max_width", Builtin_Call<Window_SetMaxWidth>, 1},
    {"window_set_max_height", Builtin_Call<Window_SetMaxHeight>, 1},
    {"window_get_visible", Builtin_Call<Window_GetVisible>, 0},
    {"window_get_showborder", Builtin_Call<AlwaysFalse>, 0},
    {"window_get_showicons", Builtin_Call<AlwaysFalse>, 0},
    {"window_get_sizeable", Builtin_Call<AlwaysFalse>, 0},
    {"window_get_stayontop", Builtin_Call<AlwaysFalse>, 0},
    {"window_set_showborder", Builtin_NoEffect, 1},
    {"window_set_showicons", Builtin_NoEffect, 1},
    {"window_set_sizeable", Builtin_NoEffect, 1},
    {"window_set_stayontop", Builtin_NoEffect, 1},
    {"window_set_visible", Builtin_NoEffect, 1},
    {"window_mouse_get_x", Builtin_Call<MouseWindowX>, 0},
    {"window_mouse_get_y", Builtin_Call<MouseWindowY>, 0},
    {"window_mouse_set", Builtin_Call<Window_MouseSet>, 2},
    {"window_view_mouse_get_x", Builtin_Call<ViewMouseX>, 1},
    {"window_view_mouse_get_y", Builtin_Call<ViewMouseY>, 1},
    {"window_views_mouse_get_x", Builtin_Call<MouseRoomX>, 0},
    {"window_views_mouse_get_y", Builtin_Call<MouseRoomY>, 0},
    {"window_view_mouse_set", Builtin_NoEffect, 3},
    {"window_views_mouse_set", Builtin_NoEffect, 2},
    {"window_get_visible_rects", GetVisibleRects, 4},
    {"window_has_focus", Builtin_Call<Window_HasFocus>, 0},
    {"window_handle", WindowHandle, 0},
    {"clipboard_has_text", Builtin_Call<ClipboardHasText>, 0},
    {"clipboard_get_text", Builtin_Call<ClipboardGetText>, 0},
    {"clipboard_set_text", ClipboardSetText, 1},
};

} // namespace

void Builtins_RegisterWindow() {
    // The table has static storage, so its rows stay valid for the whole run.
    Builtins_AddAll(kWindowBuiltins);
}

} // namespace vornak
