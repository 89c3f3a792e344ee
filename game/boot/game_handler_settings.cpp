#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "engine/core/values/shared_array.h"
#include "game/boot/damaged_profile.h"
#include "game/boot/game_handler_blocks.h"
#include "game/boot/stored_number.h"
#include "game/facade/number_kind.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/text/language_fonts.h"
#include "game_content.h"

// The settings half of the game handler's Step: it waits for a free file queue, asks for
// settings.vsav, and when the answer is there fills the settings globals from it, taking the
// defaults for whatever the file lacks, then resets the display and picks the language's fonts.
namespace vornak::game {
namespace {

struct LanguageNumbers {
    std::string_view code;
    int64_t desktop;
    int64_t xboxOne;
};
constexpr std::array kLanguages{
    LanguageNumbers{"fr", 18, 4}, LanguageNumbers{"de", 19, 5}, LanguageNumbers{"es", 20, 6},
    LanguageNumbers{"ru", 21, 7}, LanguageNumbers{"ja", 22, 8}, LanguageNumbers{"zh", 23, 9},
};
constexpr LanguageNumbers kEnglish{"en", 17, 3};
/// The language numbers that have entries in the localisation table and rows in the font table.
constexpr double kFirstLanguage = 3;
constexpr double kLastLanguage = 23;
constexpr double kLargestResolution = 8192;
/// The top of the options menu's sliders: the gains run from 0 to 1, the brightness to 100.
constexpr double kLoudest = 1;
constexpr double kBrightest = 100;
/// What the file queue answers for an empty or missing file.
constexpr const char* kEmptyFileText = " ";

/// The language number of the operating system's language on this platform.
Value DefaultLanguage(const GameCode& code) {
    const Value os = code.Self(var::os_type);
    const Value language = os == kOsSwitch ? code.Call(builtin::switch_language_get_desired_language)
                                           : code.Call(builtin::os_get_language);
    LanguageNumbers chosen = kEnglish;
    if (language.kind() == KIND_STRING) {
        for (const LanguageNumbers& entry : kLanguages) {
            if (language.text() == entry.code) chosen = entry;
        }
    }
    return Value::Int64(os == kOsXboxOne ? chosen.xboxOne : chosen.desktop);
}

void LogReplaced(const GameCode& code, const char* key, const Value& value, const char* why,
                 const Value& used) {
    code.Call(builtin::show_debug_message, "Settings: \"" + Value(key) + "\" of " +
                                               code.Call(builtin::string, value) + Value(why) +
                                               code.Call(builtin::string, used) + " is used");
}

/// The stored setting, or the fallback when there is none (the data store keeps no infinite
/// number from the file).
Value ReadSetting(const GameCode& code, const char* key, const Value& fallback) {
    return code.Script(scr_data_read, "settings", key, fallback, kSettingsSlot);
}

/// A setting that must be a number within [low, high]; anything else (a hand-edited file) takes
/// the default, with a line saying so, so it never indexes a table or sizes a surface.
Value ReadRangedSetting(const GameCode& code, const char* key, const Value& fallback, double low,
                        double high) {
    const Value value = ReadSetting(code, key, fallback);
    if (NumberKind_IsNumber(value) && value >= Value(low) && value <= Value(high)) return value;
    LogReplaced(code, key, value, " is out of range, ", fallback);
    return fallback;
}

/// A level that must be a number within [low, high]: one outside is brought to the nearer end,
/// anything that is no number takes the default; each with a line saying so.
Value ReadClampedSetting(const GameCode& code, const char* key, const Value& fallback, double low,
                         double high) {
    const Value value = ReadSetting(code, key, fallback);
    if (!NumberKind_IsNumber(value)) {
        LogReplaced(code, key, value, " is no number, ", fallback);
        return fallback;
    }
    const double clamped = std::clamp(value.real(), low, high);
    if (clamped == value.real()) return value;
    LogReplaced(code, key, value, " is out of range, ", clamped);
    return clamped;
}

void ApplySettings(GameCode& code) {
    code.Line(20);
    for (const auto& [key, slot, high] :
         {std::tuple{"music", var::gain_music, kLoudest},
          std::tuple{"ambiance", var::gain_ambiance, kLoudest}, std::tuple{"sfx", var::gain_sfx, kLoudest},
          std::tuple{"brightness", var::brightness, kBrightest}}) {
        code.Global(slot) = ReadClampedSetting(code, key, code.Global(slot), 0, high);
    }
    code.Line(21);
    code.Global(var::language) =
        ReadRangedSetting(code, "language", DefaultLanguage(code), kFirstLanguage, kLastLanguage);
    // Flags the display takes for numbers: a text that spells none takes the default.
    code.Global(var::target_fullscreen) = StoredNumber_Read(code, "settings", "fullscreen", 1, kSettingsSlot);
    code.Global(var::target_resolution_width) =
        ReadRangedSetting(code, "resolution_w", 1920, 1, kLargestResolution);
    code.Global(var::target_resolution_height) =
        ReadRangedSetting(code, "resolution_h", 1080, 1, kLargestResolution);
    code.Global(var::vsync) = StoredNumber_Read(code, "settings", "vsync", 1, kSettingsSlot);
    code.Line(22);
    code.Call(builtin::display_reset, 0, code.Global(var::vsync));
    code.With(obj::obj_resolution_handler, [&] { code.Self(var::alarm, 0) = 10; });
    code.Line(23);
    GameHandler_TakeLanguageFonts(code);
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
    if (GameHandler_HoldsJson(code, text) && code.Script(scr_data_from_json, text, kSettingsSlot)) {
        code.Call(builtin::show_debug_message, "Settings loaded");
        code.Call(builtin::show_debug_message, text);
    } else if (text != Value(kEmptyFileText)) {
        code.Call(builtin::show_debug_message, "Settings damaged, the defaults are used");
        // The next settings save would write over the player's file.
        KeepDamagedFile(code, "Settings", "settings.vsav", text);
    }
    ApplySettings(code);
}

} // namespace vornak::game
