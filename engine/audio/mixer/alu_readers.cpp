#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/alu_simd.h"

// Resampling one source into the mixer's source buffer, with linear interpolation in 14-bit
// fixed point.
namespace vornak {

namespace {

float SampleValue(uint8_t v) {
    return (static_cast<float>(v) - 128.0f) / 128.0f;
}
float SampleValue(int16_t v) {
    return static_cast<float>(v) / 32768.0f;
}
float SampleValue(float v) {
    return v;
}

/// Sample `i` of `data`. A buffer may point into the game data where a sound's samples start at
/// any byte, so a sample is read without assuming its alignment (a plain load on the machines we
/// build for).
template <typename Sample> float SampleAt(const unsigned char* __restrict data, size_t i) {
    Sample v;
    std::memcpy(&v, data + i * sizeof(Sample), sizeof(Sample));
    return SampleValue(v);
}

/// The frame after `index` within the same buffer: a looping source wraps to its loop start, any
/// other source holds on the last frame.
uint32_t NextFrame(const ALSource& source, const ALBuffer& buffer, uint32_t index) {
    const uint32_t next = index + 1;
    const auto frames = static_cast<uint32_t>(buffer.frames);
    if (next < frames) return next;
    return source.looping ? static_cast<uint32_t>(buffer.loopStart) + next - frames : index;
}

/// How many frames from `index` at `fraction` can be interpolated before the following frame
/// would leave the buffer: every frame of the run reads `index` + 1 or later inside it.
int32_t InterpolableRun(uint32_t index, uint32_t fraction, uint32_t step, uint32_t bufferFrames,
                        int32_t most) {
    if (index + 1 >= bufferFrames) return 0;
    const uint64_t limit = static_cast<uint64_t>(bufferFrames - 1 - index) << kResampleFractionBits;
    if (step == 0) return most;
    const uint64_t run = (limit - fraction + step - 1) / step;
    return static_cast<int32_t>(std::min<uint64_t>(run, static_cast<uint64_t>(most)));
}

/// `count` frames read whole from frame `index` on.
template <typename Sample, int32_t Channels>
void CopyRun(float* __restrict destination, const unsigned char* __restrict data, uint32_t index,
             int32_t count) {
    if constexpr (std::is_same_v<Sample, int16_t>) {
        ALu_Int16ToFloat(destination, data + static_cast<size_t>(index) * Channels * sizeof(Sample),
                         count * Channels);
    } else {
        for (int32_t i = 0; i < count * Channels; ++i)
            destination[i] =
                SampleAt<Sample>(data, static_cast<size_t>(index) * Channels + static_cast<size_t>(i));
    }
}

/// One interpolated frame between `index` and `next`.
template <typename Sample, int32_t Channels>
void InterpolateFrame(float* __restrict destination, const unsigned char* __restrict data, uint32_t index,
                      uint32_t next, uint32_t fraction) {
    const float t = static_cast<float>(fraction) / 16384.0f;
    for (int32_t c = 0; c < Channels; ++c) {
        const float current = SampleAt<Sample>(data, index * Channels + c);
        const float following = SampleAt<Sample>(data, next * Channels + c);
        destination[c] = (1.0f - t) * current + t * following;
    }
}

/// One output frame on: the fraction carries whole frames into the index.
void StepOnce(uint32_t& index, uint32_t& fraction, uint32_t step) {
    fraction += step;
    index += fraction >> kResampleFractionBits;
    fraction &= kResampleFractionMask;
}

/// `count` interpolated frames, each following frame inside the buffer; moves the position on.
template <typename Sample, int32_t Channels>
void InterpolateRun(float* __restrict destination, const unsigned char* __restrict data, uint32_t& index,
                    uint32_t& fraction, uint32_t step, int32_t count) {
    if constexpr (std::is_same_v<Sample, int16_t> && Channels == 1) {
        ALu_InterpolateMono16(destination, data, index, fraction, step, count);
    } else {
        for (int32_t k = 0; k < count; ++k) {
            InterpolateFrame<Sample, Channels>(destination + k * Channels, data, index, index + 1, fraction);
            StepOnce(index, fraction, step);
        }
    }
}

template <typename Sample, int32_t Channels>
int32_t ReadFrames(float* __restrict destination, int32_t frames, const ALBuffer& firstBuffer,
                   const ALSource& source, const ALCdevice_struct& device) {
    const uint32_t step = ALu_Step(source, firstBuffer, device);
    const ALBuffer* buffer = &firstBuffer;
    uint32_t index = source.readPosition;
    uint32_t fraction = source.positionFraction;
    int32_t entered = 0;
    // A position set past the end (an offset call) is brought inside before anything is read.
    if (!ALu_WrapPosition(source, buffer, index, entered)) return 0;
    const auto* __restrict data = reinterpret_cast<const unsigned char*>(buffer->data);
    uint32_t bufferFrames = static_cast<uint32_t>(buffer->frames);
    // Past the end of the buffer the position wraps or moves into the next one; false when the
    // data ends. The frame just read then does not count.
    auto wrapped = [&]() {
        if (index < bufferFrames) return true;
        if (!ALu_WrapPosition(source, buffer, index, entered)) return false;
        data = reinterpret_cast<const unsigned char*>(buffer->data);
        bufferFrames = static_cast<uint32_t>(buffer->frames);
        return true;
    };
    int32_t k = 0;
    if constexpr (!std::is_floating_point_v<Sample>) {
        // At the output rate with no fraction every frame is read whole: (1 - 0) x cur + 0 x next is
        // cur exactly for integer samples, so the interpolation is skipped.
        if (step == 1u << kResampleFractionBits && fraction == 0) {
            while (k < frames) {
                const auto run = static_cast<int32_t>(
                    std::min<uint32_t>(static_cast<uint32_t>(frames - k), bufferFrames - index));
                CopyRun<Sample, Channels>(destination + k * Channels, data, index, run);
                k += run;
                index += static_cast<uint32_t>(run);
                if (!wrapped()) return k - 1;
            }
            return frames;
        }
    }
    while (k < frames) {
        const int32_t run = InterpolableRun(index, fraction, step, bufferFrames, frames - k);
        if (run > 0) {
            InterpolateRun<Sample, Channels>(destination + k * Channels, data, index, fraction, step, run);
            k += run;
            if (!wrapped()) return k - 1;
            continue;
        }
        // The last frame of a buffer: a looping source interpolates toward its loop start, any
        // other holds on it; the very first frame of an update holds in either case.
        const uint32_t next = k == 0 ? index : NextFrame(source, *buffer, index);
        InterpolateFrame<Sample, Channels>(destination + k * Channels, data, index, next, fraction);
        StepOnce(index, fraction, step);
        ++k;
        if (!wrapped()) return k - 1;
    }
    return frames;
}

} // namespace

uint32_t ALu_Step(const ALSource& source, const ALBuffer& buffer, const ALCdevice_struct& device) {
    const float step = source.pitchFactor * source.pitch * static_cast<float>(buffer.frequency) /
                       static_cast<float>(device.outputFrequency) * 16384.0f;
    // Through 64 bits: a huge pitch wraps like the fixed-point sum it feeds instead of overflowing.
    return static_cast<uint32_t>(static_cast<int64_t>(step));
}

bool ALu_WrapPosition(const ALSource& source, const ALBuffer*& buffer, uint32_t& index,
                      int32_t& successorsEntered) {
    while (index >= static_cast<uint32_t>(buffer->frames)) {
        const auto frames = static_cast<uint32_t>(buffer->frames);
        const auto loopStart = static_cast<uint32_t>(buffer->loopStart);
        if (source.looping && frames > loopStart) {
            index = loopStart + (index - loopStart) % (frames - loopStart);
            continue;
        }
        const ALBuffer* successor = source.looping ? nullptr : buffer->queueNext;
        if (successor == nullptr || successor->format != buffer->format || successor->frames <= 0)
            return false;
        index = static_cast<uint32_t>(successor->loopStart) + index - frames;
        buffer = successor;
        ++successorsEntered;
    }
    return true;
}

int32_t ALu_ReadMono8(float* d, int32_t n, const ALBuffer& b, const ALSource& s,
                      const ALCdevice_struct& dev) {
    return ReadFrames<uint8_t, 1>(d, n, b, s, dev);
}
int32_t ALu_ReadMono16(float* d, int32_t n, const ALBuffer& b, const ALSource& s,
                       const ALCdevice_struct& dev) {
    return ReadFrames<int16_t, 1>(d, n, b, s, dev);
}
int32_t ALu_ReadMonoFloat(float* d, int32_t n, const ALBuffer& b, const ALSource& s,
                          const ALCdevice_struct& dev) {
    return ReadFrames<float, 1>(d, n, b, s, dev);
}
int32_t ALu_ReadStereo8(float* d, int32_t n, const ALBuffer& b, const ALSource& s,
                        const ALCdevice_struct& dev) {
    return ReadFrames<uint8_t, 2>(d, n, b, s, dev);
}
int32_t ALu_ReadStereo16(float* d, int32_t n, const ALBuffer& b, const ALSource& s,
                         const ALCdevice_struct& dev) {
    return ReadFrames<int16_t, 2>(d, n, b, s, dev);
}
int32_t ALu_ReadStereoFloat(float* d, int32_t n, const ALBuffer& b, const ALSource& s,
                            const ALCdevice_struct& dev) {
    return ReadFrames<float, 2>(d, n, b, s, dev);
}

} // namespace vornak
