#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/hud/hud_canvas.h"
#include "game/registry/game_functions.h"

// The resolution handler: it owns the base picture and scene-surface sizes, and each begin step
// brings view 0's port, the application surface, the window, the GUI layer and the display's
// surfaces to the target resolution, then the window mode to the target mode.
namespace vornak::game {
namespace {

/// Steps between a window-mode change and the centring of the window.
constexpr int32_t kCentreDelay = 10;
/// The sizes the engine accepts for a surface side; the application surface follows the target.
constexpr double kSmallestSide = 1;
constexpr double kLargestSide = 8192;

/// The Switch picks its target from its operation mode: docked gives full HD, handheld 720p.
void SetSwitchTarget(GameCode& code) {
    const bool docked = code.Call(builtin::switch_get_operation_mode) == "console";
    code.Global(var::target_resolution_width) = docked ? 1920 : 1280;
    code.Global(var::target_resolution_height) = docked ? 1080 : 720;
}

/// Differs from the script: a target side the engine would refuse for the application surface
/// would stop the game; it is brought into the accepted range instead, and the change is logged.
void ClampTargetSide(GameCode& code, int32_t slot) {
    const Value side = code.Global(slot);
    if (side >= kSmallestSide && side <= kLargestSide) return;
    const Value clamped = code.Call(builtin::clamp, side, kSmallestSide, kLargestSide);
    code.Global(slot) = clamped;
    code.Call(builtin::show_debug_message, "Resolution target " + code.Call(builtin::string, side) +
                                               " clamped to " + code.Call(builtin::string, clamped));
}

} // namespace

// event_inherited()
void obj_resolution_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_resolution_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_resolution_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_resolution_handler_Create_0", self, other);
    code.Line(1);
    code.Global(var::game_width) = 640;
    code.Global(var::game_height) = 360;
    code.Line(2);
    code.Global(var::draw_surface_width) = code.Global(var::game_width) * 1.25;
    code.Global(var::draw_surface_height) = code.Global(var::game_height) * 1.25;
    code.Line(3);
    code.Global(var::target_resolution_width) = 1920;
    code.Global(var::target_resolution_height) = 1080;
    code.Global(var::target_fullscreen) = 1;
    code.Global(var::brightness) = 60;
    code.Line(4);
    if (code.Self(var::os_type) == kOsSwitch) SetSwitchTarget(code);
}

void obj_resolution_handler_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_resolution_handler_Step_1", self, other);
    code.Line(1);
    ClampTargetSide(code, var::target_resolution_width);
    ClampTargetSide(code, var::target_resolution_height);
    const Value width = code.Global(var::target_resolution_width);
    const Value height = code.Global(var::target_resolution_height);
    code.Line(2);
    if (code.Call(builtin::view_get_wport, 0) != width || code.Call(builtin::view_get_hport, 0) != height) {
        code.Line(3);
        code.Call(builtin::view_set_wport, 0, width);
        code.Call(builtin::view_set_hport, 0, height);
        code.Line(4);
        code.Call(builtin::surface_resize, code.Self(var::application_surface), width, height);
        code.Line(5);
        code.Call(builtin::window_set_size, width, height);
        code.Line(6);
        code.Call(builtin::display_set_gui_size, width, height);
        code.Line(7);
        code.Call(builtin::show_debug_message, "Resolution Changed (" + code.Call(builtin::string, width) +
                                                   "x" + code.Call(builtin::string, height) + ")");
        code.Line(8);
        hud::Canvas_FitAll(code, width, height);
    }
    code.Line(9);
    const Value fullscreen = code.Global(var::target_fullscreen);
    if (code.Call(builtin::window_get_fullscreen) != fullscreen) {
        code.Line(10);
        code.Call(builtin::window_set_fullscreen, fullscreen);
        code.Self(var::alarm, 0) = kCentreDelay;
        code.Line(11);
        code.Call(builtin::show_debug_message,
                  "Fullscreen mode changed " + code.Call(builtin::string, fullscreen));
    }
}

void obj_resolution_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_resolution_handler_Alarm_0", self, other);
    code.Line(1);
    code.Call(builtin::window_center);
    code.Call(builtin::show_debug_message, "Center screen");
}

// The system event: on the Switch a change of operation mode (docking) picks a new target.
void obj_resolution_handler_Other_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_resolution_handler_Other_75", self, other);
    code.Line(1);
    if (code.Self(var::os_type) != kOsSwitch) return;
    code.Line(2);
    const Value event = code.Call(builtin::ds_map_find_value, code.Self(var::async_load), "event_type");
    if (event != "operation mode changed") return;
    code.Line(3);
    code.Call(builtin::show_debug_message, "SWITCH: Changing the resolution?");
    SetSwitchTarget(code);
}

} // namespace vornak::game
