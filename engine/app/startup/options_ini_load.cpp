/*
 * Reads the options file beside the game file and spreads its keys over the runner settings, the
 * Windows options and the extension options. Command line choices are applied first, and the later
 * reader is told which of them were given. The parsed file stays in a file-level owner until the
 * next read, because others hold plain pointers to it.
 */
#include "engine/app/startup/options_ini_load.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/frame/shell.h"
#include "engine/app/run/runner_settings.h"
#include "engine/core/report/console.h"
#include "engine/data/options_ini.h"
#include "engine/io/files/load_save.h"
#include "engine/io/ini/ini_file.h"
#include "engine/io/ini/windows_options.h"
#include "engine/net/extensions/extension_options.h"

namespace vornak {
namespace {

// Sole owner of the parsed file. The extension options are given its raw address, so they must be
// reset before this is.
std::unique_ptr<IniFile> g_options;

/// The ini's keys as the start-up readers ask for them.
class OptionsSource final : public IniSource {
  public:
    // Keeps a reference, so the file must outlive the source; the temporary built in
    // ApplyDefaultSection meets this.
    explicit OptionsSource(const IniFile& ini) : m_ini(ini) {}
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const override {
        const IniFile::Key* found = m_ini.FindKey(section, key);
        if (!found) return std::nullopt;
        // The view points into the key's own string and is valid only while the parsed file keeps
        // it.
        return std::string_view(found->value);
    }

  private:
    const IniFile& m_ini;
};

/// The vertex-buffer method and the sync method a switch chose are the ones the ini cannot change.
void ApplySwitches(const RunnerSettings& settings) {
    WindowsOptions& options = Options_Windows();
    if (settings.vertexBufferMethodGiven) {
        // Method 0 sets only the first flag, 2 only the second, and any other value, such as 1,
        // clears both.
        options.vertexBufferFirst = settings.vertexBufferMethod == 0;
        options.vertexBufferSecond = settings.vertexBufferMethod == 2;
    }
    if (settings.manualVsync) options.alternateSyncMethod = true;
}

// Can only turn debug and trace on: a key that is absent or false leaves what the command line
// asked for.
void ApplyDefaultSection(const IniFile& ini, RunnerSettings& settings) {
    const DefaultSectionOptions options = Options_ReadDefaultSection(OptionsSource(ini));
    if (options.debug) {
        settings.debug = true;
        settings.debugOverlayFlags = 2;
    }
    if (options.trace) settings.trace = true;
}

} // namespace

const IniFile* Runner_OptionsIni() {
    return g_options.get();
}

void Runner_ReadOptionsIni() {
    // Withdrawn before the old file is freed, or the extension options would be left with a
    // dangling pointer.
    ExtensionOptions_Set(nullptr);
    g_options.reset();
    RunnerSettings& settings = Runner_Settings();
    // Done ahead of the early returns, so the switches take effect even when there is no options
    // file.
    ApplySwitches(settings);
    const std::optional<std::string> path = OptionsIniPath(Shell_State().gameFile);
    if (!path) return;
    tagIConsole& log = DebugConsole();
    log.Output("Checking if INIFile exists at %s\n", path->c_str());
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadWholeFile(*path);
    if (!bytes) return;
    log.Output("INIFile %s Exists, loading....\n", path->c_str());
    auto ini = std::make_unique<IniFile>();
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A fault does not end the read, since the keys parsed before it are still applied below.
    if (const std::optional<size_t> fault = ini->ParseText(text))
        ReleaseConsole().Output("options.ini is malformed at line %zu: the rest of it is ignored\n", *fault);
    ApplyDefaultSection(*ini, settings);
    Options_ReadWindowsSection(*ini, settings.vertexBufferMethodGiven, settings.sleepMargin.has_value());
    g_options = std::move(ini);
    // Moving the owner does not move the file itself, so this address holds until the next read.
    ExtensionOptions_Set(g_options.get());
}

} // namespace vornak
