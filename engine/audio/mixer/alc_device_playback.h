#pragma once

#include <atomic>
#include <memory>

#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu_schedule.h"
#include "engine/core/threads/thread.h"
#include "platform/audio/audio.h"

namespace vornak {

/// The output format the mixer writes for what a platform device takes.
ALenum WZOpenAL_FormatFromOutput(const AudioOutputFormat& format);

/// Output through a platform audio device, which calls back for exactly the frames it wants; each
/// call mixes and advances that many frames. A device that calls back by itself is watched: once
/// the platform reports it gone, or it has not called for two seconds, the watch thread takes
/// over and mixes at the silent device's pace, so sounds still end and streams still refill.
///
/// Differs from the script: while the watch thread mixes, the platform device is opened again once
/// a second; once one opens with the same format, its callbacks mix again (there output stopped
/// for the rest of the run).
class ALCdevice_playback final : public ALCdevice_struct, private AudioRenderer {
  public:
    explicit ALCdevice_playback(std::unique_ptr<PlatformAudioOutput> output);
    ~ALCdevice_playback() override;

    /// Failures record AL_INVALID_VALUE.
    void OpenPlayback(const char* name) override;
    void ClosePlayback() override;
    void ResetPlayback() override;
    void StartPlayback() override;
    void StopPlayback() override;

    /// True while the watch thread has taken over from a lost device.
    bool Lost() const { return m_lost.load(); }
    /// The format the platform device was opened in (before the first open: none).
    const AudioOutputFormat& Obtained() const { return m_obtained; }

  private:
    void Render(void* destination, int32_t frames) override;
    static int32_t WatchProc(Thread& thread);
    /// The silent schedule's mixing, with an attempt to reopen the device every second; returns
    /// when one succeeded or the watch is stopped.
    void MixUntilReopened(const Thread& thread);
    /// Closes the lost device and opens it again; true when it plays in the same format.
    bool Reopen();

    std::unique_ptr<PlatformAudioOutput> m_output;
    AudioOutputFormat m_obtained;
    std::atomic<int64_t> m_lastCallback{0};
    std::atomic<bool> m_lost{false};
    ALuSchedule m_schedule{*this};
    Thread m_watch;
};

} // namespace vornak
