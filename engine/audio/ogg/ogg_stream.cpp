/*
 * Plays a channel's stream on its own AL source through a queue of two buffers. Begin opens the
 * sound, fills and queues the buffers and starts the source; Refill is then to be called
 * repeatedly to replace the buffers that have been played, until the data ends and the source runs
 * dry. Seeking empties the queue and primes it again from the new place. playState links the
 * steps: Finished means no more data came, Idle that the stream is closed.
 */
#include "engine/audio/ogg/ogg_stream.h"

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_worker.h"

namespace vornak {

int32_t OggSource_Int(uint32_t source, int32_t param) {
    ALint value = 0;
    alGetSourcei(source, param, &value);
    return value;
}

void OggSource_UnqueueAll(uint32_t source) {
    // Call this on a stopped source: AL gives back only buffers marked as processed, and stopping
    // marks the whole queue.
    const ALint queued = OggSource_Int(source, AL_BUFFERS_QUEUED);
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
}

namespace {

/// Fills both buffers from the first half on and queues those that got data; false (the stream
/// ended, busy cleared) when the first got nothing.
bool QueueFirstBuffers(SOggChannel& channel, OggWorker& worker, bool looping) {
    // Starting at half 0 pairs each buffer with its own half; buffers come back in queue order, so
    // the halves keep alternating with them.
    channel.nextHalf = 0;
    if (channel.Fill(worker, channel.buffers[0], looping) == 0) {
        OggStream_Stop(channel);
        worker.ClearBusy(channel);
        return false;
    }
    // A short stream may fill just one buffer: 10000 bytes go into the first, the second gets
    // none, and only one is queued.
    const bool second = channel.Fill(worker, channel.buffers[1], looping) > 0;
    alSourceQueueBuffers(channel.source, second ? 2 : 1, channel.buffers);
    return true;
}

} // namespace

void OggStream_Begin(SOggChannel& channel, OggWorker& worker, bool looping, int32_t startMilliseconds,
                     bool startPaused) {
    if (!channel.OpenSound(worker)) {
        worker.ClearBusy(channel);
        return;
    }
    // Must be set before the first fill, because OggStream_Stop ignores an idle channel and would
    // leave the decoder open if that fill got nothing.
    channel.playState = looping ? OggPlayState::Looped : OggPlayState::Once;
    channel.refillCount = 0;
    alSourcei(channel.source, AL_BUFFER, 0);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        worker.ReportError("AL Error %x detaching buffer", static_cast<unsigned>(error));
    // Looping is done by the decoder wrapping to its start. A source looping by itself would
    // repeat the queue and not report its buffers as processed.
    alSourcei(channel.source, AL_LOOPING, 0);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        worker.ReportError("AL Error %x set looping to false", static_cast<unsigned>(error));
    if (startMilliseconds > 0) channel.decoder.TimeSeekMilliseconds(startMilliseconds);
    if (!QueueFirstBuffers(channel, worker, looping)) return;
    // The mask is read by the play that follows it; no other thread may set its own in between.
    const ALContextLock hold;
    WZOpenAL_SetPlayMask(static_cast<uint32_t>(channel.listenerMask));
    alSourcePlay(channel.source);
    if (startPaused) alSourcePause(channel.source);
}

void OggStream_Refill(SOggChannel& channel, OggWorker& worker, bool looping) {
    const ALint processed = OggSource_Int(channel.source, AL_BUFFERS_PROCESSED);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        ++channel.refillCount;
        if (channel.Fill(worker, buffer, looping) > 0)
            alSourceQueueBuffers(channel.source, 1, &buffer);
        else
            channel.playState = OggPlayState::Finished;
    }
    if (OggSource_Int(channel.source, AL_SOURCE_STATE) != AL_STOPPED) return;
    if (channel.playState == OggPlayState::Finished) {
        OggStream_Stop(channel);
        worker.ClearBusy(channel);
    } else {
        // The source ran out before the refill came, though the stream has more data, so it is
        // started again on the new buffers.
        alSourcePlay(channel.source);
    }
}

void OggStream_SeekPlaying(SOggChannel& channel, OggWorker& worker, int32_t milliseconds) {
    if (channel.playState == OggPlayState::Idle) return;
    // Read before the stop below, which would lose the paused state.
    const bool paused = OggSource_Int(channel.source, AL_SOURCE_STATE) == AL_PAUSED;
    alSourceStop(channel.source);
    OggSource_UnqueueAll(channel.source);
    channel.refillCount = 0;
    channel.decoder.TimeSeekMilliseconds(milliseconds);
    if (!QueueFirstBuffers(channel, worker, channel.playState == OggPlayState::Looped)) return;
    alSourcePlay(channel.source);
    alSourcef(channel.source, AL_SAMPLE_OFFSET, 0.0f);
    if (paused) alSourcePause(channel.source);
}

void OggStream_Stop(SOggChannel& channel) {
    if (channel.playState == OggPlayState::Idle) return;
    alSourceStop(channel.source);
    OggSource_UnqueueAll(channel.source);
    channel.Close();
}

} // namespace vornak
