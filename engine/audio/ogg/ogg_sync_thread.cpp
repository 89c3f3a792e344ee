/*
 * Runs a sync group from Start, through its passes, to Shutdown. The request methods only set
 * flags under the mutex; RunPass copies them with TakeRequests, then decodes, mixes and drives the
 * source without holding it throughout. StartPlaying fills and queues two buffers, and
 * RefillProcessed reuses those already played, alternating between two mix blocks. The same pass
 * serves the spawned thread, through Run, and a caller that drives it directly. A pass must have
 * returned End before Shutdown lets Teardown free the channels and blocks.
 */
#include "engine/audio/ogg/ogg_sync_thread.h"

#include <algorithm>
#include <mutex>

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_stream.h"
#include "engine/audio/sound.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"

namespace vornak {

COggSyncThread::COggSyncThread(bool looping) : m_loop(looping) {}

COggSyncThread::~COggSyncThread() {
    Shutdown();
}

SOggChannel& COggSyncThread::Channel(int32_t channel) {
    return m_channels[static_cast<size_t>(channel)];
}

bool COggSyncThread::Start(int32_t groupId, int32_t capacity, bool spawn) {
    m_capacity = capacity;
    m_channels = std::make_unique<SOggChannel[]>(static_cast<size_t>(capacity));
    m_groupId = groupId;
    // Room for two blocks of 8192 samples: kBlockBytes counts bytes, while the array and Block()
    // count 16-bit samples.
    m_mix = std::make_unique<int16_t[]>(2 * kBlockBytes / 2);
    alGenSources(1, &m_source);
    // The source stays silent until StartPlaying raises the gain to 1.
    alSourcef(m_source, AL_GAIN, 0.0f);
    alSourcei(m_source, AL_DISTANCE_MODEL_WZ, 0);
    alSourcei(m_source, AL_UNPANNED_WZ, 1);
    alGenBuffers(2, m_buffers);
    m_nextBlock = 0;
    // Members have no source of their own, as the group's source plays the mix; hence source 0 and
    // index -1.
    for (int32_t i = 0; i < capacity; ++i)
        Channel(i).Init(0, -1);
    m_spawned = spawn;
    // Linux gives an ordinary process no lower priority than normal to ask for.
    if (spawn && !m_thread.Start(&COggSyncThread::Run, this, "Ogg Sync Thread", Thread::kPriorityNormal)) {
        DebugConsole().Output("Error %d creating ogg thread\n", m_thread.LastError());
        Teardown();
        return false;
    }
    m_started = true;
    return true;
}

int32_t COggSyncThread::AddSound(CSound* sound, bool loop, float seconds, int32_t listenerMask) {
    if (m_channelCount >= m_capacity) {
        DebugConsole().Output("Too many sounds added to sync group, not adding this one.\n");
        return m_capacity;
    }
    const int32_t position = m_channelCount++;
    SOggChannel& channel = Channel(position);
    const std::lock_guard hold(Lock());
    channel.PostStart(sound, loop, seconds, listenerMask);
    return position;
}

void COggSyncThread::RequestStart() {
    const std::lock_guard hold(Lock());
    if (m_channelCount <= 0) return;
    m_requests.start = true;
    m_playing = true;
}

void COggSyncThread::RequestStop() {
    const std::lock_guard hold(Lock());
    m_requests.stop = true;
    m_playing = false;
}

void COggSyncThread::RequestPause() {
    const std::lock_guard hold(Lock());
    m_requests.pause = true;
}

void COggSyncThread::RequestResume() {
    const std::lock_guard hold(Lock());
    m_requests.resume = true;
}

// Tells what was last requested, not what the source does: the flag changes when a start or stop
// is posted, before a pass acts on it, and a pause leaves it unchanged.
bool COggSyncThread::IsPlaying() {
    const std::lock_guard hold(Lock());
    return m_playing;
}

bool COggSyncThread::HoldsSound(const CSound& sound) {
    const std::lock_guard hold(Lock());
    for (int32_t i = 0; i < m_channelCount; ++i)
        if (Channel(i).pendingSound == &sound) return true;
    return false;
}

bool COggSyncThread::CheckFailed() {
    FlushErrorText(true, m_groupId);
    const std::lock_guard hold(Lock());
    return m_requests.failed;
}

COggSyncThread::Requests COggSyncThread::TakeRequests() {
    const std::lock_guard hold(Lock());
    const Requests taken = m_requests;
    // Each of these four acts once. quit and failed stay set, so that every later pass sees them
    // and returns End.
    m_requests.start = m_requests.stop = m_requests.pause = m_requests.resume = false;
    for (int32_t i = 0; i < m_channelCount; ++i) {
        SOggChannel& channel = Channel(i);
        channel.sound = channel.pendingSound;
        channel.pendingCommand = 0;
    }
    return taken;
}

COggSyncThread::Pass COggSyncThread::RunPass() {
    const Requests requests = TakeRequests();
    if (requests.failed || requests.quit) {
        alSourceStop(m_source);
        OggSource_UnqueueAll(m_source);
        CloseAll();
        return Pass::End;
    }
    // Read once, before any request is carried out: the branches below test this value even when a
    // start has changed the source since.
    const ALint state = OggSource_Int(m_source, AL_SOURCE_STATE);
    if (requests.start) {
        if (state == AL_PLAYING) {
            ReportError("OggSyncThread already playing, ignoring new play request\n");
            return Pass::Again;
        }
        // Sleep means the start worked and the pass goes on. A failed start returns Again, so the
        // next pass finds the failed flag without a rest and ends.
        if (const Pass started = StartPlaying(); started != Pass::Sleep) return started;
    }
    if (requests.stop) {
        StopPlaying();
    } else if (m_openCount > 0 && state == AL_STOPPED) {
        // The source ran dry (or was started again from the stopped state): refill and go on.
        RefillProcessed();
        alSourcePlay(m_source);
        ++m_restartCount;
    }
    if (state == AL_PLAYING) RefillProcessed();
    if (requests.pause && state == AL_PLAYING) alSourcePause(m_source);
    if (requests.resume && state == AL_PAUSED) alSourcePlay(m_source);
    return Pass::Sleep;
}

COggSyncThread::Pass COggSyncThread::StartPlaying() {
    std::fill_n(m_mix.get(), kBlockBytes, int16_t{0});
    m_sampleClock = 0;
    m_openCount = 0;
    // One past the last channel with a sound: sounds at 0 and 2 with none at 1 give 3.
    for (int32_t i = 0; i < m_channelCount; ++i)
        if (Channel(i).sound != nullptr) m_openCount = i + 1;
    m_nextBlock = 0;
    if (!OpenChannels(m_openCount)) {
        const std::lock_guard hold(Lock());
        m_requests.failed = true;
        return Pass::Again;
    }
    alBufferData(m_buffers[0], m_format, Block(0), kBlockBytes, m_rate);
    // The clock moves on before block 1 is mixed, so that block continues after block 0. In stereo
    // a block is 16384 / (2 * 2) = 4096 frames: block 1 is mixed at 4096 and the clock ends at
    // 8192.
    m_sampleClock += FramesPerBlock();
    m_queuedMark = m_sampleClock.load();
    MixAll(Block(1));
    alBufferData(m_buffers[1], m_format, Block(1), kBlockBytes, m_rate);
    m_sampleClock += FramesPerBlock();
    alSourceQueueBuffers(m_source, 2, m_buffers);
    m_queuedMark = m_sampleClock.load();
    alSourcePlay(m_source);
    alSourcef(m_source, AL_GAIN, 1.0f);
    m_nextBlock = 0;
    return Pass::Sleep;
}

void COggSyncThread::StopPlaying() {
    alSourceStop(m_source);
    OggSource_UnqueueAll(m_source);
    // With no open members, RunPass does not take the stopped source for one that ran dry and
    // restart it.
    m_openCount = 0;
}

void COggSyncThread::RefillProcessed() {
    const ALint processed = OggSource_Int(m_source, AL_BUFFERS_PROCESSED);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_queuedMark = m_sampleClock + FramesPerBlock();
        int16_t* block = Block(m_nextBlock);
        // Mixing adds into the block, so the samples of its last use must be zeroed first.
        std::fill_n(block, kBlockBytes / 2, int16_t{0});
        MixAll(block);
        alBufferData(buffer, m_format, block, kBlockBytes, m_rate);
        m_nextBlock ^= 1;
        // Moved only after MixAll, which needs the clock at the start of the block being mixed.
        // alBufferData has copied the samples, so the block may be reused later.
        m_sampleClock = m_queuedMark.load();
        alSourceQueueBuffers(m_source, 1, &buffer);
    }
}

