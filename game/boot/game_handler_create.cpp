#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The game handler's state when the game starts: the default profile and level, no load under
// way, nothing paused, the trophy table and the save tracker with the values a profile keeps.
namespace vornak::game {
namespace {

/// The trophies in the order that fixes their row numbers (row 0 is the table's placeholder).
constexpr const char* kTrophies[] = {
    "masterful",       "familiar",      "elite",          "getgood",   "duty",
    "perfection",      "blessedone",    "FishingVillage", "LornArena", "DeprivedVillage",
    "TristanasGarden", "SuicideForest", "Reformatory",    "Dazaziv",   "Theatre",
    "Felfields",       "Necropolis",    "Cathedral",      "Lorn",      "Tristana",
    "Cornelius",       "Bibe",          "Vaduru",         "Putrus",    "Odius",
};

struct TrackedRow {
    const char* section;
    const char* key;
    const char* object;
    const char* variable;
    const char* fallback; ///< as text: a number is read back as the number it spells
};

/// The values every profile keeps, with the value of a profile that has none yet (the player's
/// starting counts); the player's health registers itself with its maximum.
constexpr TrackedRow kTrackedRows[] = {
    {"player", "xp", "obj_levelup_handler", "player_xp", "0"},
    {"player", "level", "obj_levelup_handler", "player_level", "0"},
    {"player", "level_points", "obj_levelup_handler", "player_level_points", "0"},
    {"player", "level_next", "obj_levelup_handler", "player_next_level", "1000"},
    {"player", "potions", "obj_player", "health_potions", "2"},
    {"player", "gas_tanks", "obj_player", "gas_tanks", "12"},
    {"player", "sanity", "obj_player", "player_sanity", "50"},
    {"player", "sanity_potions", "obj_player", "player_sanity_potions", "2"},
    {"level", "current", "obj_game_handler", "current_level", "Shore"},
};

} // namespace

void obj_game_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_handler_Create_0", self, other);
    code.Line(1);
    code.Global(var::current_profile) = "Profile1";
    code.Self(var::current_level) = "Shore";
    code.Self(var::previous_level) = "";
    code.Self(var::new_level) = 1;
    code.Line(2);
    code.Self(var::load_settings) = Value::Bool(false);
    code.Self(var::load_start_settings) = -1;
    code.Self(var::loaded_settings) = Value::Bool(false);
    code.Self(var::load_game) = Value::Bool(false);
    code.Self(var::load_name) = "";
    code.Self(var::load_start) = -1;
    code.Line(3);
    code.Global(var::player_buffs) = code.Call(builtin::ds_list_create);
    code.Self(var::asset_data) = code.Call(builtin::ds_map_create);
    code.Line(4);
    for (const int32_t flag :
         {var::pause, var::pause_allowed, var::freeze_frames, var::controller_disconnected}) {
        code.Global(flag) = 0;
    }
    code.Line(5);
    for (const char* trophy : kTrophies) {
        code.Script(scr_trophy_create, trophy);
    }
    code.Line(6);
    code.Self(var::save_tracker) = code.Call(builtin::ds_map_create);
    for (const TrackedRow& row : kTrackedRows) {
        code.Script(scr_game_add_value, row.section, row.key, row.object, row.variable, row.fallback);
    }
}

} // namespace vornak::game
