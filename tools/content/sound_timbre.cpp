#include "tools/content/sound_timbre.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vornak::content {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

/// A role's length and how long it takes to rise to full loudness, in seconds.
struct Envelope {
    double seconds, attack;
    /// Rises linearly over the attack and falls as a square to nothing at the end.
    double At(double t) const {
        const double fall = std::max(0.0, 1 - t / seconds);
        return std::min(1.0, t / attack) * fall * fall;
    }
};

Envelope EnvelopeOf(SoundRole role) {
    switch (role) {
    case SoundRole::Hit:
        return {0.18, 0.002};
    case SoundRole::Swing:
        return {0.25, 0.06};
    case SoundRole::Step:
        return {0.09, 0.002};
    case SoundRole::Ui:
        return {0.08, 0.003};
    case SoundRole::Voice:
        return {0.35, 0.03};
    case SoundRole::Ambience:
        return {0.8, 0.2};
    case SoundRole::Unset:
        break;
    }
    return {0.15, 0.005};
}

/// White noise from a fixed seed, and the same noise through a one-pole low-pass filter.
class Noise {
  public:
    explicit Noise(int32_t seed) : m_state(static_cast<uint32_t>(seed) * 2654435761u + 1) {}
    double White() {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / static_cast<double>(1 << 23) - 1;
    }
    /// `smoothing` near 1 keeps only the low rumble; near 0 the noise passes.
    double Low(double smoothing) {
        m_low = smoothing * m_low + (1 - smoothing) * White();
        return m_low;
    }

  private:
    uint32_t m_state;
    double m_low = 0;
};

double Pitch(int32_t seed, double base) {
    return base * std::pow(2.0, (seed % 12) / 12.0);
}

} // namespace

std::vector<float> SoundTimbre_Effect(int32_t seed, SoundRole role) {
    const Envelope envelope = EnvelopeOf(role);
    std::vector<float> out(static_cast<size_t>(envelope.seconds * kSoundRate));
    Noise noise(seed);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate, along = t / envelope.seconds;
        double v = 0;
        switch (role) {
        case SoundRole::Hit: // a falling thump under a burst of noise
            phase += kTau * Pitch(seed, 150) * (1 - 0.6 * along) / kSoundRate;
            v = 0.8 * std::sin(phase) + 0.5 * noise.White() * std::exp(-t / 0.02);
            break;
        case SoundRole::Swing: // noise whose brightness rises and falls
            v = 2.5 * noise.Low(0.97 - 0.25 * std::sin(std::numbers::pi * along)) *
                std::sin(std::numbers::pi * along);
            break;
        case SoundRole::Step: // a dull knock
            v = 3 * noise.Low(0.9) + 0.5 * std::sin(kTau * Pitch(seed, 90) * t);
            break;
        case SoundRole::Ui: // a clean blip and its octave
            v = 0.8 * std::sin(kTau * Pitch(seed, 880) * t) + 0.2 * std::sin(kTau * Pitch(seed, 1760) * t);
            break;
        case SoundRole::Voice: { // a buzz with vibrato, its second and third harmonics strongest
            phase += kTau * Pitch(seed, 160) * (1 + 0.03 * std::sin(kTau * 5.5 * t)) / kSoundRate;
            for (int32_t k = 1; k <= 6; ++k)
                v += (k == 2 || k == 3 ? 0.35 : 0.12) * std::sin(k * phase);
            break;
        }
        case SoundRole::Ambience: // a low murmur
            v = 6 * noise.Low(0.985);
            break;
        case SoundRole::Unset:
            v = std::sin(kTau * Pitch(seed * 2 % 24, 440) * t);
            break;
        }
        out[i] = static_cast<float>(std::clamp(0.3 * envelope.At(t) * v, -1.0, 1.0));
    }
    return out;
}

std::vector<float> SoundTimbre_MusicLoop(int32_t seed) {
    constexpr double kSeconds = 3.0;
    std::vector<float> out(static_cast<size_t>(kSeconds * kSoundRate));
    const double base = 110.0 * std::pow(2.0, (seed % 24) / 12.0);
    const double tone = std::round(base * kSeconds) / kSeconds;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        out[i] = static_cast<float>(
            0.3 * (0.6 * std::sin(kTau * tone * t) + 0.4 * std::sin(kTau * tone * 1.5 * t)));
    }
    return out;
}

} // namespace vornak::content
