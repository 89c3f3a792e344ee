#include "engine/app/startup/software_render.h"

#include <cstdlib>

#include "engine/io/ini/windows_options.h"

namespace vornak {

bool Runner_WantsSoftwareRender(const RunnerSettings& settings, const IniFile* options) {
    return settings.softwareRender || (options && Options_SoftwareRender(*options));
}

void Runner_SelectSoftwareRasterizer() {
    // Mesa's switch for its software rasterizer (llvmpipe) wherever a hardware driver would load.
    (void)::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

} // namespace vornak
