#pragma once

#include <cstdint>
#include <vector>

namespace vornak {

/// `frames` frames of a sine tone of `hertz` at half scale, every channel alike, interleaved as
/// OggWriter_Encode takes them.
std::vector<float> SineTone(int32_t channels, int32_t rate, int32_t frames, double hertz);

} // namespace vornak
