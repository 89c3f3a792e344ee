#pragma once

#include <cstdint>

namespace vornak {

struct SOggChannel;
class OggWorker;

/// An integer parameter of a source the stream threads feed.
int32_t OggSource_Int(uint32_t source, int32_t param);
/// Takes every queued buffer off the source.
void OggSource_UnqueueAll(uint32_t source);

/// A voice's stream on its own source: two buffers kept queued, each refilled with the next
/// 16 KB of the stream once the source has played it. Stream thread only.

/// Opens the channel's sound and starts its source, paused when `startPaused`. A stream that
/// cannot open or yields nothing ends (busy cleared).
void OggStream_Begin(SOggChannel& channel, OggWorker& worker, bool looping, int32_t startMilliseconds,
                     bool startPaused);
/// Refills and requeues the buffers the source has played; ends the voice once the source has
/// run out after the last data.
void OggStream_Refill(SOggChannel& channel, OggWorker& worker, bool looping);
/// Moves a started stream to `milliseconds`, keeping a paused source paused.
void OggStream_SeekPlaying(SOggChannel& channel, OggWorker& worker, int32_t milliseconds);
/// Stops the source, takes its buffers back and closes the stream; busy is the caller's.
void OggStream_Stop(SOggChannel& channel);

} // namespace vornak
