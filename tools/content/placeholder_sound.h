#pragma once

#include "tools/content/manifest.h"

#include <cstdint>
#include <vector>

namespace vornak::content {

/// A sound file (mono, 22050 Hz): for an effect a short sound in its role's timbre as 16-bit PCM
/// WAVE, for music a loop of a few seconds as Ogg Vorbis. The pitch follows the index, so sounds
/// can be told apart. Throws ManifestError when the encoder refuses.
std::vector<uint8_t> PlaceholderSound(const Sound& sound);
/// The file name extension of that file (".wav" or ".ogg").
const char* PlaceholderSoundExtension(SoundKind kind);

} // namespace vornak::content
