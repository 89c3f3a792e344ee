// Voices mixed per core in real time: looping mono 16-bit 48 kHz sources, each with its own gain
// and position under the inverse-distance-clamped model, mixed to stereo float 48 kHz in
// 1600-frame updates. The baseline sums the same samples, each times one gain, into the same
// stereo buffer with a plain loop. Target: at least 12,000 voices per core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"

namespace vornak {
namespace {

constexpr int32_t kUpdateFrames = 1600;
constexpr int32_t kRate = 48000;
constexpr int32_t kBufferFrames = 4801; // not a multiple of the update, so loops wrap mid-update

std::vector<int16_t> Tone(int32_t period) {
    std::vector<int16_t> samples(kBufferFrames);
    for (int32_t i = 0; i < kBufferFrames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(12000.0 * std::sin(6.283185307 * i / period));
    return samples;
}

void SetVoicesCounter(benchmark::State& state, int64_t sources) {
    state.counters["voices_per_core"] = benchmark::Counter(
        static_cast<double>(sources) * kUpdateFrames / kRate * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_MixerUpdate(benchmark::State& state) {
    const auto sources = static_cast<int32_t>(state.range(0));
    ALCdevice_struct device;
    device.outputFormat = AL_FORMAT_STEREO_FLOAT32;
    ALu_SetupSpeakers(device);
    ALCcontext* context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(context);
    std::vector<std::vector<int16_t>> tones;
    for (int32_t period : {37, 53, 71, 97})
        tones.push_back(Tone(period));
    std::vector<ALuint> buffers(tones.size());
    alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    for (size_t b = 0; b < buffers.size(); ++b)
        alBufferData(buffers[b], AL_FORMAT_MONO16, tones[b].data(), kBufferFrames * 2, kRate);
    std::vector<ALuint> names(static_cast<size_t>(sources));
    alGenSources(sources, names.data());
    for (int32_t s = 0; s < sources; ++s) {
        const ALuint name = names[static_cast<size_t>(s)];
        alSourcei(name, AL_BUFFER, static_cast<ALint>(buffers[static_cast<size_t>(s) % buffers.size()]));
        alSourcei(name, AL_LOOPING, 1);
        alSourcef(name, AL_GAIN, 0.2f + 0.6f * static_cast<float>(s % 7) / 7.0f);
        alSource3f(name, AL_POSITION, static_cast<float>(s % 13) - 6.0f, 0.0f,
                   -static_cast<float>(s % 5) - 0.5f);
        alSourcePlay(name);
    }
    std::vector<float> out(kUpdateFrames * 2);
    for (auto _ : state) {
        ALu_Mix(device, out.data(), kUpdateFrames);
        ALu_Advance(device, kUpdateFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetVoicesCounter(state, sources);
    alcDestroyContext(context);
}
BENCHMARK(BM_MixerUpdate)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_PlainSumBaseline(benchmark::State& state) {
    const auto sources = static_cast<int32_t>(state.range(0));
    std::vector<std::vector<int16_t>> tones;
    for (int32_t period : {37, 53, 71, 97})
        tones.push_back(Tone(period));
    std::vector<float> gains(static_cast<size_t>(sources));
    std::vector<int32_t> positions(static_cast<size_t>(sources), 0);
    for (int32_t s = 0; s < sources; ++s)
        gains[static_cast<size_t>(s)] = 0.2f + 0.6f * static_cast<float>(s % 7) / 7.0f;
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
