#pragma once

#include "tools/content/manifest.h"

#include <cstdint>
#include <vector>

namespace vornak::content {

/// An Ogg Vorbis file (mono, 22050 Hz): a short tone for an effect, a loop of a few seconds for
/// music. The pitch follows `seed`, so sounds can be told apart. Throws ManifestError when the
/// encoder refuses.
std::vector<uint8_t> PlaceholderSound(int32_t seed, SoundKind kind);

} // namespace vornak::content
