#include <array>
#include <utility>

#include "game/boot/game_handler_blocks.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Writing the settings and a profile's game state: each fills its data slot and queues the
// slot's JSON text on the file request queue, which writes it in a later step.
namespace vornak::game {
namespace {

/// The nine settings, each key of section "settings" and its global.
constexpr std::array kSettings{
    std::pair{"music", var::gain_music},
    std::pair{"ambiance", var::gain_ambiance},
    std::pair{"sfx", var::gain_sfx},
    std::pair{"brightness", var::brightness},
    std::pair{"language", var::language},
    std::pair{"fullscreen", var::target_fullscreen},
    std::pair{"vsync", var::vsync},
    std::pair{"resolution_w", var::target_resolution_width},
    std::pair{"resolution_h", var::target_resolution_height},
};

} // namespace

// scr_data_write("settings", <key>, global.<setting>, 4) for the nine settings, then
// scr_file_save("settings.vsav", scr_data_to_json(4), "savegame")
RValue& scr_settings_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_settings_save", self, other, argc, args);
    code.Line(1);
    for (const auto& [key, setting] : kSettings) {
        code.Script(scr_data_write, "settings", key, code.Global(setting).Get(), kSettingsSlot);
    }
    code.Line(2);
    code.Script(scr_file_save, "settings.vsav", code.Script(scr_data_to_json, kSettingsSlot), "savegame");
    return result;
}

// scr_game_save_file([profile]): slot 2 as JSON to profile + ".vsav" (the current profile when
// none is given); the Steam handler learns which profile was saved
RValue& scr_game_save_file(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_save_file", self, other, argc, args);
    code.Line(1);
    const Value profile =
        code.ArgumentCount() > 0 ? code.Argument(0) : code.Global(var::current_profile).Get();
    code.Script(scr_file_save, profile + Value(".vsav"), code.Script(scr_data_to_json, kGameStateSlot),
                "savegame");
    code.Line(2);
    code.Call(builtin::show_debug_message, Value("Game state saved (") + profile + Value(")"));
    code.With(obj::obj_steam_handler, [&] { code.Self(var::profile_save) = profile; });
    return result;
}

} // namespace vornak::game
