/*
 * Answers script queries about mouse devices, virtual keys, display DPI, the GUI layer and the
 * application surface, and passes script settings on to the last two. A built-in reads its
 * arguments through BuiltinArgs, calls an input, window or graphics function and writes to result
 * where it has an answer. Small templates take a function or an axis as their argument, so one
 * body serves several names. The virtual keys live in IO_State, and a script knows them by a
 * handle. Builtins_RegisterDeviceQueries hands the whole name table over.
 */
#include "engine/app/window/device_queries.h"

#include <cmath>

#include "engine/app/window/main_window.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/gfx/device/result_arrays.h"
#include "engine/gfx/draw/gui_layer.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/input/device_mouse.h"
#include "engine/input/input.h"
#include "engine/input/virtual_keys.h"
#include "platform/window/window.h"

namespace vornak {
namespace {

constexpr int32_t kMouseButtons = 3;

/// The button rule of mouse_check_button on any device: -1 any button, 0 none, 1 to 3 that one.
template <bool (*Flag)(int32_t button, int32_t device)> VORNAK_BUILTIN(DeviceButton) {
    const BuiltinArgs args(argc, argv);
    const int32_t device = args.Int32(0), button = args.Int32(1);
    bool any = false;
    for (int32_t b = 1; b <= kMouseButtons; ++b)
        any = any || Flag(b, device);
    // Button 0 is true when none of the three buttons has the flag. With only button 2 held, -1
    // gives 1, 0 gives 0, 2 gives 1 and 3 gives 0. Other numbers go straight to Flag.
    const bool answer = button == -1 ? any : button == 0 ? !any : Flag(button, device);
    result = RValue_MakeReal(answer ? 1 : 0);
}

// Position is fixed at compile time, so each instantiation is a plain function that the table can
// point to.
template <int32_t (*Position)(int32_t device)> VORNAK_BUILTIN(DevicePosition) {
    result = RValue_MakeReal(Position(BuiltinArgs(argc, argv).Int32(0)));
}

/// The device's window position in the GUI; devices outside 0 to 9 leave the result alone.
template <bool Vertical> VORNAK_BUILTIN(DeviceToGui) {
    const int32_t device = BuiltinArgs(argc, argv).Int32(0);
    // Tested before the position is read, so a device number outside the range never reaches the
    // input functions.
    if (device < 0 || device >= kMouseDeviceCount) return;
    float x = 0, y = 0;
    Display_TransformPoint(static_cast<float>(IO_GetDeviceWindowX(device)),
                           static_cast<float>(IO_GetDeviceWindowY(device)), &x, &y);
    // Both axes are transformed together and the template argument picks one. Floor rounds towards
    // minus infinity, so -0.5 becomes -1 and not 0.
    result = RValue_MakeReal(std::floor(Vertical ? y : x));
}

// Takes a free record and fills it with a rectangle and the key it stands for. The script gets the
// handle, or -1 when every record is in use.
VORNAK_BUILTIN(VirtualKeyAdd) {
    const BuiltinArgs args(argc, argv);
    const int32_t x = args.Int32(0), y = args.Int32(1), width = args.Int32(2), height = args.Int32(3);
    const int32_t key = args.Int32(4);
    const int32_t index = IO_FindFreeVirtualKey();
    if (index < 0) {
        result = RValue_MakeReal(-1);
        return;
    }
    VirtualKey& record = IO_State().virtualKeys[static_cast<size_t>(index)];
    // Clears what an earlier key left in the record, so fields not set below hold their defaults.
    record = VirtualKey{};
    // The key starts with the active flag alone; virtual_key_show adds the shown flag later.
    record.flags = kVirtualKeyActive;
    record.index = static_cast<uint16_t>(index);
    record.x1 = x;
    record.y1 = y;
    // The far corner is stored beside the size: x 10 with width 50 gives x2 60. Code that moves or
    // resizes a key must keep the two in agreement.
    record.x2 = x + width;
    record.y2 = y + height;
    record.width = width;
    record.height = height;
    record.key = key;
    // Handles start at 1, so 0 is never a valid handle. VirtualKeyOf takes the 1 off again.
    result = RValue_MakeReal(index + 1);
}

/// The record of a handle (index + 1); null after "Illegal virtual key handle".
VirtualKey* VirtualKeyOf(const BuiltinArgs& args) {
    const int32_t index = args.Int32(0) - 1;
    // Handle 1 becomes index 0 and passes; handle 0 becomes -1 and is reported. Only the range is
    // tested here, not whether the record is in use.
    if (index < 0 || index >= kVirtualKeyCount) {
        Error_ShowFatal("Illegal virtual key handle", true);
        return nullptr;
    }
    return &IO_State().virtualKeys[static_cast<size_t>(index)];
}

VORNAK_BUILTIN(VirtualKeyDelete) {
    if (VirtualKey* key = VirtualKeyOf(BuiltinArgs(argc, argv))) IO_FreeVirtualKey(key->index);
}

template <bool Shown> VORNAK_BUILTIN(VirtualKeyShow) {
    VirtualKey* key = VirtualKeyOf(BuiltinArgs(argc, argv));
    if (key == nullptr) return;
    // Only the shown bit changes, so the active flag and any others survive.
    key->flags = Shown ? key->flags | kVirtualKeyShown : key->flags & ~kVirtualKeyShown;
}

template <bool Vertical> VORNAK_BUILTIN(DisplayDpi) {
    const PlatformWindow* window = Window_Platform();
    // With no platform window the answer comes from a default WindowDpi.
    const WindowDpi dpi = window != nullptr ? window->DisplayDpi() : WindowDpi{};
    result = RValue_MakeReal(Vertical ? dpi.y : dpi.x);
}

template <int32_t (*Size)()> VORNAK_BUILTIN(GuiSize) {
    result = RValue_MakeReal(Size());
}

VORNAK_BUILTIN(GuiSetSize) {
    const BuiltinArgs args(argc, argv);
    const int32_t width = args.Int32(0), height = args.Int32(1);
    Gui_SetSize(width, height);
    result = RValue_MakeReal(0);
}

/// Registered with the two scales; the offsets may follow.
VORNAK_BUILTIN(GuiSetMaximise) {
    const BuiltinArgs args(argc, argv);
    // The defaults stand for arguments the script left out: scales of 1 and offsets marked as
    // unset.
    double values[4] = {1, 1, kGuiOffsetUnset, kGuiOffsetUnset};
    // Stops at the first missing argument. A call with 2, 2, 10 passes 2, 2, 10 and
    // kGuiOffsetUnset.
    for (int32_t i = 0; i < 4 && args.Has(i); ++i)
        values[i] = args.Real(i);
    Gui_SetMaximised(values[0], values[1], values[2], values[3]);
}

VORNAK_BUILTIN(SurfaceEnable) {
    // A number counts as true above 0.5, so 1 enables the surface, while 0 and exactly 0.5 disable
    // it.
    AppSurface_Enable(BuiltinArgs(argc, argv).Real(0) > 0.5);
}

VORNAK_BUILTIN(SurfaceIsEnabled) {
    result = RValue_MakeReal(AppSurface_IsEnabled() ? 1 : 0);
}

VORNAK_BUILTIN(SurfaceDrawEnable) {
    AppSurface_SetAutoDraw(BuiltinArgs(argc, argv).Real(0) > 0.5);
}

VORNAK_BUILTIN(ApplicationPosition) {
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    // The array holds two corners and not a size: the width is the third value less the first, the
    // height the fourth less the second.
    ReturnRealArray(result, {static_cast<double>(rect.x0), static_cast<double>(rect.y0),
                             static_cast<double>(rect.x1), static_cast<double>(rect.y1)});
}

// One instantiation for each question, named here so that both script names in the table share the
// same function.
constexpr BuiltinFn kHeld = DeviceButton<IO_MouseHeld>;
constexpr BuiltinFn kPressed = DeviceButton<IO_MousePressed>;
constexpr BuiltinFn kReleased = DeviceButton<IO_MouseReleased>;
constexpr BuiltinFn kMouseX = DevicePosition<Window_GetDeviceMouseX>;
constexpr BuiltinFn kMouseY = DevicePosition<Window_GetDeviceMouseY>;
constexpr BuiltinFn kRawX = DevicePosition<IO_GetDeviceWindowX>;
constexpr BuiltinFn kRawY = DevicePosition<IO_GetDeviceWindowY>;

// Each entry holds the script name, the function and the argument count. A new built-in must be
// added here to be registered with the rest.
constexpr BuiltinEntry kDeviceBuiltins[] = {
    {"Wuzo_AddVirtualKey", VirtualKeyAdd, 5},
    {"virtual_key_add", VirtualKeyAdd, 5},
    {"Wuzo_DeleteVirtualKey", VirtualKeyDelete, 1},
    {"virtual_key_delete", VirtualKeyDelete, 1},
    {"Wuzo_ShowVirtualKey", VirtualKeyShow<true>, 1},
    {"virtual_key_show", VirtualKeyShow<true>, 1},
    {"Wuzo_HideVirtualKey", VirtualKeyShow<false>, 1},
    {"virtual_key_hide", VirtualKeyShow<false>, 1},
    {"Wuzo_MouseCheckButton", kHeld, 2},
    {"device_mouse_check_button", kHeld, 2},
    {"Wuzo_MouseCheckButtonPressed", kPressed, 2},
    {"device_mouse_check_button_pressed", kPressed, 2},
    {"Wuzo_MouseCheckButtonReleased", kReleased, 2},
    {"device_mouse_check_button_released", kReleased, 2},
    {"Wuzo_MouseX", kMouseX, 1},
    {"device_mouse_x", kMouseX, 1},
    {"Wuzo_MouseY", kMouseY, 1},
    {"device_mouse_y", kMouseY, 1},
    {"Wuzo_MouseXRaw", kRawX, 1},
    {"device_mouse_raw_x", kRawX, 1},
    {"Wuzo_MouseYRaw", kRawY, 1},
    {"device_mouse_raw_y", kRawY, 1},
    {"device_mouse_x_to_gui", DeviceToGui<false>, 1},
    {"device_mouse_y_to_gui", DeviceToGui<true>, 1},
    {"display_get_dpi_x", DisplayDpi<false>, 0},
    {"display_get_dpi_y", DisplayDpi<true>, 0},
    {"display_get_gui_width", GuiSize<Gui_Width>, 0},
    {"display_get_gui_height", GuiSize<Gui_Height>, 0},
    {"display_set_gui_size", GuiSetSize, 2},
    {"display_set_gui_maximise", GuiSetMaximise, 2},
    {"display_set_gui_maximize", GuiSetMaximise, 2},
    {"application_surface_enable", SurfaceEnable, 1},
    {"application_surface_is_enabled", SurfaceIsEnabled, 0},
    {"application_surface_draw_enable", SurfaceDrawEnable, 1},
    {"application_get_position", ApplicationPosition, 0},
};

} // namespace

void Builtins_RegisterDeviceQueries() {
    Builtins_AddAll(kDeviceBuiltins);
}

} // namespace vornak
