#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/ogg/ogg_worker.h"
#include "engine/core/threads/thread.h"

namespace vornak {

struct CSound;
class OggDecoder;
struct SOggChannel;

/// The rate a sync group assumes while it knows none of its members'.
inline constexpr int32_t kSyncGroupDefaultRate = 44100;

/// A sync group: several Ogg sounds decoded on their own channels and mixed in lock step into
/// 16 KB blocks kept queued on the group's own source. Before each block every audible member is
/// moved to the group's sample clock modulo its own length, so layers stay aligned. The main
/// thread adds members and posts requests under the worker's mutex; the thread's pass carries
/// them out.
class COggSyncThread : public OggWorker {
  public:
    static constexpr int32_t kBlockBytes = 16384;

    /// What the thread does after a pass.
    enum class Pass { Sleep, Again, End };

    explicit COggSyncThread(bool looping);
    ~COggSyncThread();

    /// Makes the group's source, buffers, mix blocks and `capacity` channels and, when `spawn`,
    /// starts the "Ogg Sync Thread" that runs the pass every 16 ms (otherwise the caller runs the
    /// passes). False, with everything torn down, when the thread cannot be made.
    bool Start(int32_t groupId, int32_t capacity, bool spawn);
    /// Adds a member: its channel position, or the capacity (nothing added, after a message) when
    /// the group is full.
    int32_t AddSound(CSound* sound, bool loop, float seconds, int32_t listenerMask);
    /// A start while members exist; a start of a playing group is refused by the thread.
    void RequestStart();
    void RequestStop();
    void RequestPause();
    void RequestResume();
    /// Prints pending error text after "(%d): " with the group id: the failed flag.
    bool CheckFailed();
    /// Ends the thread (every member closed), prints pending text and tears everything down.
    void Shutdown();

    /// One pass of the thread.
    Pass RunPass();

    /// True when a member plays or will play `sound`.
    bool HoldsSound(const CSound& sound);
    bool IsStarted() const { return m_started; }
    bool IsPlaying();
    bool IsLooping() const { return m_loop; }
    int32_t ChannelCount() const { return m_channelCount; }
    SOggChannel& Channel(int32_t channel);
    uint32_t Source() const { return m_source; }
    /// Read by the main thread while the group plays.
    int64_t SampleClock() const { return m_sampleClock.load(std::memory_order_relaxed); }
    int64_t QueuedMark() const { return m_queuedMark.load(std::memory_order_relaxed); }
    int32_t RestartCount() const { return m_restartCount.load(std::memory_order_relaxed); }

  private:
    struct Requests {
        bool quit = false;
        bool failed = false;
        bool start = false;
        bool stop = false;
        bool pause = false;
        bool resume = false;
    };

    static int32_t Run(Thread& thread);
    Requests TakeRequests();
    Pass StartPlaying();
    void StopPlaying();
    /// Mixes a new block into every buffer the source has played and queues it again.
    void RefillProcessed();
    void Teardown();

    // Mixing (ogg_sync_mix.cpp).
    bool OpenChannels(int32_t count);
    /// Every member is mixed in member 0's layout and played at its rate.
    void TakeLayout(const OggDecoder& first);
    int32_t ReadAndMix(SOggChannel& channel, int16_t* target);
    void MixAll(int16_t* target);
    void CloseChannel(SOggChannel& channel);
    void CloseAll();
    int16_t* Block(int32_t block) { return m_mix.get() + block * (kBlockBytes / 2); }
    int32_t FramesPerBlock() const { return kBlockBytes / (2 * m_blockChannels); }

    std::unique_ptr<SOggChannel[]> m_channels;
    int32_t m_capacity = 0;
    int32_t m_channelCount = 0;
    int32_t m_groupId = -1;
    std::atomic<int64_t> m_queuedMark = 0;
    std::atomic<int64_t> m_sampleClock = 0;
    std::atomic<int32_t> m_restartCount = 0;

    // Shared with the main thread under the worker's mutex.
    Requests m_requests;
    bool m_playing = false;

    const bool m_loop;
    bool m_started = false;
    bool m_spawned = false;
    Thread m_thread;
    std::unique_ptr<int16_t[]> m_mix;
    uint32_t m_buffers[2] = {};
    uint32_t m_source = 0;
    int32_t m_nextBlock = 0;
    // Carried from pass to pass: the members opened by the last start, and their layout.
    int32_t m_openCount = 0;
    int32_t m_blockChannels = 1;
    int32_t m_rate = kSyncGroupDefaultRate;
    int32_t m_format = 0;
};

/// Adds `bytes` of 16-bit samples into `target`, the gain ramping linearly from `g0` to `g1`
/// across them, each sum truncated and clamped to -32767 .. 32767.
void OggSync_MixBlock(int16_t* target, const int16_t* samples, int32_t bytes, float g0, float g1);

} // namespace vornak
