/*
 * Stores the listener's placement, gain and orientation and the distance model in the current
 * context, under its lock. Values are checked first, so a refused call changes nothing.
 */
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"

// The listener and the context's distance model.
namespace vornak {

void alListener3f(ALenum param, ALfloat x, ALfloat y, ALfloat z) {
    ALContextLock lock;
    if (lock.Context() == nullptr) return;
    ALListener& listener = lock.Context()->listener;
    if (param == AL_POSITION)
        listener.position = {x, y, z};
    else if (param == AL_VELOCITY)
        listener.velocity = {x, y, z};
    else
        WZOpenAL_SetError(AL_INVALID_ENUM);
}

void alListenerf(ALenum param, ALfloat value) {
    ALContextLock lock;
    if (lock.Context() == nullptr) return;
    if (param != AL_GAIN) return WZOpenAL_SetError(AL_INVALID_ENUM);
    // Written as a negated comparison so that NaN is refused along with negative gains. There is
    // no upper limit.
    if (!(value >= 0.0f)) return WZOpenAL_SetError(AL_INVALID_VALUE);
    lock.Context()->listener.gain = value;
}

void alListenerfv(ALenum param, const ALfloat* values) {
    ALContextLock lock;
    if (lock.Context() == nullptr) return;
    if (values == nullptr) return WZOpenAL_SetError(AL_INVALID_VALUE);
    switch (param) {
    case AL_POSITION:
    case AL_VELOCITY:
        // Locks the context a second time inside this call, which works because its mutex is
        // re-entrant.
        return alListener3f(param, values[0], values[1], values[2]);
    case AL_GAIN:
        return alListenerf(param, values[0]);
    case AL_ORIENTATION:
        // Reads six floats, so the caller's array must be that long; the position and velocity
        // cases read three and gain reads one.
        lock.Context()->listener.at = {values[0], values[1], values[2]};
        lock.Context()->listener.up = {values[3], values[4], values[5]};
        return;
    default:
        WZOpenAL_SetError(AL_INVALID_ENUM);
    }
}

void alDistanceModel(ALenum model) {
    ALContextLock lock;
    if (lock.Context() == nullptr) return;
    // Relies on the model values being consecutive, from 0xD001 to 0xD006.
    const bool known =
        model == AL_NONE || (model >= AL_INVERSE_DISTANCE && model <= AL_EXPONENT_DISTANCE_CLAMPED);
    if (!known) return WZOpenAL_SetError(AL_INVALID_VALUE);
    lock.Context()->distanceModel = model;
}

} // namespace vornak
