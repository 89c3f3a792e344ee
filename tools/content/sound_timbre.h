#pragma once

#include "tools/content/manifest.h"

#include <cstdint>
#include <vector>

namespace vornak::content {

constexpr int32_t kSoundRate = 22050;

/// A short effect (mono samples at kSoundRate in [-1, 1]) in its role's timbre: a thump for a hit,
/// a rushing sweep for a swing, a dull tick for a step, a clean blip for the interface, a buzzing
/// vowel for a voice, a soft murmur for ambience and a plain tone without a role. It fades in
/// and out, so it starts and ends without a click; the pitch follows `seed`.
std::vector<float> SoundTimbre_Effect(int32_t seed, SoundRole role);
/// A few seconds of two tones in whole cycles, so the loop is seamless.
std::vector<float> SoundTimbre_MusicLoop(int32_t seed);

} // namespace vornak::content
