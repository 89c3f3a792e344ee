#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"

// The screens the menu hands its input to. A screen gives the input back in its destroy event;
// one that is gone without it (a room change, a destroyed instance) must not leave the menu
// waiting, with the player held and the pause key refused.
namespace vornak::game::menu {

Value PauseMenu_OpenScreen(GameCode& code, int32_t screen) {
    code.Self(var::active) = 0;
    code.Self(var::menu_screen) = screen;
    return code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                     "important_instances", screen);
}

void PauseMenu_ReturnInput(GameCode& code) {
    if (code.On(obj::obj_pause_menu, var::destroy)) return;
    code.With(obj::obj_pause_menu, [&] {
        code.Self(var::fadeout) = 0;
        code.Self(var::active) = 1;
    });
}

void PauseMenu_ReclaimInput(GameCode& code) {
    const Value screen = code.Self(var::menu_screen);
    if (screen == kNoone || code.Call(builtin::instance_exists, screen)) return;
    code.Self(var::menu_screen) = kNoone;
    if (code.Self(var::active)) return;
    code.Self(var::fadeout) = 0;
    code.Self(var::active) = 1;
    code.Call(builtin::show_debug_message, "[Warning] Menu screen gone, menu active again");
}

} // namespace vornak::game::menu
