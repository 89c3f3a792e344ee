#include "game/bestiary/bestiary_records.h"
#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The discovery of a bestiary entry: its unlock record in the game state, and the heads-up
// display's lore notice with the entry's name, once per profile and key.
namespace vornak::game {
namespace {

using bestiary_record::kDiscovered;

/// Any record but 0 (none reads as 0) says the key was unlocked before.
bool Unlocked(const GameCode& code, const Value& key) {
    return code.Script(scr_data_read, "bestiary", key, 0, kGameStateSlot) != 0;
}

/// The name filed under the key; "" without an entry.
/// Differs from the script: without the holder to ask, "". Its map's handle would read as 0, the
/// handle of some other map, whose value under the key would be announced as the entry's name (a
/// plainly wrong result).
Value EntryTitle(const GameCode& code, const Value& key) {
    if (!code.Call(builtin::instance_exists, obj::obj_bestiary_data)) return Value("");
    return code.Script(scr_ds_map_get, code.On(obj::obj_bestiary_data, var::bestiary_data), key, "");
}

} // namespace

// scr_bestiary_unlock(key): the first call for a key records it as discovered and announces the
// entry; later calls do nothing. The record reaches the profile file with the next save.
RValue& scr_bestiary_unlock(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_bestiary_unlock", self, other, argc, args);
    code.Line(1);
    code.Return(result, 0);
    code.Line(2);
    const Value key = code.Argument(0);
    if (Unlocked(code, key)) return result;
    code.Line(3);
    code.Script(scr_data_write, "bestiary", key, kDiscovered, kGameStateSlot);
    code.Line(4);
    const Value title = EntryTitle(code, key);
    code.Line(5);
    if (title != "") {
        const Value text = code.Script(scr_localization_get_text, "BATCH3", "new_lore_entry");
        const Value notice = code.Call(builtin::string_replace, text, "[lore_title]", title);
        // Without the display the notice has no list to go to; the discovery stands.
        if (code.Call(builtin::instance_exists, obj::obj_UI))
            code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::lore_texts), notice);
        code.Call(builtin::show_debug_message, "New Bestiary entry! " + notice);
        return result;
    }
    code.Line(6);
    code.Call(builtin::show_debug_message,
              "Bestiary unlock no worky! " +
                  code.Call(builtin::object_get_name, code.Self(var::object_index)));
    return result;
}

} // namespace vornak::game
