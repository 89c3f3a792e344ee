#include <array>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The boot object of room 0: it makes the handlers every room relies on and then runs the init
// phases (boot_phases.cpp) one step at a time.
namespace vornak::game {
namespace {

/// Handlers that no game code creates. The surface handler must exist before the draw handler
/// registers its surfaces, and both after the resolution handler has set the surface sizes. The
/// plain enemy health drawer is not one of them: the heads-up display draws the enemies' bars.
constexpr std::array kStandingHandlers{
    obj::obj_data_handler,         obj::obj_surface_handler,    obj::obj_draw_handler,
    obj::obj_shadow_handler,       obj::obj_hud_effect_handler, obj::obj_blood_handler,
    obj::obj_levelup_handler,      obj::obj_quse_handler,       obj::obj_collision_handler,
    obj::obj_deactivation_handler, obj::obj_enemy_mask_handler, obj::obj_enemy_deactivation_handler,
};

constexpr int32_t kIconSprite = spr::spr_1817;
constexpr int32_t kButtonPrompts = spr::spr_1816;
constexpr double kGamepadFaceBottom = 32769; // gp_face1
constexpr double kGamepadFaceRight = 32770;  // gp_face2

} // namespace

// to_vornak_splash = false
// global.demo_mode = file_exists(working_directory + "/DemoProfile.vsav")
// if (!instance_exists(obj_gamepad_handler)) scr_gamepad_init(1)
// instance_create_layer(0, 0, "important_instances", obj_resolution_handler), then the
// standing handlers, each only when absent; alarm[0] = 1
void obj_init_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_init_Create_0", self, other);
    code.Line(1);
    code.Self(var::to_vornak_splash) = Value::Bool(false);
    code.Line(2);
    code.Global(var::demo_mode) =
        code.Call(builtin::file_exists, code.Self(var::working_directory) + "/DemoProfile.vsav");
    code.Line(3);
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler)) code.Script(scr_gamepad_init, 1);
    Boot_CreateHandlerOnce(code, obj::obj_resolution_handler);
    for (const int32_t handler : kStandingHandlers) {
        Boot_CreateHandlerOnce(code, handler);
    }
    code.Line(4);
    code.Self(var::init_phase) = 0;
    code.Self(var::alarm, 0) = 1;
}

// show_debug_message("==== Game Starts Now ===="), then the input globals: the mouse is off
// on the consoles without one, and the confirm and back buttons swap where the platform puts
// confirm on the right face button.
void obj_init_Other_2(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_init_Other_2", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "==== Game Starts Now ====");
    code.Line(2);
    code.Global(var::localization_data) = -1;
    code.Global(var::icon_sprite) = kIconSprite;
    code.Global(var::button_prompts) = kButtonPrompts;
    const Value os = code.Self(var::os_type);
    code.Line(3);
    code.Global(var::mouse_enabled) = (os == kOsSwitch || os == kOsPs4) ? 0 : 1;
    code.Line(4);
    const bool swapped = os == kOsSwitch;
    code.Global(var::AB_switch) = swapped ? 1 : 0;
    code.Global(var::button_a) = swapped ? kGamepadFaceRight : kGamepadFaceBottom;
    code.Global(var::button_b) = swapped ? kGamepadFaceBottom : kGamepadFaceRight;
    code.Global(var::button_a_ico) = swapped ? 1 : 0;
    code.Global(var::button_b_ico) = swapped ? 0 : 1;
    code.Line(5);
    if (os == kOsXboxOne) Boot_CreateHandlerOnce(code, obj::obj_xbox_handler);
}

} // namespace vornak::game