int32_t COggSyncThread::Run(Thread& thread) {
    auto* self = static_cast<COggSyncThread*>(thread.UserData());
    for (;;) {
        const int64_t start = Timing_Time();
        const Pass pass = self->RunPass();
        if (pass == Pass::End) return 0;
        if (pass == Pass::Again) continue;
        const int64_t rest = kPassMilliseconds - (Timing_Time() - start) / 1000;
        if (rest > 0) Timing_Sleep(rest * 1000);
    }
}

void COggSyncThread::Shutdown() {
    if (!m_started) return;
    {
        const std::lock_guard hold(Lock());
        m_requests.quit = true;
    }
    if (m_spawned)
        m_thread.Join();
    else
        while (RunPass() != Pass::End) {
        }
    FlushErrorText(false, m_groupId);
    Teardown();
}

void COggSyncThread::Teardown() {
    // The mix blocks are made just before the source and buffers, so they tell whether there is
    // anything to delete. The buffers must be off the source by now, since OpenAL refuses to
    // delete attached ones; the last pass unqueues them.
    if (m_mix) {
        alDeleteBuffers(2, m_buffers);
        alDeleteSources(1, &m_source);
    }
    m_channels.reset();
    m_mix.reset();
    m_channelCount = 0;
    m_started = false;
}

} // namespace vornak
