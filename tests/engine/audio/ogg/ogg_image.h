#pragma once

#include <cstdint>
#include <string>

namespace vornak::test {

/// The SOND kind of an Ogg sound kept compressed in memory.
inline constexpr int32_t kCompressedInMemory = 102;

/// The bytes of an Ogg Vorbis stream of `frames` frames of a sine tone of `hertz` at half scale,
/// every channel alike, cut to `percentKept` percent of its bytes. The project's Ogg writer wrote
/// it at build time (the list is in this folder's CMakeLists.txt); a tone not on the list fails
/// the test.
std::string OggTone(int32_t channels, int32_t rate, int32_t frames, int32_t hertz, int32_t percentKept = 100);

} // namespace vornak::test
