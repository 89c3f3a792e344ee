/*
 * Mixes the playing sources of the context into one block of output frames, and separately moves
 * their read positions on. ALu_Mix selects the sources, resamples each into a scratch buffer, adds
 * it to the float mix with gains gliding from the previous update's, and converts the sum to the
 * device format. ALu_Advance must follow with the same frame count, because it relies on the pitch
 * factor and delayed frame count that mixing left in each source. Each of the two takes its own
 * ALContextLock.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer/al_state.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/alu_simd.h"
#include "engine/audio/mixer/audio_clock.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"

// One mixer update: every playing source into the device's frames, then every source moved on.
namespace vornak {

namespace {

// A gain change per frame no larger than this is not ramped.
constexpr float kSmallestRampStep = 1.1920929e-7f;
// A steady gain at or below this adds nothing to the mix.
constexpr float kMixAudibleGain = 0.001f;

ALuReader ReaderFor(int32_t channels, int32_t bytes) {
    if (channels == 1 && bytes == 1) return &ALu_ReadMono8;
    if (channels == 1 && bytes == 2) return &ALu_ReadMono16;
    if (channels == 1 && bytes == 4) return &ALu_ReadMonoFloat;
    if (channels == 2 && bytes == 1) return &ALu_ReadStereo8;
    if (channels == 2 && bytes == 2) return &ALu_ReadStereo16;
    if (channels == 2 && bytes == 4) return &ALu_ReadStereoFloat;
    return nullptr;
}

// Grows only, so an area may be longer than the current update needs, with older data behind the
// part in use.
template <typename T> void EnsureSize(std::vector<T>& area, size_t size) {
    if (area.size() < size) area.resize(size);
}

/// Gathers the sources this update mixes; answers the largest channel count among their buffers.
int32_t SelectSources(const ALCcontext& context, ALCdevice_struct& device) {
    device.mixedSources.clear();
    int32_t widest = 0;
    for (ALSource* source : context.Sources()) {
        if (source->state != AL_PLAYING || source->currentBuffer == nullptr) continue;
        if ((source->listenerMask & device.listenerMask) == 0) continue;
        device.mixedSources.push_back(source);
        widest = std::max(widest, WZOpenAL_ChannelsFromFormat(source->currentBuffer->format));
    }
    return widest;
}

/// The first frame of this update a newly played source is heard from: its play is placed
/// after the last update by the time between the two, at the buffer's rate.
int32_t DelayedStart(const ALSource& source, int32_t frames) {
    const int64_t lastMix = ALu_LastMixTime();
    if (source.readPosition != 0 || lastMix <= 0) return 0;
    // The times are in microseconds: a play 5000 after the last mix, at 44100 Hz, gives frame 220.
    const int64_t delay = (source.startTime - lastMix) * source.currentBuffer->frequency / 1000000;
    // A delay outside this block is dropped, and the source is heard from the first frame.
    return delay > 0 && delay < frames ? static_cast<int32_t>(delay) : 0;
}

void MixSource(ALCcontext& context, ALCdevice_struct& device, ALSource& source, int32_t frames,
               int32_t outputChannels) {
    const ALBuffer& buffer = *source.currentBuffer;
    const int32_t firstFrame = DelayedStart(source, frames);
    const int32_t count = frames - firstFrame;
    // Zero tells ALu_Advance to move on by the whole update; a delayed source moves only by the
    // frames it had room for.
    source.framesMixedThisUpdate = firstFrame > 0 ? count : 0;
    bool firstUpdate = false;
    // A new source has no earlier gains to glide from, so its previous mix is set to the current
    // gains and the ramp length below becomes 0. It starts at its proper level instead of fading
    // in.
    if (source.firstMixPending) {
        source.lastAppliedGain = source.gain;
        ALu_ComputeGains(source, context, device, source.gain, source.previousMix);
        source.firstMixPending = false;
        firstUpdate = true;
    }
    std::array<float, 10> target;
    ALu_ComputeGains(source, context, device, source.gain, target);
    const int32_t channels = WZOpenAL_ChannelsFromFormat(buffer.format);
    const int32_t bytes = WZOpenAL_BytesFromFormat(buffer.format);
    const ALuReader reader = ReaderFor(channels, bytes);
    if (reader == nullptr) {
        DebugConsole().Output("no mixing function for %d source channels %d source bytes\n", channels, bytes);
        return;
    }
    // Must be set before the reader runs, since ALu_Step derives the resampling step from it.
    source.pitchFactor = target[9];
    const int32_t produced = reader(device.sourceBuffer.data(), count, buffer, source, device);
    // The ramp is spread over the whole count even when the data ends early, but only the produced
    // frames are added: the scratch buffer is not cleared and may hold another source's samples
    // after them.
    ALu_MixRamped(channels, device.sourceBuffer.data(), outputChannels, device.mixBuffer.data(),
                  source.previousMix, target, firstUpdate ? 0 : count, firstFrame, std::min(produced, count));
    source.previousMix = target;
    source.lastAppliedGain = source.gain;
}

// Two-byte output is clamped to the 16-bit range, while four-byte output is copied as it is, so
// float sums beyond 1 pass through.
void WriteOutput(const ALCdevice_struct& device, const float* mix, void* destination, size_t samples) {
    const int32_t bytes = WZOpenAL_BytesFromFormat(device.outputFormat);
    if (bytes == 2) {
        ALu_FloatToInt16(static_cast<int16_t*>(destination), mix, samples);
    } else if (bytes == 4) {
        std::memcpy(destination, mix, samples * sizeof(float));
    }
}

} // namespace

// Share of one stereo source channel in an output position. Left feeds the even positions and
// right the odd ones, except that positions 2 and 3 of six or eight outputs take half of each.
// Mono output averages the two; other channel counts get 0.
float ALu_StereoWeight(int32_t outputChannels, int32_t sourceChannel, int32_t position) {
    const bool left = sourceChannel == 0;
    const int32_t side = left ? 0 : 1;
    switch (outputChannels) {
    case 1:
        return 0.5f;
    case 2:
        return position == side ? 1.0f : 0.0f;
    case 4:
        return position == side || position == side + 2 ? 1.0f : 0.0f;
    case 6:
        if (position == 2 || position == 3) return 0.5f;
        return position == side || position == side + 4 ? 1.0f : 0.0f;
    case 8:
        if (position == 2 || position == 3) return 0.5f;
        return position == side || position == side + 4 || position == side + 6 ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

void ALu_MixRamped(int32_t sourceChannels, const float* __restrict samples, int32_t outputChannels,
                   float* __restrict mix, std::array<float, 10>& previous,
                   const std::array<float, 10>& target, int32_t rampLength, int32_t firstFrame,
                   int32_t frames) {
    // A ramp length of 0 makes every step 0, so the gains in previous apply unchanged to the whole
    // run.
    const float scale = rampLength > 0 ? 1.0f / static_cast<float>(rampLength) : 0.0f;
    // Only the mix is offset by the first frame; the samples are read from their start.
    float* __restrict out = mix + static_cast<size_t>(firstFrame) * outputChannels;
    for (int32_t i = 0; i < sourceChannels; ++i) {
        // The steady gains of every output position, 0 where the position receives nothing, so the
        // common case (no ramp anywhere) adds a source channel in one pass over its frames.
        std::array<float, 10> steady{};
        bool ramped = false;
        for (int32_t j = 0; j < outputChannels; ++j) {
            const float weight = sourceChannels == 1 ? 1.0f : ALu_StereoWeight(outputChannels, i, j);
            float g = previous[static_cast<size_t>(j)] * weight;
            // Going from 0.2 to 0.7 over 1000 frames adds 0.0005 per frame.
            const float step = (target[static_cast<size_t>(j)] * weight - g) * scale;
            int32_t m = 0;
            if (std::fabs(step) > kSmallestRampStep) {
                m = std::min(frames, rampLength);
                for (int32_t f = 0; f < m; ++f) {
                    out[f * outputChannels + j] += g * samples[f * sourceChannels + i];
                    g += step;
                }
                if (m == rampLength) g = target[static_cast<size_t>(j)];
                previous[static_cast<size_t>(j)] = g;
                ramped = true;
            }
            if (std::fabs(g) <= kMixAudibleGain || m >= frames) continue;
            // Unramped gains are gathered for the shared pass below. A ramped position keeps 0
            // there, so it is not added twice.
            if (m == 0) {
                steady[static_cast<size_t>(j)] = g;
                continue;
            }
            for (int32_t f = m; f < frames; ++f)
                out[f * outputChannels + j] += samples[f * sourceChannels + i] * g;
        }
        if (ramped && steady == std::array<float, 10>{}) continue;
        if (outputChannels == 2 && sourceChannels == 1) {
            ALu_AddMonoToStereo(out, samples, frames, steady[0], steady[1]);
            continue;
        }
        if (outputChannels == 2) {
            const float left = steady[0];
            const float right = steady[1];
            for (int32_t f = 0; f < frames; ++f) {
                const float sample = samples[f * sourceChannels + i];
                out[f * 2] += sample * left;
                out[f * 2 + 1] += sample * right;
            }
            continue;
        }
        for (int32_t f = 0; f < frames; ++f) {
            const float sample = samples[f * sourceChannels + i];
            for (int32_t j = 0; j < outputChannels; ++j)
                out[f * outputChannels + j] += sample * steady[static_cast<size_t>(j)];
        }
    }
}

void ALu_Mix(ALCdevice_struct& device, void* destination, int32_t frames) {
    const int32_t outputChannels = WZOpenAL_ChannelsFromFormat(device.outputFormat);
    const size_t samples = static_cast<size_t>(frames) * outputChannels;
    ALContextLock lock;
    if (lock.Context() == nullptr) {
        // Devices start before the context exists; they must not play whatever was in the block.
        std::memset(destination, 0, samples * WZOpenAL_BytesFromFormat(device.outputFormat));
        return;
    }
    const int32_t widest = SelectSources(*lock.Context(), device);
    EnsureSize(device.mixBuffer, samples);
    EnsureSize(device.sourceBuffer, static_cast<size_t>(frames) * widest);
    // Sources are added onto the mix, so the part in use has to start from silence.
    std::fill_n(device.mixBuffer.begin(), samples, 0.0f);
    for (ALSource* source : device.mixedSources)
        MixSource(*lock.Context(), device, *source, frames, outputChannels);
    WriteOutput(device, device.mixBuffer.data(), destination, samples);
    // DelayedStart measures the next update's new plays against this time.
    ALu_SetLastMixTime(Timing_Time());
}

void ALu_Advance(ALCdevice_struct& device, int32_t frames) {
    ALContextLock lock;
    if (lock.Context() == nullptr) return;
    // Walks all playing sources, so those the device's listener mask left out of the mix keep
    // moving too.
    for (ALSource* source : lock.Context()->Sources()) {
        if (source->state != AL_PLAYING || source->currentBuffer == nullptr) continue;
        const int32_t count = source->framesMixedThisUpdate > 0 ? source->framesMixedThisUpdate : frames;
        const uint32_t step = ALu_Step(*source, *source->currentBuffer, device);
        // Positions carry 14 fraction bits: a step of 24576 is 1.5 frames, so 256 output frames
        // from fraction 0 move the source by 384.
        const uint32_t fraction = source->positionFraction + step * static_cast<uint32_t>(count);
        uint32_t position = source->readPosition + (fraction >> 14);
        source->positionFraction = fraction & 16383u;
        const ALBuffer* buffer = source->currentBuffer;
        int32_t entered = 0;
        const bool inside = ALu_WrapPosition(*source, buffer, position, entered);
        // Each queued buffer entered means the one before it has been played to its end.
        source->buffersProcessed += entered;
        if (inside) {
            source->currentBuffer = const_cast<ALBuffer*>(buffer);
            source->readPosition = position;
            continue;
        }
        source->readPosition = 0;
        source->state = AL_STOPPED;
        // A source without a queue keeps its buffer and stands at frame 0, stopped.
        if (source->queueHead == nullptr) {
            source->currentBuffer = const_cast<ALBuffer*>(buffer);
            continue;
        }
        // A queue that ran dry has played every buffer, the last one too, so all of them can be
        // unqueued; it keeps no current buffer, and more queued buffers start it again.
        source->buffersProcessed = source->buffersQueued;
        source->currentBuffer = nullptr;
    }
}

} // namespace vornak
