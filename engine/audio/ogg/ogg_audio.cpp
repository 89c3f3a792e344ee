/*
 * Spreads streamed voices over a fixed set of stream threads and hands each request to the thread
 * and channel that its source index works out to. Threads start at the first request that needs
 * them. Sounds with a sync group go to that group's own thread instead. Update runs once per frame
 * to collect what has ended: it frees voices first, then destroyed streams that nothing plays any
 * more, then failed groups.
 */
#include "engine/audio/ogg/ogg_audio.h"

#include <mutex>

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_stream.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"

namespace vornak {

namespace {

ALint SourceState(int32_t sourceIndex) {
    ALint state = 0;
    alGetSourcei(Audio_Voices().sources[static_cast<size_t>(sourceIndex)], AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

COggAudio& OggAudio() {
    static COggAudio audio;
    return audio;
}

// The thread count must be above 0, since it divides the source count. The total is rounded down
// so that every thread serves equally many channels: 30 sources on 4 threads give 28, or 7 each.
void COggAudio::CreateStreamThreads(int32_t threadCount, int32_t sourceCount) {
    m_threadCount = threadCount;
    m_channelTotal = sourceCount - sourceCount % threadCount;
    m_threads = std::make_unique<COggThread[]>(static_cast<size_t>(threadCount));
}

void COggAudio::ShutdownThreads() {
    for (int32_t i = 0; i < m_threadCount; ++i)
        m_threads[static_cast<size_t>(i)].Shutdown();
    // Each thread has been shut down before the array that owns it goes. With the count at 0,
    // StartedThreadFor answers null and later requests do nothing.
    m_threads.reset();
    m_threadCount = 0;
    ShutdownSyncGroups();
}

COggThread* COggAudio::StartedThreadFor(int32_t sourceIndex) {
    if (m_threadCount == 0) return nullptr;
    // With 4 threads, source 9 belongs to thread 1, and the callers work out its channel as 9 / 4
    // = 2. The thread gets its first source, the distance between its sources and its number of
    // channels.
    const int32_t first = sourceIndex % m_threadCount;
    COggThread& thread = m_threads[static_cast<size_t>(first)];
    if (thread.IsRunning()) return &thread;
    return thread.Start(first, m_threadCount, m_channelTotal / m_threadCount, !m_passesByCaller) ? &thread
                                                                                                 : nullptr;
}

int32_t COggAudio::PlaySound(const OggPlayRequest& request) {
    CSound& sound = *request.sound;
    if (sound.streamedFromFile && sound.resolvedPath.empty()) {
        DebugConsole().Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                              sound.fileName.c_str());
        return -1;
    }
    // A sync group takes the sound whatever source index the request carries, and works even when
    // no stream threads were created.
    if (request.syncGroup != -1) {
        COggSyncThread* group = SyncGroup(request.syncGroup);
        return group != nullptr ? group->AddSound(&sound, request.loop, request.seconds, request.listenerMask)
                                : 0;
    }
    if (m_threadCount == 0) return -1;
    const int32_t channel = request.sourceIndex / m_threadCount;
    // If the thread cannot start, the sound is dropped but the channel number is still returned,
    // so the result does not prove that playback began.
    if (COggThread* thread = StartedThreadFor(request.sourceIndex))
        thread->Play(channel, &sound, request.loop, request.seconds, request.listenerMask);
    return channel;
}

void COggAudio::PauseStream(int32_t sourceIndex) {
    const ALint state = SourceState(sourceIndex);
    if (state == AL_PLAYING) {
        alSourcePause(Audio_Voices().sources[static_cast<size_t>(sourceIndex)]);
    } else if (state != AL_PAUSED) {
        // Not started yet: the start itself is marked to begin paused.
        if (COggThread* thread = StartedThreadFor(sourceIndex))
            thread->SetStartPaused(sourceIndex / m_threadCount, true);
    }
}

void COggAudio::ResumeStream(int32_t sourceIndex) {
    const ALint state = SourceState(sourceIndex);
    if (state == AL_PAUSED) {
        alSourcePlay(Audio_Voices().sources[static_cast<size_t>(sourceIndex)]);
    } else if (state != AL_PLAYING) {
        // Takes back a pause that was asked for before the source began to play, so the coming
        // start is audible at once.
        if (COggThread* thread = StartedThreadFor(sourceIndex))
            thread->SetStartPaused(sourceIndex / m_threadCount, false);
    }
}

void COggAudio::SeekStream(int32_t sourceIndex, float seconds) {
    // Without threads this is null, so the division by m_threadCount below is never by 0.
    if (COggThread* thread = StartedThreadFor(sourceIndex))
        thread->Seek(sourceIndex / m_threadCount, seconds);
}

void COggAudio::StopStream(int32_t sourceIndex) {
    if (COggThread* thread = StartedThreadFor(sourceIndex)) thread->Stop(sourceIndex / m_threadCount);
}

SOggChannel* COggAudio::FindChannel(int32_t sourceIndex, int32_t syncGroup) {
    if (syncGroup != -1) {
        COggSyncThread* group = SyncGroup(syncGroup);
        for (int32_t i = 0; group != nullptr && i < group->ChannelCount(); ++i)
            if (group->Channel(i).sourceIndex == sourceIndex) return &group->Channel(i);
        return nullptr;
    }
    // Unlike the play and seek calls, a lookup does not start a thread; a thread that is not
    // running simply has no channel to give.
    if (m_threadCount == 0 || sourceIndex < 0) return nullptr;
    COggThread& thread = m_threads[static_cast<size_t>(sourceIndex % m_threadCount)];
    const int32_t channel = sourceIndex / m_threadCount;
    return thread.IsRunning() && channel < thread.ChannelCount() ? &thread.Channel(channel) : nullptr;
}

void COggAudio::FreeEndedVoices(COggThread& thread) {
    VoiceTable& table = Audio_Voices();
    for (int32_t i = 0; i < thread.ChannelCount(); ++i) {
        SOggChannel& channel = thread.Channel(i);
        // Source indexes rise from channel to channel, so once one is past the voice table the
        // rest are too.
        if (channel.sourceIndex >= static_cast<int32_t>(table.voices.size())) return;
        CSoundVoice& voice = *table.voices[static_cast<size_t>(channel.sourceIndex)];
        const CSound* sound = voice.active ? Audio_GetSound(voice.soundId) : nullptr;
        // A voice is freed only if it is active, its sound still exists and is streamed, and its
        // channel has no work left. Voices playing other sounds on these sources are left alone.
        if (sound != nullptr && sound->IsStreamed() && !thread.IsBusy(channel)) Audio_FreeVoice(voice);
    }
}

bool COggAudio::StreamStillPlays(const CSound& stream) {
    // A sync group decodes its members again at every start: a stream it holds stays.
    for (const std::unique_ptr<COggSyncThread>& group : m_syncGroups)
        if (group != nullptr && group->HoldsSound(stream)) return true;
    for (int32_t t = 0; t < m_threadCount; ++t) {
        COggThread& thread = m_threads[static_cast<size_t>(t)];
        if (!thread.IsRunning()) continue;
        // Holding the thread's lock over the whole scan keeps its channels from changing between
        // the two tests below. Both are needed, as a channel that is no longer busy does not keep
        // the stream alive.
        const std::lock_guard hold(thread.Lock());
        for (int32_t i = 0; i < thread.ChannelCount(); ++i)
            if (thread.Channel(i).sound == &stream && thread.Channel(i).busy) return true;
    }
    return false;
}

void COggAudio::Update() {
    for (int32_t t = 0; t < m_threadCount; ++t) {
        COggThread& thread = m_threads[static_cast<size_t>(t)];
        if (!thread.IsRunning()) continue;
        thread.FlushErrors();
        FreeEndedVoices(thread);
    }
    // Runs after every thread has had its ended voices freed. The callback is asked about each
    // destroyed stream, and answering true keeps that stream for a later frame.
    Audio_FreeDestroyedStreams([](const CSound& stream) { return OggAudio().StreamStillPlays(stream); });
    DeleteFailedSyncGroups();
}

} // namespace vornak
