#pragma once

#include <cstdint>

namespace vornak {

struct CSound;

/// Decodes the sound's in-memory Ogg data whole into a new 16-bit buffer of the layer, which takes
/// the samples without copying them (mark it as their owner). Answers the buffer's name, or 0
/// after printing why. `name` is the sound's name for the messages. Any thread.
uint32_t DecompressOgg(const CSound& sound, const char* name);

} // namespace vornak
