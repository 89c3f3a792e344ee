#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornak {

/// The path of "options.ini" beside the game-data file: the file name with everything from its
/// last "/" (or, when there is none, its last "\") replaced by "/options.ini". None when the
/// name has no path separator: then no ini is read.
std::optional<std::string> OptionsIniPath(std::string_view gameFile);

/// The keys of an ini file, as the file layer's ini reader provides them.
class IniSource {
  public:
    virtual ~IniSource() = default;
    /// The value text of `key` in `section`, or none when absent.
    virtual std::optional<std::string_view> Find(std::string_view section, std::string_view key) const = 0;
};

/// The start-up keys of the "DEFAULT" section of options.ini.
struct DefaultSectionOptions {
    /// Each orientation key that is present; the platform's orientation hook takes them.
    std::optional<bool> orientLandscape;
    std::optional<bool> orientLandscapeFlipped;
    std::optional<bool> orientPortrait;
    std::optional<bool> orientPortraitFlipped;
    bool debug = false; ///< "Debug" non-zero: the effect of the -debug switch
    bool trace = false; ///< "Trace" non-zero: the effect of the -trace switch
};

/// Options_ReadDefaultSection: orientation values read "True" as on, "False" as off and any
/// other text as its integer value being non-zero; "Debug" and "Trace" are integers.
DefaultSectionOptions Options_ReadDefaultSection(const IniSource& ini);

} // namespace vornak
