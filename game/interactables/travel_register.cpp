#include "game/interactables/travel_register.h"

#include "game/boot/data_slots.h"
#include "game/boot/stored_number.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

Value GameState(const GameCode& code) {
    return code.On(obj::obj_data_handler, var::datalist, kGameStateSlot);
}

Value EntryId(const GameCode& code, int32_t n) {
    return code.Script(scr_data_read, "Travel", code.Call(builtin::string, n) + "ID", Value(),
                       kGameStateSlot);
}

/// The entries from 0 on that have an id.
int32_t EntriesThere(const GameCode& code) {
    int32_t n = 0;
    while (!code.Call(builtin::is_undefined, EntryId(code, n)))
        ++n;
    return n;
}

/// Whether one of the entries there has the id `id`.
bool Listed(const GameCode& code, const Value& id) {
    for (int32_t n = 0;; ++n) {
        const Value entry = EntryId(code, n);
        if (code.Call(builtin::is_undefined, entry)) return false;
        if (entry == id) return true;
    }
}

} // namespace

Value TravelRegister_CurrentLevel(const GameCode& code) {
    return code.On(obj::obj_game_handler, var::current_level);
}

void TravelRegister_Add(const GameCode& code, const char* suffix, const Value& value) {
    const Value level = TravelRegister_CurrentLevel(code);
    code.Self(var::my_id) = level + "-" + code.Self(var::my_level);
    const Value id = code.Self(var::my_id);
    if (code.Script(scr_data_read, "Travel", id, -1, 2) != -1) return;
    // Differs from the script: a connection the list already holds is not appended again. Its
    // flag is missing only where the store refused a damaged one, and a second entry would show
    // the connection twice in the pause menu; the flag gives way to "not yet used".
    if (Listed(code, id)) {
        code.Script(scr_data_write, "Travel", id, 0, 2);
        return;
    }
    // Differs from the script: the amount is read as a count of the list; a damaged one would
    // stop the game at the sum below, or have the new entry overwrite one of the player's.
    const Value n = TravelRegister_Amount(code);
    const Value entry = code.Call(builtin::string, n);
    code.Script(scr_data_write, "Travel", "amount", n + 1, 2);
    code.Script(scr_data_write, "Travel", id, 0, 2);
    code.Script(scr_data_write, "Travel", entry + "ID", id, 2);
    code.Script(scr_data_write, "Travel", entry + "To", level, 2);
    code.Script(scr_data_write, "Travel", entry + Value(suffix), value, 2);
}

Value TravelRegister_Amount(const GameCode& code) {
    const Value there = EntriesThere(code);
    const Value stored =
        StoredNumber_ReadCount(code, "Travel", "amount", there,
                               code.Call(builtin::ds_map_size, GameState(code)).real(), kGameStateSlot);
    return stored < there ? there : stored;
}

void TravelRegister_MarkUsed(const GameCode& code) {
    code.Script(scr_data_write, "Travel", code.Self(var::my_id), 1, 2);
}

} // namespace vornak::game
