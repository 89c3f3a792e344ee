#include "tools/content/placeholder_sound.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "tools/ogg/ogg_writer.h"
#include "tools/wave/wave_image.h"

namespace vornak::content {

namespace {

constexpr int32_t kRate = 22050;

std::vector<float> Samples(int32_t seed, SoundKind kind) {
    const double seconds = kind == SoundKind::Music ? 3.0 : 0.15;
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    // Whole cycles per loop keep a music loop seamless.
    const double base = 110.0 * std::pow(2.0, (seed % 24) / 12.0);
    const double tone = kind == SoundKind::Music ? std::round(base * seconds) / seconds : base * 4;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fade = kind == SoundKind::Effect ? 1.0 - t / seconds : 1.0;
        double v = std::sin(2 * std::numbers::pi * tone * t);
        if (kind == SoundKind::Music) v = 0.6 * v + 0.4 * std::sin(2 * std::numbers::pi * tone * 1.5 * t);
        out[i] = static_cast<float>(0.3 * fade * v);
    }
    return out;
}

} // namespace

std::vector<uint8_t> PlaceholderSound(int32_t seed, SoundKind kind) {
    const std::vector<float> samples = Samples(seed, kind);
    if (kind == SoundKind::Effect) {
        const std::string wave = wave::MonoWave16(samples, kRate);
        return {wave.begin(), wave.end()};
    }
    std::optional<std::vector<uint8_t>> encoded =
        OggWriter_Encode(samples, {.channels = 1, .rate = kRate, .quality = 0.0f, .serial = seed + 1});
    if (!encoded) throw ManifestError("the Vorbis encoder refuses mono at 22050 Hz");
    return std::move(*encoded);
}

const char* PlaceholderSoundExtension(SoundKind kind) {
    return kind == SoundKind::Effect ? ".wav" : ".ogg";
}

} // namespace vornak::content
