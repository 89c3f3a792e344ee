/*
 * Keeps each play queue as a CSound record that holds the format, rate and channel layout its
 * buffers share. Queueing turns a byte range into a buffer sound and hangs that sound's AL buffer
 * on the source of a voice found through the queue's id. The tick later unqueues the processed
 * buffers, frees their buffer sounds and posts an event for each one. Freeing a queue runs the
 * same release with the shutdown flag set, then stops the voice and empties the slot.
 */
#include "engine/audio/play_queue.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_settings.h"
#include "engine/audio/buffer_sound.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"

namespace vornak {

namespace {

constexpr int32_t kAsyncAudioPlaybackEvent = 74;
constexpr float kQueuePriority = 10.0f;

// The range test comes first because Audio_GetSound also answers for assets, buffer sounds and
// streams, which must not pass for queues.
CSound* QueueOf(int32_t id) {
    return Audio_IsQueueId(id) ? Audio_GetSound(id) : nullptr;
}

void PostPlayback(int32_t queueId, int32_t bufferId, bool shutdown) {
    const DsMapPair pairs[] = {{"queue_id", static_cast<double>(queueId), nullptr},
                               {"buffer_id", static_cast<double>(bufferId), nullptr},
                               {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}};
    Async_PostEvent(DS_CreateMapFromPairs(pairs, 3), kAsyncAudioPlaybackEvent);
}

/// The queue's voice, made (not started) on the first queued buffer; null when none is free.
CSoundVoice* QueueVoice(int32_t queueId, const CSound& queue) {
    // A voice that already exists is returned untouched, so the setup below runs once per voice
    // and not for each buffer.
    if (CSoundVoice* voice = Audio_FindVoiceBySound(queueId)) return voice;
    CSoundVoice* voice = Audio_AllocVoice(queueId, kQueuePriority);
    if (voice == nullptr) return nullptr;
    Audio_InitVoice(*voice, queueId, kQueuePriority, 0);
    Audio_SetListenerRelativeSource(*voice, queue.gain, queue.pitch);
    alSourcei(Audio_SourceOf(*voice), AL_DISTANCE_MODEL_WZ, AL_NONE);
    return voice;
}

} // namespace

int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels) {
    if (channels < kAudioMono || channels > kAudio3d) {
        Code_RuntimeError(
            "audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    // An odd rate is pulled into range rather than refused: 96000 becomes 48000 and 500 becomes
    // 1000.
    rate = std::clamp(rate, 1000, 48000);
    if (format != kAudioFormatU8 && format != kAudioFormatS16) {
        Code_RuntimeError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().queues;
    // The first empty slot is reused. When there is none, find returns the end, the index equals
    // the list size and a new slot is appended. Slot 2 gives id 200002.
    auto slot = static_cast<size_t>(std::find(list.begin(), list.end(), nullptr) - list.begin());
    if (slot == list.size()) list.emplace_back();
    auto queue = std::make_unique<CSound>();
    queue->alBuffer = -1;
    queue->sampleRate = rate;
    queue->queueFormat = format;
    queue->queueChannels = channels;
    list[slot] = std::move(queue);
    const int32_t id = kQueueBase + static_cast<int32_t>(slot);
    DebugConsole().Output("create queue %d\n", id);
    return id;
}

int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length) {
    if (Audio_Off()) return -1;
    const CSound* queue = QueueOf(queueId);
    if (queue == nullptr) {
        DebugConsole().Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    const int32_t soundId = Audio_CreateBufferSound(bufferId, queue->queueFormat, queue->sampleRate, offset,
                                                    length, queue->queueChannels);
    // One null test covers both failures: an id of -1 lies below every base and finds no asset
    // slot either.
    const CSound* sound = Audio_GetSound(soundId);
    if (sound == nullptr) {
        DebugConsole().Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", soundId);
        return -1;
    }
    CSoundVoice* voice = QueueVoice(queueId, *queue);
    if (voice == nullptr) return -1;
    const ALuint source = Audio_SourceOf(*voice);
    if (sound->alBuffer != 0) {
        const auto buffer = static_cast<ALuint>(sound->alBuffer);
        alSourceQueueBuffers(source, 1, &buffer);
        // alGetError also clears the error, so the check further down reports only what went wrong
        // after this one.
        if (alGetError() != AL_NO_ERROR)
            DebugConsole().Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
        // OpenAL never counts the buffers of a looping source as processed, so with looping on
        // nothing would be released or reported.
        alSourcei(source, AL_LOOPING, 0);
    }
    if (alGetError() != AL_NO_ERROR)
        DebugConsole().Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
    return voice->voiceId;
}

void Audio_ReleaseQueueBuffers(CSoundVoice* voice, int32_t soundId, bool shutdown) {
    if (voice == nullptr) return;
    const ALuint source = Audio_SourceOf(*voice);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come off one at a time, oldest first, so that each AL name can be traced to its
    // buffer sound and events follow the playing order.
    for (ALint i = 0; i < processed; ++i) {
        ALuint released = 0;
        alSourceUnqueueBuffers(source, 1, &released);
        // Stays -1 in the event when no buffer sound holds the unqueued AL buffer.
        int32_t bufferId = -1;
        if (const int32_t bufferSound = Audio_FindBufferSound(released); bufferSound >= 0) {
            // Read before the buffer sound is freed on the next line.
            bufferId = Audio_GetSound(bufferSound)->bufferId;
            Audio_FreeBufferSound(bufferSound);
        }
        // For a voice of another kind of sound the buffers are still unqueued, but no event is
        // posted.
        if (Audio_IsQueueId(soundId)) PostPlayback(soundId, bufferId, shutdown);
    }
}

int32_t Audio_FreePlayQueue(int32_t id) {
    if (QueueOf(id) == nullptr) return 0;
    if (CSoundVoice* voice = Audio_FindVoiceBySound(id)) {
        const ALuint source = Audio_SourceOf(*voice);
        // Stopping marks every queued buffer processed, so each is reported as shut down.
        alSourcePlay(source);
        // The play just before matters for a voice that was never started: OpenAL ignores a stop
        // on a source in its initial state.
        alSourceStop(source);
        // Must come before the voice is stopped for good, while its source still carries the
        // buffers.
        Audio_ReleaseQueueBuffers(voice, id, true);
        Audio_StopVoice(voice, true);
    }
    std::unique_ptr<CSound>& queue = Audio_Sounds().queues[static_cast<size_t>(id - kQueueBase)];
    queue->DeleteBuffer();
    // The slot is emptied, not erased, so the ids of later queues keep their meaning and the next
    // new queue can take this one.
    queue.reset();
    return 1;
}

void Audio_UpdatePlayQueues() {
    const std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().queues;
    for (size_t slot = 0; slot < list.size(); ++slot) {
        if (!list[slot]) continue;
        const int32_t id = kQueueBase + static_cast<int32_t>(slot);
        // A queue without a voice passes null here, which the release ignores.
        Audio_ReleaseQueueBuffers(Audio_FindVoiceBySound(id), id, false);
    }
}

} // namespace vornak
