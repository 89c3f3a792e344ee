/*
 * Derives the path of options.ini from the game file's path and reads the start-up keys through an
 * IniSource. Absent orientation keys stay unset, while debug and trace fall back to false.
 */
#include "engine/data/options_ini.h"

#include "engine/data/game_options.h"

namespace vornak {

namespace {

constexpr std::string_view kDefaultSection = "DEFAULT";

std::optional<bool> Flag(const IniSource& ini, std::string_view key) {
    const std::optional<std::string_view> text = ini.Find(kDefaultSection, key);
    if (!text) return std::nullopt;
    if (*text == "True") return true;
    if (*text == "False") return false;
    // The two words match by exact case, so "true" also ends up in this number parse.
    return ParseLeadingDecimal(*text) != 0;
}

} // namespace

std::optional<std::string> OptionsIniPath(std::string_view gameFile) {
    size_t cut = gameFile.rfind('/');
    // A backslash counts only when there is no slash at all: "a/b\c" is cut after "a".
    if (cut == std::string_view::npos) cut = gameFile.rfind('\\');
    if (cut == std::string_view::npos) return std::nullopt;
    return std::string(gameFile.substr(0, cut)) + "/options.ini";
}

DefaultSectionOptions Options_ReadDefaultSection(const IniSource& ini) {
    DefaultSectionOptions options;
    options.orientLandscape = Flag(ini, "OrientLandscape");
    options.orientLandscapeFlipped = Flag(ini, "OrientLandscapeFlipped");
    options.orientPortrait = Flag(ini, "OrientPortrait");
    options.orientPortraitFlipped = Flag(ini, "OrientPortraitFlipped");
    const std::optional<std::string_view> debug = ini.Find(kDefaultSection, "Debug");
    // The presence test comes first, so an absent key gives false without its text being touched.
    options.debug = debug && ParseLeadingDecimal(*debug) != 0;
    const std::optional<std::string_view> trace = ini.Find(kDefaultSection, "Trace");
    options.trace = trace && ParseLeadingDecimal(*trace) != 0;
    return options;
}

} // namespace vornak
