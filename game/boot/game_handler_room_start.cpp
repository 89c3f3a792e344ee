#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game handler's bookkeeping at the start of a room: the level room remembers which level
// it showed (the level reset compares it with the next one), and the first main menu after a
// game reset saves the settings, once, that the reset was made for.
namespace vornak::game {

// if (room == 4) previous_level = current_level
// if (room == 2 && scr_data_read("game", "reset", 0)) { scr_data_clear("game", "reset"); scr_settings_save()
// }
void obj_game_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_handler_Other_4", self, other);
    code.Line(1);
    const Value current = code.Self(var::room);
    if (current == room::rm_level) code.Self(var::previous_level) = code.Self(var::current_level);
    code.Line(2);
    if (current == room::rm_main_menu && code.Script(scr_data_read, "game", "reset", 0)) {
        code.Line(3);
        code.Script(scr_data_clear, "game", "reset");
        code.Script(scr_settings_save);
    }
}

// event_inherited()
void obj_game_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

} // namespace vornak::game
