#include "engine/core/values/shared_array.h"
#include "game/boot/damaged_profile.h"
#include "game/boot/data_text.h"
#include "game/boot/game_handler_blocks.h"
#include "game/boot/player_notice.h"
#include "game/boot/settings_members.h"
#include "game/registry/game_functions.h"
#include "game/text/language_fonts.h"
#include "game_content.h"

// The settings half of the game handler's Step: it waits for a free file queue, asks for
// settings.vsav, and when the answer is there fills the settings globals from it, taking the
// defaults for whatever the file lacks, then resets the display and picks the language's fonts.
namespace vornak::game {
namespace {

/// What the file queue answers for an empty or missing file.
constexpr const char* kEmptyFileText = " ";

void ApplySettings(GameCode& code) {
    code.Line(22);
    code.Call(builtin::display_reset, 0, code.Global(var::vsync));
    code.With(obj::obj_resolution_handler, [&] { code.Self(var::alarm, 0) = 10; });
    code.Line(23);
    GameHandler_TakeLanguageFonts(code);
}

/// Differs from the script: a file that holds no settings is kept aside, the player is told
/// once, and the defaults are saved in its place; the script would write over it with the next
/// settings save, and the resolution and the full-screen state would change without a word.
void ReplaceDamagedSettings(GameCode& code, const Value& text, const char* why) {
    code.Call(builtin::show_debug_message, "Settings damaged, the defaults are used");
    KeepDamagedFile(code, "Settings", "settings.vsav", text, why);
    PlayerNotice_Post(code, "settings_notice");
    code.Script(scr_settings_save);
}

} // namespace

void GameHandler_TakeLanguageFonts(GameCode& code) {
    code.With(obj::obj_localization_handler, [&] {
        // A handler whose font table is not built yet has no fonts to hand out.
        if (code.Self(var::font).Get().kind() != KIND_ARRAY) return;
        const int32_t row = code.Global(var::language).Get().int32();
        for (const LanguageFontColumn& font : kLanguageFontColumns) {
            code.Global(font.global) = code.Self(var::font, row * kArrayRowStride + font.column);
        }
    });
}

bool GameHandler_HoldsJson(const GameCode& code, const Value& text) {
    return code.Call(builtin::string_count, "{", text) >= 1 &&
           code.Call(builtin::string_count, "}", text) >= 1;
}

void GameHandler_LoadSettingsStep(GameCode& code) {
    code.Line(10);
    if (!code.Self(var::load_settings) || code.Call(builtin::instance_exists, obj::obj_level_loader)) return;
    if (code.Self(var::load_start_settings) == kNoFileRequest) {
        code.Line(11);
        code.Call(builtin::show_debug_message, "DEBUG: Settings start to load (pt1)");
        if (code.Script(scr_file_used)) return;
        code.Line(12);
        code.Call(builtin::show_debug_message, "DEBUG: Settings start to load");
        code.Script(scr_data_clear_all, kSettingsSlot);
        code.Self(var::load_start_settings) = code.Script(scr_file_load, "settings.vsav", "savegame");
        code.Call(builtin::ds_list_clear, code.Global(var::player_buffs));
        return;
    }
    code.Line(13);
    const Value text = code.Script(scr_file_open, code.Self(var::load_start_settings));
    if (text == "") return;
    code.Line(14);
    code.Self(var::load_start_settings) = kNoFileRequest;
    code.Self(var::load_settings) = Value::Bool(false);
    code.Self(var::loaded_settings) = Value::Bool(true);
    code.Call(builtin::show_debug_message, "Settings: " + code.Call(builtin::string, text));
    code.Line(15);
    const char* why = GameHandler_HoldsJson(code, text) ? DataText_Load(code, text, kSettingsSlot)
                                                        : DataText_WhyNoSlot(code, text);
    const bool decoded = why == nullptr;
    if (decoded) {
        code.Call(builtin::show_debug_message, "Settings loaded");
        code.Call(builtin::show_debug_message, text);
    }
    code.Line(20);
    const int32_t taken = SettingsMembers_Apply(code);
    ApplySettings(code);
    if (!decoded && text != Value(kEmptyFileText)) {
        ReplaceDamagedSettings(code, text, why);
    } else if (decoded && taken == 0) {
        ReplaceDamagedSettings(code, text, "holds no settings");
    }
}

} // namespace vornak::game
