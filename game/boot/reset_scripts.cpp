#include <algorithm>
#include <array>

#include "game/blessings/buff_table.h"
#include "game/boot/game_handler_blocks.h"
#include "game/dialogue/dialog_trees.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The two resets. The game reset drops everything but the long-lived handlers and starts the
// boot again, which makes the rest anew; the key "game|reset" tells the splash screen to skip
// ahead and the main menu to save the settings the reset was for. The level reset sends the game
// through the transition room, whose loader loads current_level.
namespace vornak::game {
namespace {

/// with (all)
constexpr int32_t kTargetAll = -3;

/// The handlers that live through a game reset; the boot and the splash make the others again.
constexpr std::array kKeptHandlers{
    obj::obj_file_handler,         obj::obj_data_handler,     obj::obj_gamepad_handler,
    obj::obj_trophy_handler,       obj::obj_audio_handler,    obj::obj_surface_handler,
    obj::obj_resolution_handler,   obj::obj_game_handler,     obj::obj_collision_handler,
    obj::obj_path_handler,         obj::obj_material_handler, obj::obj_animation_handler,
    obj::obj_xbox_handler,         obj::obj_steam_handler,    obj::obj_blood_handler,
    obj::obj_localization_handler,
};

bool IsKept(int32_t object) {
    return std::find(kKeptHandlers.begin(), kKeptHandlers.end(), object) != kKeptHandlers.end();
}

} // namespace

// The tables a game reset makes anew: the buffs and the dialogue handler's scripted trees.
// for (key = ds_map_find_first(buffs); ...; key = ds_map_find_next(buffs, key))
//     ds_map_destroy(buffs[? key]); ds_map_destroy(buffs)
RValue& scr_memory_clear(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_memory_clear", self, other, argc, args);
    code.Line(1);
    BuffTable_Free(code);
    code.Line(2);
    DialogTrees_Free(code);
    return result;
}

// The full game reset, back to the boot room
RValue& scr_reset_game(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_reset_game", self, other, argc, args);
    code.Line(1);
    code.Script(scr_data_write, "game", "reset", 1);
    code.Script(scr_audio_playlist_stop);
    code.Line(2);
    if (code.Self(var::os_type) != kOsXboxOne) {
        code.Script(scr_reset_fonts);
        code.Script(scr_set_fonts);
    } else {
        GameHandler_TakeLanguageFonts(code);
    }
    code.Line(3);
    code.Script(scr_memory_clear);
    code.Line(4);
    code.With(kTargetAll, [&] {
        if (!IsKept(code.Self(var::object_index).Get().int32())) code.Call(builtin::instance_destroy);
    });
    code.Line(5);
    code.Call(builtin::room_goto, room::rm_init);
    return result;
}

// audio_stop_all(); room_goto(3); new_level = current_level != previous_level
RValue& scr_reset_level(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_reset_level", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::audio_stop_all);
    code.Line(2);
    code.Call(builtin::room_goto, room::rm_transition);
    code.Line(3);
    code.On(obj::obj_game_handler, var::new_level) =
        Value::Bool(code.On(obj::obj_game_handler, var::current_level) !=
                    code.On(obj::obj_game_handler, var::previous_level));
    return result;
}

} // namespace vornak::game
