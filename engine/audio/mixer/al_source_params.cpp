/*
 * Checks and stores source parameters and reads them back. FloatParameter maps a parameter to its
 * field for setters and getters alike, while offsets go through SetOffset because they move the
 * read position instead of filling a field. Setters ignore an unknown source name, whereas getters
 * record AL_INVALID_NAME. An offset set on a source that is neither playing nor paused is kept,
 * with offsetPending, for alSourcePlay to use.
 */
#include <cmath>
#include <limits>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"

// The parameter setters and getters of sources.
namespace vornak {

namespace {

bool InRange(float value, float low, float high) {
    return value >= low && value <= high; // false for NaN
}

/// A float truncated toward zero into an int, saturating where it does not fit.
ALint TruncateToInt(float value) {
    // NaN is taken out first because fmin and fmax would replace it by a limit.
    if (std::isnan(value)) return 0;
    // Clamped as double: the largest int, 2147483647, has no exact float, and its rounded
    // neighbour 2147483648 would overflow the cast. So 3e9 gives 2147483647 and -1.9 gives -1.
    const double clamped = std::fmin(std::fmax(static_cast<double>(value), std::numeric_limits<ALint>::min()),
                                     std::numeric_limits<ALint>::max());
    return static_cast<ALint>(clamped);
}

// Caps large values, so 5e9 becomes 4294967295. There is no lower clamp; both setters refuse a
// negative offset before it gets here.
uint32_t TruncateToPosition(float value) {
    return static_cast<uint32_t>(std::fmin(static_cast<double>(value), std::numeric_limits<uint32_t>::max()));
}

// Paused counts too, since a paused source still has a position worth reporting.
bool Playing(const ALSource& source) {
    return source.state == AL_PLAYING || source.state == AL_PAUSED;
}

float SecondOffset(const ALSource& source) {
    // The frequency test keeps the division below from dividing by zero for a buffer without data.
    if (!Playing(source) || source.currentBuffer == nullptr || source.currentBuffer->frequency <= 0)
        return 0.0f;
    // Frame 22050 at 44100 Hz reads as 0.5 seconds.
    return static_cast<float>(static_cast<double>(source.readPosition) / source.currentBuffer->frequency);
}

float SampleOffset(const ALSource& source) {
    return Playing(source) ? static_cast<float>(source.readPosition) : 0.0f;
}

/// The float parameter `param` of the source, or null when it is none.
float* FloatParameter(ALSource& source, ALenum param) {
    // A parameter added here becomes settable through alSourcef and readable through alGetSourcef;
    // its range then has to be chosen in ValueAccepted.
    switch (param) {
    case AL_PITCH:
        return &source.pitch;
    case AL_GAIN:
        return &source.gain;
    case AL_MIN_GAIN:
        return &source.minGain;
    case AL_MAX_GAIN:
        return &source.maxGain;
    case AL_CONE_OUTER_GAIN:
        return &source.coneOuterGain;
    case AL_CONE_INNER_ANGLE:
        return &source.coneInnerAngle;
    case AL_CONE_OUTER_ANGLE:
        return &source.coneOuterAngle;
    case AL_REFERENCE_DISTANCE:
        return &source.referenceDistance;
    case AL_ROLLOFF_FACTOR:
        return &source.rolloffFactor;
    case AL_MAX_DISTANCE:
        return &source.maxDistance;
    case AL_DOPPLER_FACTOR_WZ:
        return &source.dopplerFactor;
    default:
        return nullptr;
    }
}

// InRange refuses NaN in each case.
bool ValueAccepted(ALenum param, float value) {
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    switch (param) {
    case AL_MIN_GAIN:
    case AL_MAX_GAIN:
    case AL_CONE_OUTER_GAIN:
    case AL_DOPPLER_FACTOR_WZ:
        return InRange(value, 0.0f, 1.0f);
    case AL_CONE_INNER_ANGLE:
    case AL_CONE_OUTER_ANGLE:
        return InRange(value, 0.0f, 360.0f);
    default:
        // Pitch, gain, distances, rolloff and the offsets: not negative, with no upper limit, so
        // infinity passes.
        return InRange(value, 0.0f, kNoLimit);
    }
}

bool IsOffset(ALenum param) {
    return param == AL_SEC_OFFSET || param == AL_SAMPLE_OFFSET || param == AL_BYTE_OFFSET;
}

/// A playing or paused source moves at once; any other keeps the offset for its next play.
void SetOffset(ALSource& source, ALenum param, float value) {
    // Seconds need the current buffer's frequency, so attach the buffer first; without one the
    // call changes nothing. At 44100 Hz, 0.5 becomes frame 22050.
    if (param == AL_SEC_OFFSET && source.currentBuffer != nullptr) {
        source.readPosition = TruncateToPosition(static_cast<float>(source.currentBuffer->frequency) * value);
    } else if (param == AL_SAMPLE_OFFSET) {
        source.readPosition = TruncateToPosition(value);
    } else {
        // Reached by AL_BYTE_OFFSET as well, which leaves the position alone.
        return;
    }
    source.offsetPending = source.state != AL_PLAYING && source.state != AL_PAUSED;
}

/// The source a setter works on; unknown names are ignored without an error.
ALSource* SetSource(const ALContextLock& lock, ALuint name) {
    return lock.Context() != nullptr ? lock.Context()->FindSource(name) : nullptr;
}

/// The source a getter reads, after the checks every getter makes.
ALSource* QueriedSource(const ALContextLock& lock, ALuint name, const void* out) {
    if (lock.Context() == nullptr) return nullptr;
    // Checked before the name, so a null output together with an unknown name records
    // AL_INVALID_VALUE.
    if (out == nullptr) {
        WZOpenAL_SetError(AL_INVALID_VALUE);
        return nullptr;
    }
    ALSource* source = lock.Context()->FindSource(name);
    if (source == nullptr) WZOpenAL_SetError(AL_INVALID_NAME);
    return source;
}

} // namespace

void alSourcef(ALuint name, ALenum param, ALfloat value) {
    ALContextLock lock;
    ALSource* source = SetSource(lock, name);
    if (source == nullptr) return;
    const bool offset = IsOffset(param);
    float* field = FloatParameter(*source, param);
    // Offsets have no field, so a null field alone does not mean an unknown parameter.
    if (field == nullptr && !offset) return WZOpenAL_SetError(AL_INVALID_ENUM);
    if (!ValueAccepted(param, value)) return WZOpenAL_SetError(AL_INVALID_VALUE);
    // Offsets leave here, which guarantees that field is not null below. Pitch is raised to at
    // least 0.001, so setting 0 stores 0.001.
    if (offset) return SetOffset(*source, param, value);
    *field = param == AL_PITCH ? std::fmax(value, 0.001f) : value;
}

void alSource3f(ALuint name, ALenum param, ALfloat x, ALfloat y, ALfloat z) {
    ALContextLock lock;
    ALSource* source = SetSource(lock, name);
    if (source == nullptr) return;
    // Vectors are stored as given, without a range check.
    switch (param) {
    case AL_POSITION:
        source->position = {x, y, z};
        return;
    case AL_VELOCITY:
        source->velocity = {x, y, z};
        return;
    case AL_DIRECTION:
        source->direction = {x, y, z};
        return;
    default:
        WZOpenAL_SetError(AL_INVALID_ENUM);
    }
}

void alSourcei(ALuint name, ALenum param, ALint value) {
    ALContextLock lock;
    ALSource* source = SetSource(lock, name);
    if (source == nullptr) return;
    switch (param) {
    case AL_LOOPING:
    case AL_SOURCE_RELATIVE:
        if (value != 0 && value != 1) return WZOpenAL_SetError(AL_INVALID_VALUE);
        (param == AL_LOOPING ? source->looping : source->relative) = value == 1;
        return;
    case AL_BUFFER:
        // A playing or paused source must be stopped before its buffer can be changed.
        if (source->state != AL_INITIAL && source->state != AL_STOPPED)
            return WZOpenAL_SetError(AL_INVALID_VALUE);
        // A name that is not found gives null and is then treated like 0, which detaches the
        // buffer.
        source->currentBuffer = value != 0 ? lock.Context()->FindBuffer(static_cast<ALuint>(value)) : nullptr;
        // Drops an offset set earlier, so set the buffer first and the offset after it.
        source->offsetPending = false;
        if (source->currentBuffer != nullptr) {
            source->readPosition = static_cast<uint32_t>(source->currentBuffer->loopStart);
        } else {
            source->readPosition = 0;
            source->buffersProcessed = 0;
        }
        return;
    case AL_SEC_OFFSET:
    case AL_SAMPLE_OFFSET:
    case AL_BYTE_OFFSET:
        // Integer offsets skip ValueAccepted, so negative ones are refused here.
        if (value < 0) return WZOpenAL_SetError(AL_INVALID_VALUE);
        return SetOffset(*source, param, static_cast<float>(value));
    case AL_DISTANCE_MODEL_WZ:
        source->distanceModel = value;
        return;
    case AL_UNPANNED_WZ:
        source->unpanned = value != 0;
        return;
    default:
        WZOpenAL_SetError(AL_INVALID_ENUM);
    }
}

void alGetSourcef(ALuint name, ALenum param, ALfloat* value) {
    ALContextLock lock;
    ALSource* source = QueriedSource(lock, name, value);
    if (source == nullptr) return;
    switch (param) {
    case AL_GAIN:
        *value = source->lastAppliedGain;
        return;
    case AL_SEC_OFFSET:
        *value = SecondOffset(*source);
        return;
    case AL_SAMPLE_OFFSET:
        *value = SampleOffset(*source);
        return;
    case AL_BYTE_OFFSET:
        *value = 0.0f;
        return;
    default:
        // Serves the parameters that need no special reading; gain was taken above, because it
        // reports lastAppliedGain and so can differ from the value just set.
        if (const float* field = FloatParameter(*source, param))
            *value = *field;
        else
            WZOpenAL_SetError(AL_INVALID_ENUM);
    }
}

void alGetSourcei(ALuint name, ALenum param, ALint* value) {
    ALContextLock lock;
    ALSource* source = QueriedSource(lock, name, value);
    if (source == nullptr) return;
    // Pitch and the gain parameters are not offered as integers and end in AL_INVALID_ENUM.
    switch (param) {
    case AL_SOURCE_RELATIVE:
        *value = source->relative ? 1 : 0;
        return;
    case AL_LOOPING:
        *value = source->looping ? 1 : 0;
        return;
    // Tells whether a buffer is current, as 1 or 0, and not which one.
    case AL_BUFFER:
        *value = source->currentBuffer != nullptr ? 1 : 0;
        return;
    case AL_SOURCE_STATE:
        *value = source->state;
        return;
    case AL_BUFFERS_QUEUED:
        *value = source->buffersQueued;
        return;
    case AL_BUFFERS_PROCESSED:
        *value = source->buffersProcessed;
        return;
    case AL_SOURCE_TYPE:
        *value = source->sourceType;
        return;
    case AL_DISTANCE_MODEL_WZ:
        *value = source->distanceModel;
        return;
    // Converted straight from the integer position: going through SampleOffset would lose exact
    // frames above 16777216, where a float can no longer hold each integer.
    case AL_SAMPLE_OFFSET:
        *value = Playing(*source) ? static_cast<ALint>(source->readPosition) : 0;
        return;
    // Whole seconds only: 1.9 reads as 1.
    case AL_SEC_OFFSET:
        *value = TruncateToInt(SecondOffset(*source));
        return;
    case AL_BYTE_OFFSET:
        *value = 0;
        return;
    case AL_CONE_INNER_ANGLE:
    case AL_CONE_OUTER_ANGLE:
    case AL_REFERENCE_DISTANCE:
    case AL_ROLLOFF_FACTOR:
    case AL_MAX_DISTANCE:
    // FloatParameter has a case for each label of this group, so its result can be used without a
    // null check. A label added here needs a case there too.
    case AL_DOPPLER_FACTOR_WZ:
        *value = TruncateToInt(*FloatParameter(*source, param));
        return;
    default:
        WZOpenAL_SetError(AL_INVALID_ENUM);
    }
}

} // namespace vornak
