#include "game/boot/boot_handlers.h"
#include "game/boot/game_handler_blocks.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's pause: Escape or the first pad's start button opens the pause menu in a level
// and closes it again. Screens that hold the game (pause_allowed above 0) and rooms other than
// the level refuse it. A pad that drops out mid-level pauses the game by itself.
namespace vornak::game {
namespace {

constexpr double kVkEscape = 27;
constexpr double kGpStart = 32778;
constexpr double kNoPad = -1;

Value FirstPad(const GameCode& code) {
    return code.On(obj::obj_gamepad_handler, var::gp_players, 0);
}

bool PausePressed(const GameCode& code) {
    if (code.Call(builtin::keyboard_check_pressed, kVkEscape)) return true;
    const Value pad = FirstPad(code);
    return pad.kind() != KIND_UNDEFINED && pad.kind() != KIND_UNSET && pad >= 0 &&
           code.Call(builtin::gamepad_button_check_pressed, pad, kGpStart);
}

/// The pause menu at its top page: an open one is reset, else one is made.
void OpenPauseMenu(GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_pause_menu)) {
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_pause_menu);
        return;
    }
    code.With(obj::obj_pause_menu, [&] {
        code.Self(var::destroy) = 0;
        code.Self(var::fadeout) = 0;
        code.Self(var::current_menu) = code.Self(var::pause_menu);
        const Value menus = code.Self(var::menu_list);
        const Value titles = code.Self(var::menu_title_list);
        code.Call(builtin::ds_list_clear, menus);
        code.Call(builtin::ds_list_clear, titles);
        code.Call(builtin::ds_list_add, menus, code.Self(var::current_menu));
        code.Call(builtin::ds_list_add, titles, code.Script(scr_localization_get_text, "Pause", "pause"));
    });
}

void Unpause(GameCode& code) {
    code.Global(var::pause) = 0;
    code.With(obj::obj_pause_menu, [&] {
        code.Self(var::destroy) = 1;
        code.Self(var::fadeout) = 1;
    });
    code.Call(builtin::audio_resume_all);
    code.Script(scr_force_activate_instances);
}

} // namespace

void GameHandler_Pause(GameCode& code) {
    code.Global(var::pause) = 1;
    OpenPauseMenu(code);
    code.Call(builtin::audio_pause_all);
    code.Script(scr_deactivate_instances);
    code.Global(var::freeze_frames) = 0;
}

void GameHandler_PauseToggleStep(GameCode& code) {
    code.Line(40);
    const bool pressed = PausePressed(code);
    const bool padLost =
        Boot_FlagIsTrue(code.Global(var::controller_disconnected)) && FirstPad(code) == kNoPad;
    if (!pressed && !padLost) return;
    const Value allowed = code.Global(var::pause_allowed);
    if (code.Self(var::room) != room::rm_level || allowed != 0) {
        if (pressed)
            code.Call(builtin::show_debug_message, "Pause allowed: " + code.Call(builtin::string, allowed));
        return;
    }
    code.Line(41);
    const bool paused = Boot_FlagIsTrue(code.Global(var::pause));
    if (padLost) {
        code.Global(var::controller_disconnected) = 0;
        if (!paused) GameHandler_Pause(code);
        return;
    }
    if (paused) {
        Unpause(code);
    } else {
        GameHandler_Pause(code);
    }
}

} // namespace vornak::game
