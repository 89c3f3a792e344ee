// Voices mixed per core in real time: looping mono 16-bit 48 kHz sources, each with its own gain
// and position under the inverse-distance-clamped model, mixed to stereo float 48 kHz in
// 1600-frame updates. The baseline sums the same samples, each times one gain, into the same
// stereo buffer with a plain loop. Target: at least 12,000 voices per core. The same sources
// recorded at 44.1 kHz show the linear resampler's cost, with no target of their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/audio/comparison_scene.h"
#include "bench/audio/engine_scene.h"

namespace vornak {
namespace {

constexpr int32_t kUpdateFrames = 1600;
constexpr int32_t kRate = comparison_scene::kRate;
constexpr int32_t kBufferFrames = comparison_scene::kToneFrames;

void SetVoicesCounter(benchmark::State& state, int64_t sources) {
    state.counters["voices_per_core"] = benchmark::Counter(
        static_cast<double>(sources) * kUpdateFrames / kRate * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void MixUpdates(benchmark::State& state, int32_t sampleRate) {
    const auto sources = static_cast<int32_t>(state.range(0));
    EngineScene scene(sources, AL_FORMAT_STEREO_FLOAT32, sampleRate);
    std::vector<float> out(kUpdateFrames * 2);
    for (auto _ : state) {
        scene.Render(out.data(), kUpdateFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetVoicesCounter(state, sources);
}

void BM_MixerUpdate(benchmark::State& state) {
    MixUpdates(state, kRate);
}
BENCHMARK(BM_MixerUpdate)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_MixerUpdateResampled(benchmark::State& state) {
    MixUpdates(state, 44100);
}
BENCHMARK(BM_MixerUpdateResampled)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PlainSumBaseline(benchmark::State& state) {
    const auto sources = static_cast<int32_t>(state.range(0));
    const std::vector<std::vector<int16_t>> tones = comparison_scene::Tones();
    std::vector<float> gains(static_cast<size_t>(sources));
    std::vector<int32_t> positions(static_cast<size_t>(sources), 0);
    for (int32_t s = 0; s < sources; ++s)
        gains[static_cast<size_t>(s)] = comparison_scene::SourceGain(s);
    std::vector<float> out(kUpdateFrames * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int32_t s = 0; s < sources; ++s) {
            const std::vector<int16_t>& tone = tones[static_cast<size_t>(s) % tones.size()];
            const float gain = gains[static_cast<size_t>(s)] / 32768.0f;
            int32_t position = positions[static_cast<size_t>(s)];
            for (int32_t f = 0; f < kUpdateFrames; ++f) {
                const float v = static_cast<float>(tone[static_cast<size_t>(position)]) * gain;
                out[static_cast<size_t>(f) * 2] += v;
                out[static_cast<size_t>(f) * 2 + 1] += v;
                if (++position == kBufferFrames) position = 0;
            }
            positions[static_cast<size_t>(s)] = position;
        }
        benchmark::DoNotOptimize(out.data());
    }
    SetVoicesCounter(state, sources);
}
BENCHMARK(BM_PlainSumBaseline)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
