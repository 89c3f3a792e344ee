/*
 * Copies engine switches from the "Windows" section of an ini into one process-wide WindowsOptions
 * object and the global SleepMargin. Values given on the command line take precedence, through the
 * two flags the caller passes. The software rendering switch is only answered, not stored.
 */
#include "engine/io/ini/windows_options.h"

#include "engine/core/timing/timing.h"
#include "engine/io/ini/ini_file.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace vornak {
namespace {

constexpr const char* kSection = "Windows";

/// The integer of a key, or nothing when the key is missing.
std::optional<int32_t> ReadOptional(const IniFile& ini, const char* key) {
    const IniFile::Key* found = ini.FindKey(kSection, key);
    if (!found) return std::nullopt;
    return static_cast<int32_t>(std::strtol(found->value.c_str(), nullptr, 10));
}

} // namespace

// The object is created on the first call, and later calls return the same one.
WindowsOptions& Options_Windows() {
    static WindowsOptions options;
    return options;
}

void Options_ReadWindowsSection(const IniFile& ini, bool commandLineSetMethod,
                                bool commandLineSetSleepMargin) {
    WindowsOptions& options = Options_Windows();
    if (!commandLineSetMethod) {
        std::optional<int32_t> method = ReadOptional(ini, "VertexBufferMethod");
        // Method 0 sets the first flag, 2 the second, and 1 clears both; other numbers change
        // nothing.
        if (method && *method >= 0 && *method <= 2) {
            options.vertexBufferFirst = *method == 0;
            options.vertexBufferSecond = *method == 2;
        }
    }
    if (!options.alternateSyncMethod) {
        std::optional<int32_t> alternate = ReadOptional(ini, "AlternateSyncMethod");
        // The file can only turn this switch on: a 0 leaves it as it was.
        if (alternate && *alternate != 0) options.alternateSyncMethod = true;
    }
    if (!commandLineSetSleepMargin) {
        if (std::optional<int32_t> margin = ReadOptional(ini, "SleepMargin"))
            SleepMargin = std::max(*margin, 0);
    }
}

bool Options_SoftwareRender(const IniFile& ini) {
    const std::optional<int32_t> software = ReadOptional(ini, "SoftwareRender");
    // Text that does not start with a number reads as 0 and so counts as no.
    return software && *software != 0;
}

} // namespace vornak
