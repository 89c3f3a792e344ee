#pragma once

#include <cstdint>
#include <string>

namespace vornak::test {

/// An Ogg Vorbis stream of `frames` frames of a sine tone of `hertz` at half scale, every channel
/// alike, encoded in memory with libvorbisenc.
std::string OggTone(int32_t channels, int32_t rate, int32_t frames, float hertz);

} // namespace vornak::test
