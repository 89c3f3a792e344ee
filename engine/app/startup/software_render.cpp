#include "engine/app/startup/software_render.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/data/options_ini.h"
#include "engine/io/ini_file.h"
#include "engine/io/load_save.h"
#include "engine/io/windows_options.h"

namespace vornak {

bool Runner_WantsSoftwareRender(const RunnerSettings& settings, const std::string& gameFile) {
    if (settings.softwareRender) return true;
    const std::optional<std::string> path = OptionsIniPath(gameFile);
    if (!path) return false;
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadWholeFile(*path);
    if (!bytes) return false;
    IniFile ini;
    ini.ParseText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return Options_SoftwareRender(ini);
}

void Runner_SelectSoftwareRasterizer() {
    // Mesa's switch for its software rasterizer (llvmpipe) wherever a hardware driver would load.
    (void)::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

} // namespace vornak
