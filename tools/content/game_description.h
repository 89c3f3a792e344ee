#pragma once

#include "tools/content/code_binding.h"
#include "tools/content/manifest.h"

#include <string>

namespace vornak::content {

/// Writes the placeholder assets and the pack description (description.json,
/// docs/pack-description.md) into `stageDir`, which must exist: sprite frames as PNG files,
/// sounds as Ogg Vorbis files, copies of the font files. Throws ManifestError on a file that
/// cannot be read or written. `labelSpriteIndices` prints every sprite's index in a corner of its
/// frames, for debugging.
void GameDescription_Stage(const Manifest& manifest, const CodeLayout& code, const std::string& stageDir,
                           bool labelSpriteIndices);

} // namespace vornak::content
