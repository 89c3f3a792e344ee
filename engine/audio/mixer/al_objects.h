#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/mixer/al_enums.h"

namespace vornak {

struct ALSource;

/// One buffer of sample frames. The bytes are the caller's (not copied) unless the owns-data flag
/// hands them to the buffer. A buffer is queued on at most one source.
struct ALBuffer {
    ALBuffer* queueNext = nullptr;
    ALBuffer* queuePrev = nullptr;
    ALSource* queuedOn = nullptr;
    const uint8_t* data = nullptr;
    int32_t size = 0;
    ALenum format = 0;
    int32_t frequency = 0;
    int32_t loopStart = 0;
    int32_t frames = 0;
    bool ownsData = false;
    ALuint name = 0;
    std::string textName = "test";
};

/// One source: its parameters as the calls set them and the values the mixer keeps between
/// updates. Touched only under the context mutex.
struct ALSource {
    ALBuffer* queueHead = nullptr;
    ALBuffer* queueTail = nullptr;
    int32_t buffersQueued = 0;
    int32_t buffersProcessed = 0;
    uint32_t listenerMask = 1;
    ALuint name = 0;
    ALenum state = AL_INITIAL;
    bool firstMixPending = false;
    bool unpanned = false;
    /// Gains of output positions 0..8 and the pitch factor of the last update.
    std::array<float, 10> previousMix{};
    int64_t startTime = 0;
    int32_t framesMixedThisUpdate = 0;
    float pitch = 1.0f;
    float lastAppliedGain = 1.0f;
    float gain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = std::numeric_limits<float>::max();
    float rolloffFactor = 1.0f;
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
    std::array<float, 3> direction{};
    bool relative = false;
    bool looping = false;
    ALenum distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t readPosition = 0;
    uint32_t positionFraction = 0;
    /// An offset set while the source was not playing: the next play starts there instead of
    /// at the beginning.
    bool offsetPending = false;
    float dopplerFactor = 1.0f;
    ALBuffer* currentBuffer = nullptr;
    ALenum sourceType = AL_UNDETERMINED;
    /// Starts at 1 so a source that was never mixed advances at its plain pitch.
    float pitchFactor = 1.0f;
};

struct ALListener {
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
    std::array<float, 3> up{0.0f, 1.0f, 0.0f};
    std::array<float, 3> at{0.0f, 0.0f, -1.0f};
    float gain = 1.0f;
};

} // namespace vornak
