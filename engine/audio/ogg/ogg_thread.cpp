/*
 * Hands commands from the caller to a stream worker through one pending byte per channel. Play,
 * SetStartPaused, Seek and Stop post their changes under the mutex. RunPass takes the commands of
 * all channels in one locked step, then stops, begins, seeks and refills the streams from its own
 * snapshot after releasing the lock. Run repeats the pass until quit is seen; without a spawned
 * thread the caller makes the passes. Shutdown has the streams stopped before Teardown frees the
 * channels they use.
 */
#include "engine/audio/ogg/ogg_thread.h"

#include <mutex>

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_stream.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"

namespace vornak {

COggThread::COggThread() = default;

COggThread::~COggThread() {
    Shutdown();
}

SOggChannel& COggThread::Channel(int32_t channel) {
    return m_channels[static_cast<size_t>(channel)];
}

bool COggThread::Start(int32_t firstSource, int32_t stride, int32_t count, bool spawn) {
    const VoiceTable& voices = Audio_Voices();
    // Checks the last index to be used: first 1, stride 4 and count 3 reach 1 + 4 * 2 = 9, so at
    // least 10 sources are needed.
    if (count <= 0 || firstSource + stride * (count - 1) >= static_cast<int32_t>(voices.sources.size()))
        return false;
    m_channels = std::make_unique<SOggChannel[]>(static_cast<size_t>(count));
    m_channelCount = count;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = firstSource + i * stride;
        Channel(i).Init(voices.sources[static_cast<size_t>(index)], index);
    }
    m_firstSource = firstSource;
    m_snapshot = std::make_unique<uint8_t[]>(static_cast<size_t>(count));
    // Teardown leaves the flag set after a spawned run; uncleared, it would end a new thread on
    // its first pass.
    m_quit = false;
    m_spawned = spawn;
    // Linux gives an ordinary process no time-critical priority: the thread runs at normal.
    if (spawn && !m_thread.Start(&COggThread::Run, this, "OggThread", Thread::kPriorityNormal)) {
        DebugConsole().Output("Error %d creating ogg thread\n", m_thread.LastError());
        Teardown();
        return false;
    }
    m_running = true;
    return true;
}

void COggThread::Play(int32_t channel, CSound* sound, bool loop, float seconds, int32_t listenerMask) {
    SOggChannel& target = Channel(channel);
    const std::lock_guard hold(Lock());
    target.PostStart(sound, loop, seconds, listenerMask);
    WZOpenAL_SetBufferName(target.buffers[0], sound->fileName.c_str());
    WZOpenAL_SetBufferName(target.buffers[1], sound->fileName.c_str());
}

void COggThread::SetStartPaused(int32_t channel, bool paused) {
    SOggChannel& target = Channel(channel);
    const std::lock_guard hold(Lock());
    // Once a pass has taken the start, its bit is gone and this call changes nothing.
    if ((target.pendingCommand & ogg_command::kStart) == 0) return;
    if (paused)
        target.pendingCommand |= ogg_command::kStartPaused;
    else
        target.pendingCommand &= static_cast<uint8_t>(~ogg_command::kStartPaused);
}

void COggThread::Seek(int32_t channel, float seconds) {
    SOggChannel& target = Channel(channel);
    const std::lock_guard hold(Lock());
    // Added to the pending bits, so a seek posted between Play and the next pass sets where that
    // start begins. A second seek before the pass replaces the first position.
    target.pendingCommand |= ogg_command::kPosition;
    target.pendingPosition = seconds;
}

void COggThread::Stop(int32_t channel) {
    SOggChannel& target = Channel(channel);
    const std::lock_guard hold(Lock());
    target.pendingCommand = ogg_command::kStop;
}

bool COggThread::RunPass() {
    bool quit = false;
    {
        const std::lock_guard hold(Lock());
        quit = m_quit;
        // Command, sound and position are taken under one lock, so a Play posted meanwhile is seen
        // whole by the next pass. A position of 1.5 seconds becomes 1500.
        for (int32_t i = 0; i < m_channelCount; ++i) {
            SOggChannel& channel = Channel(i);
            m_snapshot[static_cast<size_t>(i)] = channel.pendingCommand;
            channel.sound = channel.pendingSound;
            channel.pendingCommand = 0;
            channel.startMilliseconds = static_cast<int32_t>(channel.pendingPosition * 1000.0f);
        }
    }
    if (quit) {
        StopAll();
        return false;
    }
    for (int32_t i = 0; i < m_channelCount; ++i) {
        SOggChannel& channel = Channel(i);
        const uint8_t command = m_snapshot[static_cast<size_t>(i)];
        if (command == 0 && channel.playState == OggPlayState::Idle) continue;
        const bool starts = (command & ogg_command::kStart) != 0;
        // A start also ends what the channel was playing, but busy is cleared only for a stop, as
        // a start brings a new sound.
        if (starts || command == ogg_command::kStop) {
            OggStream_Stop(channel);
            if (command == ogg_command::kStop) ClearBusy(channel);
        }
        const bool positioned = (command & ogg_command::kPosition) != 0;
        // A start takes the position itself, or 0 without one; only a seek with no start goes to
        // the stream already playing.
        if (starts)
            OggStream_Begin(channel, *this, (command & ogg_command::kLoop) != 0,
                            positioned ? channel.startMilliseconds : 0,
                            (command & ogg_command::kStartPaused) != 0);
        else if (positioned)
            OggStream_SeekPlaying(channel, *this, channel.startMilliseconds);
        // Read again after the commands, so a stream begun above can be filled in this same pass.
        if (channel.playState != OggPlayState::Idle)
            OggStream_Refill(channel, *this, channel.playState == OggPlayState::Looped);
    }
    return true;
}

int32_t COggThread::Run(Thread& thread) {
    auto* self = static_cast<COggThread*>(thread.UserData());
    for (;;) {
        const int64_t start = Timing_Time();
        if (!self->RunPass()) return 0;
        // Time is in microseconds: a pass of 5400 counts as 5 ms and leaves 11 ms to sleep, while
        // one of 20 ms leaves -4 and the next pass follows at once.
        const int64_t rest = kPassMilliseconds - (Timing_Time() - start) / 1000;
        if (rest > 0) Timing_Sleep(rest * 1000);
    }
}

void COggThread::StopAll() {
    const std::lock_guard hold(Lock());
    for (int32_t i = 0; i < m_channelCount; ++i) {
        OggStream_Stop(Channel(i));
        // Written directly because the mutex is already held here; ClearBusy would lock it again.
        Channel(i).busy = false;
    }
}

void COggThread::Shutdown() {
    if (!m_running) return;
    if (m_spawned) {
        {
            const std::lock_guard hold(Lock());
            m_quit = true;
        }
        m_thread.Join();
    } else {
        // No thread is there to see m_quit, so the streams are stopped here.
        StopAll();
    }
    Teardown();
}

void COggThread::Teardown() {
    m_channels.reset();
    m_snapshot.reset();
    m_channelCount = 0;
    m_running = false;
}

} // namespace vornak
