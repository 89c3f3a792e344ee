/*
 * Computes one sine value per frame and repeats it across the channels; at 44100 Hz, a tone of
 * 11025 Hz runs through about 0, 0.5, 0 and -0.5.
 */
#include "tools/ogg/sine_tone.h"

#include <cmath>
#include <numbers>

namespace vornak {

std::vector<float> SineTone(int32_t channels, int32_t rate, int32_t frames, double hertz) {
    const auto width = static_cast<size_t>(channels);
    std::vector<float> samples(static_cast<size_t>(frames) * width);
    for (size_t f = 0; f < samples.size() / width; ++f) {
        const double value = 0.5 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(f) / rate);
        for (size_t c = 0; c < width; ++c)
            samples[f * width + c] = static_cast<float>(value);
    }
    return samples;
}

} // namespace vornak
