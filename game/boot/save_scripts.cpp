#include <array>
#include <cmath>

#include "game/boot/file_queue.h"
#include "game/boot/game_handler_blocks.h"
#include "game/boot/player_notice.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Writing the settings and a profile's game state: each fills its data slot and queues the
// slot's JSON text on the file request queue, which writes it in a later step.
namespace vornak::game {
namespace {

struct SavedSetting {
    const char* key;
    int32_t global;
    double fallback; ///< written for a value that is no finite number, which JSON cannot hold
};

/// The nine settings, each key of section "settings" and its global, with the first run's values.
constexpr std::array kSettings{
    SavedSetting{"music", var::gain_music, 1},
    SavedSetting{"ambiance", var::gain_ambiance, 0.3},
    SavedSetting{"sfx", var::gain_sfx, 1},
    SavedSetting{"brightness", var::brightness, 60},
    SavedSetting{"language", var::language, 17},
    SavedSetting{"fullscreen", var::target_fullscreen, 1},
    SavedSetting{"vsync", var::vsync, 1},
    SavedSetting{"resolution_w", var::target_resolution_width, 1920},
    SavedSetting{"resolution_h", var::target_resolution_height, 1080},
};

Value Writable(const Value& value, double fallback) {
    return value.kind() == KIND_NUMBER && !std::isfinite(value.real()) ? Value(fallback) : value;
}

} // namespace

// scr_data_write("settings", <key>, global.<setting>, 4) for the nine settings, then
// scr_file_save("settings.vsav", scr_data_to_json(4), "savegame")
RValue& scr_settings_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_settings_save", self, other, argc, args);
    code.Line(1);
    for (const SavedSetting& setting : kSettings) {
        code.Script(scr_data_write, "settings", setting.key,
                    Writable(code.Global(setting.global), setting.fallback), kSettingsSlot);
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
    const Value request = code.Script(scr_file_save, profile + ".vsav",
                                      code.Script(scr_data_to_json, kGameStateSlot), "savegame");
    if (request == kFileRequestRefused) {
        // Differs from the script: a profile save the full queue refuses is told to the player as
        // a failed write is, and the Steam handler is not sent to copy a file that was not
        // written; the script only logs the refusal, names the profile to the handler all the
        // same, and a player who then quits loses what was played since the last save without a
        // word. A refused settings or editor save is only logged, as in the script: neither holds
        // what was played.
        PlayerNotice_Post(code, "save_failed_notice", "the queue is full");
        return result;
    }
    code.Line(2);
    // Differs from the script: the line is logged once the file is written, not when it is queued,
    // so a save that fails is never logged as saved (a failure reported as success).
    FileQueue_LogWhenSaved(code, request, "Game state saved (" + profile + ")");
    code.With(obj::obj_steam_handler, [&] { code.Self(var::profile_save) = profile; });
    return result;
}

} // namespace vornak::game
