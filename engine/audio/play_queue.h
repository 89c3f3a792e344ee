#pragma once

#include <cstdint>

namespace vornak {

struct CSoundVoice;

/// Play queues: buffer sounds queued one after another on the queue's one voice. Each buffer
/// that has played is released and reported as an asynchronous playback event. The queue's voice
/// is the first voice of the queue's id that is not in a soft stop. Main thread.

/// A new queue's id; -1 after a runtime error for a bad format or channel layout.
int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels);
/// Makes a buffer sound of the range and queues it (the first also gives the queue its voice,
/// not started). The queue voice's id, or -1 after a message.
int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length);
/// Reports every buffer still queued as shut down, stops the voice and frees the queue; 1, or 0
/// when the id names no queue.
int32_t Audio_FreePlayQueue(int32_t id);
/// Unqueues the voice's finished buffers, freeing their buffer sounds; for a queue's voice, each
/// is posted as a playback event.
void Audio_ReleaseQueueBuffers(CSoundVoice* voice, int32_t soundId, bool shutdown);
/// The audio tick's queue pass: every queue's finished buffers released.
void Audio_UpdatePlayQueues();

} // namespace vornak
