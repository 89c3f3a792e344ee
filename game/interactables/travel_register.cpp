#include "game/interactables/travel_register.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

Value TravelRegister_CurrentLevel(const GameCode& code) {
    return code.On(obj::obj_game_handler, var::current_level);
}

void TravelRegister_Add(const GameCode& code, const char* suffix, const Value& value) {
    const Value level = TravelRegister_CurrentLevel(code);
    code.Self(var::my_id) = level + "-" + code.Self(var::my_level);
    const Value id = code.Self(var::my_id);
    if (code.Script(scr_data_read, "Travel", id, -1, 2) != -1) return;
    const Value n = code.Script(scr_data_read, "Travel", "amount", 0, 2);
    const Value entry = code.Call(builtin::string, n);
    code.Script(scr_data_write, "Travel", "amount", n + 1, 2);
    code.Script(scr_data_write, "Travel", id, 0, 2);
    code.Script(scr_data_write, "Travel", entry + "ID", id, 2);
    code.Script(scr_data_write, "Travel", entry + "To", level, 2);
    code.Script(scr_data_write, "Travel", entry + Value(suffix), value, 2);
}

void TravelRegister_MarkUsed(const GameCode& code) {
    code.Script(scr_data_write, "Travel", code.Self(var::my_id), 1, 2);
}

} // namespace vornak::game
