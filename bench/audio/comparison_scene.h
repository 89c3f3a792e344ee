#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The scene both mixers render when they are compared: looping mono 16-bit sources at 48 kHz,
// each with its own gain and 3-D position under the inverse-distance-clamped model, rendered into
// 16-bit stereo at 48 kHz. Kept in one place so neither side can drift from the other.
namespace vornak::comparison_scene {

inline constexpr int32_t kRate = 48000;
/// Not a multiple of any update size, so every loop wraps mid-update.
inline constexpr int32_t kToneFrames = 4801;
inline constexpr std::array<int32_t, 4> kTonePeriods{37, 53, 71, 97};

inline std::vector<int16_t> Tone(int32_t period) {
    std::vector<int16_t> samples(kToneFrames);
    for (int32_t i = 0; i < kToneFrames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(12000.0 * std::sin(6.283185307 * i / period));
    return samples;
}

inline std::vector<std::vector<int16_t>> Tones() {
    std::vector<std::vector<int16_t>> tones;
    for (int32_t period : kTonePeriods)
        tones.push_back(Tone(period));
    return tones;
}

inline float SourceGain(int32_t source) {
    return 0.2f + 0.6f * static_cast<float>(source % 7) / 7.0f;
}

inline std::array<float, 3> SourcePosition(int32_t source) {
    return {static_cast<float>(source % 13) - 6.0f, 0.0f, -static_cast<float>(source % 5) - 0.5f};
}

} // namespace vornak::comparison_scene
