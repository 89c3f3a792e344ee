#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The game handler's state when the game starts: the default profile and level, no load under
// way, nothing paused, and the trophy table.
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
}

} // namespace vornak::game
