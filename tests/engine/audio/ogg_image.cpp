/*
 * Computes a sine tone at half scale and encodes it in memory with the project's Ogg writer.
 */
#include "tests/engine/audio/ogg_image.h"

#include <cmath>
#include <vector>

#include "tools/ogg/ogg_writer.h"

namespace vornak::test {

std::string OggTone(int32_t channels, int32_t rate, int32_t frames, float hertz) {
    // Samples are interleaved: channel c of frame f is at f * channels + c, so in stereo frame 3
    // takes indices 6 and 7.
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int32_t f = 0; f < frames; ++f) {
        const float value =
            0.5f * std::sin(6.2831853f * hertz * static_cast<float>(f) / static_cast<float>(rate));
        for (int32_t c = 0; c < channels; ++c)
            samples[static_cast<size_t>(f * channels + c)] = value;
    }
    const std::optional<std::vector<uint8_t>> encoded =
        OggWriter_Encode(samples, {.channels = channels, .rate = rate, .quality = 0.4f, .serial = 1});
    // A failed encoding comes back as an empty string, without failing the test here.
    return encoded ? std::string(encoded->begin(), encoded->end()) : std::string();
}

} // namespace vornak::test
