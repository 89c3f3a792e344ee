#include "game/boot/damaged_profile.h"
#include "game/boot/data_text.h"
#include "game/boot/game_handler_blocks.h"
#include "game/boot/log_excerpt.h"
#include "game/boot/player_notice.h"
#include "game/level/format/level_table.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game-state half of the game handler's Step: it asks for the profile's file (the demo's
// own file in a demo build), and when the answer is there replaces the game state with it,
// empties the inventory and fades into the saved level ("Shore" for a new profile). A profile
// file that is there but cannot be read is kept aside, and the main menu opens again.
namespace vornak::game {
namespace {

constexpr const char* kFirstLevel = "Shore";

void RequestProfile(GameCode& code) {
    code.Line(31);
    if (code.Script(scr_file_used)) return;
    code.Line(32);
    if (code.Global(var::demo_mode)) {
        code.Self(var::load_start) = code.Script(
            scr_file_load, code.Self(var::working_directory) + "/DemoProfile.vsav", "DemoProfile");
    } else {
        code.Self(var::load_start) =
            code.Script(scr_file_load, code.Self(var::load_name) + ".vsav", "savegame");
    }
}

void StartFade(GameCode& code) {
    code.Line(37);
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "important_instances",
              obj::obj_fadein_black);
}

/// The level the loaded state names, or the first level where it names none the game has.
/// Differs from the script: the loader would send the player back to the main menu with no word,
/// every time the profile is chosen. A state without a level starts at the first level's start;
/// one whose level is unknown does the same, with a notice, and every value of it is kept but
/// those that place the player in that level.
Value PlayableLevel(GameCode& code, const Value& name) {
    const Value level = code.Script(scr_data_read, "level", "current", kFirstLevel, kGameStateSlot);
    if (LevelTable_Find(level.text())) return level;
    code.Call(builtin::show_debug_message, "[Warning] Unknown level \"" + LogExcerpt(code, level) + "\" in " +
                                               name + ": " + kFirstLevel + "'s start is used");
    PlayerNotice_Post(code, "unknown_level_notice",
                      code.Script(scr_localization_get_text, "Level_Names", kFirstLevel) + ".");
    code.Script(scr_data_write, "level", "current", kFirstLevel, kGameStateSlot);
    for (const char* key : {"previous", "spawn_x", "spawn_y"})
        code.Script(scr_data_clear, "level", key, kGameStateSlot);
    return Value(kFirstLevel);
}

bool ProfileFileExists(const GameCode& code, const Value& name) {
    return bool{code.Call(builtin::file_exists, "savegame/" + name + ".vsav")};
}

} // namespace

void GameHandler_LoadGameStep(GameCode& code) {
    code.Line(30);
    if (!code.Self(var::load_game) || code.Call(builtin::instance_exists, obj::obj_level_loader)) return;
    if (code.Self(var::load_start) == kNoFileRequest) {
        RequestProfile(code);
        return;
    }
    code.Line(33);
    const Value text = code.Script(scr_file_open, code.Self(var::load_start));
    if (text == "") return;
    code.Line(34);
    code.Script(scr_data_clear_all, kGameStateSlot);
    code.Script(scr_player_inventory_clear);
    code.Self(var::load_start) = kNoFileRequest;
    code.Self(var::load_game) = Value::Bool(false);
    const Value name = code.Self(var::load_name);
    const char* why = nullptr;
    if (!GameHandler_HoldsJson(code, text)) {
        why = DataText_WhyNoSlot(code, text);
    } else {
        code.Line(35);
        code.Call(builtin::show_debug_message, "LOAD STRING THING: *" + LogExcerpt(code, text) + "*");
        why = DataText_Load(code, text, kGameStateSlot);
        // Differs from the script: the state is told loaded once it is; the script says so before
        // it decodes the text, and a damaged file was then told loaded and damaged.
        if (!why) {
            code.Call(builtin::show_debug_message, "Game state loaded (" + name + ")");
            code.Self(var::current_level) = PlayableLevel(code, name);
            StartFade(code);
            return;
        }
    }
    code.Line(36);
    if (!code.Global(var::demo_mode) && ProfileFileExists(code, name)) {
        KeepDamagedFile(code, "Game state", name + ".vsav", text, why);
        // The player is told, sees the slot marked damaged and starts a new game on it by
        // choosing it again.
        PlayerNotice_Post(code, "damaged_notice");
        code.Call(builtin::room_goto, room::rm_main_menu);
        return;
    }
    code.Self(var::current_level) = kFirstLevel;
    code.Call(builtin::show_debug_message, "Game state empty (" + name + ")");
    StartFade(code);
}

} // namespace vornak::game
