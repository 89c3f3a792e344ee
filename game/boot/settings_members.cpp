#include "game/boot/settings_members.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <tuple>

#include "game/boot/data_slots.h"
#include "game/boot/log_excerpt.h"
#include "game/boot/stored_number.h"
#include "game/facade/number_kind.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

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
/// The window size of a file without one, as the log lines name it too.
constexpr struct {
    double width, height;
    const char* shown;
} kDefaultSize{1920, 1080, "1920 x 1080"};
/// The top of the options menu's sliders: the gains run from 0 to 1, the brightness to 100.
constexpr double kLoudest = 1;
constexpr double kBrightest = 100;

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
    code.Call(builtin::show_debug_message, "Settings: \"" + Value(key) + "\" of " + LogValue(code, value) +
                                               Value(why) + LogValue(code, used) + " is used");
}

/// Counts the members taken and reads each one; undefined stands for a member the slot lacks
/// (the data store keeps no infinite number and no structure from the file).
class MemberReader {
  public:
    explicit MemberReader(const GameCode& code) : m_code(code) {}

    Value Stored(const char* key) const {
        return m_code.Script(scr_data_read, "settings", key, Value(), kSettingsSlot);
    }

    /// A level within [0, high]: one outside is brought to the nearer end, one that is no
    /// number takes `fallback`.
    Value Level(const char* key, const Value& fallback, double high) {
        const Value value = Stored(key);
        if (value.kind() == KIND_UNDEFINED) return fallback;
        if (!NumberKind_IsNumber(value)) return Refused(key, value, " is no number, ", fallback);
        ++m_taken;
        const double clamped = std::clamp(value.real(), 0.0, high);
        if (clamped == value.real()) return value;
        LogReplaced(m_code, key, value, " is out of range, ", clamped);
        return clamped;
    }

    /// A whole number within [low, high] (a text that spells one is read as it), else `fallback`.
    Value Whole(const char* key, const Value& fallback, double low, double high) {
        const Value value = Stored(key);
        if (value.kind() == KIND_UNDEFINED) return fallback;
        if (const char* why = WhyNotWhole(value, low, high)) return Refused(key, value, why, fallback);
        ++m_taken;
        return StoredNumber_FromText(m_code, value);
    }

    /// The window size, both members or neither: a stored height never goes with a default
    /// width in place of a damaged one.
    std::pair<Value, Value> Size() {
        const Value width = Stored("resolution_w");
        const Value height = Stored("resolution_h");
        const char* widthWrong = SizeFault(width);
        const char* heightWrong = SizeFault(height);
        if (!widthWrong && !heightWrong) {
            return {SizeOr(width, kDefaultSize.width), SizeOr(height, kDefaultSize.height)};
        }
        const Value fallback = kDefaultSize.shown;
        if (widthWrong) Refused("resolution_w", width, widthWrong, fallback);
        if (heightWrong) Refused("resolution_h", height, heightWrong, fallback);
        return {kDefaultSize.width, kDefaultSize.height};
    }

    int32_t Taken() const { return m_taken; }

  private:
    /// Why a stored value is no whole number within [low, high], or null when it is one.
    const char* WhyNotWhole(const Value& stored, double low, double high) const {
        const Value value = StoredNumber_FromText(m_code, stored);
        if (!NumberKind_IsNumber(value)) return " is no number, ";
        const double number = value.real();
        return number >= low && number <= high && std::floor(number) == number ? nullptr
                                                                               : " is out of range, ";
    }

    const char* SizeFault(const Value& stored) const {
        return stored.kind() == KIND_UNDEFINED ? nullptr : WhyNotWhole(stored, 1, kLargestResolution);
    }

    /// A size that SizeFault let through: the stored one, counted as taken, or `fallback`.
    Value SizeOr(const Value& stored, double fallback) {
        if (stored.kind() == KIND_UNDEFINED) return fallback;
        ++m_taken;
        return StoredNumber_FromText(m_code, stored);
    }

    Value Refused(const char* key, const Value& value, const char* why, const Value& fallback) const {
        LogReplaced(m_code, key, value, why, fallback);
        return fallback;
    }

    const GameCode& m_code;
    int32_t m_taken = 0;
};

} // namespace

int32_t SettingsMembers_Apply(const GameCode& code) {
    MemberReader read(code);
    for (const auto& [key, slot, high] :
         {std::tuple{"music", var::gain_music, kLoudest},
          std::tuple{"ambiance", var::gain_ambiance, kLoudest}, std::tuple{"sfx", var::gain_sfx, kLoudest},
          std::tuple{"brightness", var::brightness, kBrightest}}) {
        code.Global(slot) = read.Level(key, code.Global(slot), high);
    }
    code.Global(var::language) = read.Whole("language", DefaultLanguage(code), kFirstLanguage, kLastLanguage);
    // Flags the display takes for numbers: only 0 and 1 are flags.
    code.Global(var::target_fullscreen) = read.Whole("fullscreen", 1, 0, 1);
    const auto [width, height] = read.Size();
    code.Global(var::target_resolution_width) = width;
    code.Global(var::target_resolution_height) = height;
    code.Global(var::vsync) = read.Whole("vsync", 1, 0, 1);
    return read.Taken();
}

} // namespace vornak::game
