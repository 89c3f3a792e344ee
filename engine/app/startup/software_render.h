#pragma once

#include "engine/app/run/runner_settings.h"

/// The software-rendering choice of a pass. Main thread, before the main window is made.
namespace vornak {

class IniFile;

/// Whether the pass draws through the software rasterizer: -software, or "SoftwareRender" in
/// section "Windows" of the options file read beside the game (null when there is none).
bool Runner_WantsSoftwareRender(const RunnerSettings& settings, const IniFile* options);

/// Asks the platform's OpenGL driver for its software rasterizer, unless the environment has
/// chosen a driver already. The device made after it draws the same pixels; only the
/// rasterizer that draws them changes.
void Runner_SelectSoftwareRasterizer();

} // namespace vornak
