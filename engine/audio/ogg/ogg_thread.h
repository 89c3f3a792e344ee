#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/ogg/ogg_worker.h"
#include "engine/core/threads/thread.h"

namespace vornak {

struct CSound;
struct SOggChannel;

/// A stream thread: decodes the streamed voices of every stride-th source, from its first source
/// on, each on its own channel. The main thread posts commands; the thread's pass carries them
/// out and keeps every playing source fed.
class COggThread : public OggWorker {
  public:
    COggThread();
    ~COggThread();

    /// Builds `count` channels over the sources first, first + stride, ... and, when `spawn`,
    /// starts the thread that runs the pass every 16 ms (otherwise the caller runs the passes).
    /// False, with nothing built, when a source is past the voice sources or the thread cannot
    /// be made.
    bool Start(int32_t firstSource, int32_t stride, int32_t count, bool spawn);
    bool IsRunning() const { return m_running; }

    void Play(int32_t channel, CSound* sound, bool loop, float seconds, int32_t listenerMask);
    /// Marks or unmarks a start still pending on the channel to begin paused.
    void SetStartPaused(int32_t channel, bool paused);
    void Seek(int32_t channel, float seconds);
    /// Replaces whatever is pending on the channel by a stop.
    void Stop(int32_t channel);
    /// Prints the thread's error text after its first source index.
    void FlushErrors() { FlushErrorText(true, m_firstSource); }
    /// Ends the thread, stopping every stream, and frees the channels.
    void Shutdown();

    /// One pass of the thread: takes the pending commands and carries them out, then refills every
    /// playing stream. False once quit was asked for (every stream then stopped).
    bool RunPass();

    int32_t ChannelCount() const { return m_channelCount; }
    SOggChannel& Channel(int32_t channel);

  private:
    static int32_t Run(Thread& thread);
    void StopAll();
    void Teardown();

    std::unique_ptr<SOggChannel[]> m_channels;
    std::unique_ptr<uint8_t[]> m_snapshot;
    int32_t m_channelCount = 0;
    int32_t m_firstSource = -1;
    bool m_quit = false;
    bool m_running = false;
    bool m_spawned = false;
    Thread m_thread;
};

} // namespace vornak
