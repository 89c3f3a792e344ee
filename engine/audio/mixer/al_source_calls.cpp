/*
 * Moves sources between their states and links buffers into their queues. Buffers join at the
 * tail; processed ones leave from the head through alSourceUnqueueBuffers, and buffersQueued and
 * buffersProcessed keep count. Playing decides where reading starts and resets the per-update mix
 * values. The calls change records under the context lock and mix no samples themselves.
 */
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"
#include "engine/audio/mixer/audio_clock.h"

// Source generation, state changes and buffer queues.
namespace vornak {

namespace {

/// The named source of the current context; records AL_INVALID_NAME when there is none.
ALSource* NamedSource(const ALContextLock& lock, ALuint name) {
    // Without a context this is a silent null; an error is recorded just for an unknown name.
    if (lock.Context() == nullptr) return nullptr;
    ALSource* source = lock.Context()->FindSource(name);
    if (source == nullptr) WZOpenAL_SetError(AL_INVALID_NAME);
    return source;
}

} // namespace

void alGenSources(ALsizei n, ALuint* names) {
    ALContextLock lock;
    if (lock.Context() == nullptr || names == nullptr) return;
    for (ALsizei i = 0; i < n; ++i)
        names[i] = lock.Context()->GenerateSource()->name;
}

void alDeleteSources(ALsizei n, const ALuint* names) {
    ALContextLock lock;
    if (lock.Context() == nullptr || names == nullptr) return;
    for (ALsizei i = 0; i < n; ++i)
        lock.Context()->DeleteSource(names[i]);
}

void alSourcePlay(ALuint name) {
    ALContextLock lock;
    ALSource* source = NamedSource(lock, name);
    if (source == nullptr) return;
    const ALenum previous = source->state;
    source->state = AL_PLAYING;
    // Whatever mask was set last is taken, so set it before this call or change it afterwards with
    // WZOpenAL_SetSourceMask.
    source->listenerMask = lock.Context()->playMask.load();
    source->startTime = Audio_TickTime();
    source->firstMixPending = true;
    // A paused source resumes at its exact position, fraction included. From another state it
    // starts over: a source already playing at frame 4410 goes back to 0, while a stopped one
    // whose offset was set to 4410 starts there.
    if (previous != AL_PAUSED) {
        if (!source->offsetPending) source->readPosition = 0;
        source->positionFraction = 0;
    }
    // The offset counts for one start; the next play after a stop begins at 0 again.
    source->offsetPending = false;
    source->framesMixedThisUpdate = 0;
}

void alSourcePause(ALuint name) {
    ALContextLock lock;
    if (ALSource* source = NamedSource(lock, name)) source->state = AL_PAUSED;
}

void alSourceStop(ALuint name) {
    ALContextLock lock;
    if (ALSource* source = NamedSource(lock, name)) {
        source->state = AL_STOPPED;
        // Marks the whole queue as processed, so that the caller can unqueue it after a stop.
        source->buffersProcessed = source->buffersQueued;
    }
}

void alSourceQueueBuffers(ALuint name, ALsizei n, const ALuint* names) {
    ALContextLock lock;
    ALSource* source = NamedSource(lock, name);
    if (source == nullptr || n <= 0) return;
    if (names == nullptr) return WZOpenAL_SetError(AL_INVALID_VALUE);
    ALCcontext& context = *lock.Context();
    // A buffer links into one queue only: one already queued (or named twice) would tear a queue
    // apart, so the call is refused before anything changes.
    for (ALsizei i = 0; i < n; ++i) {
        const ALBuffer* buffer = names[i] != 0 ? context.FindBuffer(names[i]) : nullptr;
        // Unknown names are passed over in both loops, without an error.
        if (buffer == nullptr) continue;
        // Example: for names 5, 7, 5 the third entry matches the first, and not even buffer 7 is
        // linked.
        if (buffer->queuedOn != nullptr) return WZOpenAL_SetError(AL_INVALID_VALUE);
        for (ALsizei j = 0; j < i; ++j)
            if (names[j] == names[i]) return WZOpenAL_SetError(AL_INVALID_VALUE);
    }
    for (ALsizei i = 0; i < n; ++i) {
        ALBuffer* buffer = names[i] != 0 ? context.FindBuffer(names[i]) : nullptr;
        if (buffer == nullptr) continue;
        // The old tail must be read here, before queueTail moves to the new buffer.
        buffer->queuePrev = source->queueTail;
        buffer->queueNext = nullptr;
        buffer->queuedOn = source;
        if (source->queueTail != nullptr)
            source->queueTail->queueNext = buffer;
        else
            source->queueHead = buffer;
        source->queueTail = buffer;
        ++source->buffersQueued;
    }
    // A source that already has a current buffer keeps it; the new ones wait behind it in the
    // queue.
    if (source->currentBuffer == nullptr) source->currentBuffer = source->queueHead;
}

void alSourceUnqueueBuffers(ALuint name, ALsizei n, ALuint* names) {
    ALContextLock lock;
    ALSource* source = NamedSource(lock, name);
    if (source == nullptr) return;
    // Buffers that are still waiting or playing cannot be taken. A count of 0 passes even with a
    // null array.
    if (n < 0 || n > source->buffersProcessed || (n > 0 && names == nullptr))
        return WZOpenAL_SetError(AL_INVALID_VALUE);
    for (ALsizei i = 0; i < n; ++i) {
        // The name is copied out before the unlink moves queueHead on.
        names[i] = source->queueHead->name;
        ALSource_Unqueue(*source, *source->queueHead);
    }
    // ALSource_Unqueue lowers buffersQueued alone. With 3 queued, 2 processed and n = 2, the
    // source ends with 1 queued and 0 processed.
    source->buffersProcessed -= n;
}

void WZOpenAL_SetSourceMask(ALuint name, uint32_t mask) {
    ALContextLock lock;
    if (ALSource* source = NamedSource(lock, name)) source->listenerMask = mask;
}

} // namespace vornak
