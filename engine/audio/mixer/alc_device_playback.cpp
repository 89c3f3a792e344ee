/*
 * Connects a platform output to the mixer and keeps sounds moving when that output goes away.
 * Normally the platform's callbacks enter Render, which mixes and then advances the sources. For
 * outputs that call back by themselves, a watch thread looks for loss, then drives the schedule
 * and tries to reopen. `m_lost` decides which side mixes, so the sources are not advanced twice,
 * and `m_lastCallback` is the sign of life the watch checks.
 */
#include "engine/audio/mixer/alc_device_playback.h"

#include <cstring>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alu.h"
#include "engine/core/timing/timing.h"

namespace vornak {

namespace {

// These three are in microseconds: two seconds without a callback, a check every 10 ms and a
// reopen attempt every second.
constexpr int64_t kSilenceBeforeLoss = 2000000;
constexpr int64_t kWatchInterval = 10000;
constexpr int64_t kReopenInterval = 1000000;

ALenum FormatByChannels(int32_t channels, ALenum stereo, ALenum quad, ALenum surround51, ALenum surround61,
                        ALenum surround71, ALenum mono) {
    switch (channels) {
    case 2:
        return stereo;
    case 4:
        return quad;
    case 6:
        return surround51;
    case 7:
        return surround61;
    case 8:
        return surround71;
    // Channel counts without a case of their own, 1 among them, take the mono format.
    default:
        return mono;
    }
}

} // namespace

// Float output is tested first, so its bit depth does not matter. A depth other than 16 or 8 falls
// back to stereo float, whatever the channel count.
ALenum WZOpenAL_FormatFromOutput(const AudioOutputFormat& format) {
    if (format.isFloat)
        return FormatByChannels(format.channels, AL_FORMAT_STEREO_FLOAT32, AL_FORMAT_QUAD32,
                                AL_FORMAT_51CHN32, AL_FORMAT_61CHN32, AL_FORMAT_71CHN32,
                                AL_FORMAT_MONO_FLOAT32);
    if (format.bitsPerSample == 16)
        return FormatByChannels(format.channels, AL_FORMAT_STEREO16, AL_FORMAT_QUAD16, AL_FORMAT_51CHN16,
                                AL_FORMAT_61CHN16, AL_FORMAT_71CHN16, AL_FORMAT_MONO16);
    if (format.bitsPerSample == 8)
        return FormatByChannels(format.channels, AL_FORMAT_STEREO8, AL_FORMAT_QUAD8, AL_FORMAT_51CHN8,
                                AL_FORMAT_61CHN8, AL_FORMAT_71CHN8, AL_FORMAT_MONO8);
    return AL_FORMAT_STEREO_FLOAT32;
}

ALCdevice_playback::ALCdevice_playback(std::unique_ptr<PlatformAudioOutput> output)
    : m_output(std::move(output)) {}

// Callbacks and the watch thread both use this object, so they are stopped before its members go
// away.
ALCdevice_playback::~ALCdevice_playback() {
    StopPlayback();
    ClosePlayback();
}

void ALCdevice_playback::OpenPlayback(const char*) {
    PlatformResult<AudioOutputFormat> opened = m_output->OpenPlayback(*this);
    // On failure the format fields keep the values they had.
    if (!opened) return WZOpenAL_SetError(AL_INVALID_VALUE);
    m_obtained = opened.Value();
    outputFrequency = m_obtained.frequency;
    outputFormat = WZOpenAL_FormatFromOutput(m_obtained);
    channelCount = m_obtained.channels;
}

void ALCdevice_playback::ClosePlayback() {
    m_output->ClosePlayback();
}

void ALCdevice_playback::ResetPlayback() {
    if (!m_output->ResetPlayback()) WZOpenAL_SetError(AL_INVALID_VALUE);
}

void ALCdevice_playback::StartPlayback() {
    // Stamped before the start so the watch measures from now; the initial 0 could look like a
    // long silence.
    m_lastCallback.store(Timing_Time());
    if (!m_output->StartPlayback()) return WZOpenAL_SetError(AL_INVALID_VALUE);
    // An output that does not call back by itself would look silent to the watch, so none is
    // started for it.
    if (m_output->CallsBackByItself())
        m_watch.Start(&ALCdevice_playback::WatchProc, this, "ALCdevice_playback watch",
                      Thread::kPriorityNormal);
}

void ALCdevice_playback::StopPlayback() {
    // The watch goes first because it may be in Reopen, which could start the output again after
    // it was stopped here.
    m_watch.RequestStop();
    m_watch.Join();
    m_output->StopPlayback();
}

void ALCdevice_playback::Render(void* destination, int32_t frames) {
    m_lastCallback.store(Timing_Time());
    // The watch thread is advancing the sources now, so a late callback only gets zeroed frames.
    // The size is frames times bytes per sample times channels: 512 frames of 16-bit stereo are
    // 2048 bytes.
    if (m_lost.load()) {
        std::memset(destination, 0,
                    static_cast<size_t>(frames) * WZOpenAL_BytesFromFormat(outputFormat) *
                        WZOpenAL_ChannelsFromFormat(outputFormat));
        return;
    }
    // Mixing reads the positions that advancing then moves, so the order matters and both take the
    // same frame count.
    ALu_Mix(*this, destination, frames);
    ALu_Advance(*this, frames);
}

int32_t ALCdevice_playback::WatchProc(Thread& thread) {
    auto* device = static_cast<ALCdevice_playback*>(thread.UserData());
    while (!thread.StopRequested()) {
        const bool silent = Timing_Time() - device->m_lastCallback.load() > kSilenceBeforeLoss;
        if (silent || device->m_output->PlaybackLost()) {
            // Set before the schedule runs, so that callbacks stop mixing first.
            device->m_lost.store(true);
            device->MixUntilReopened(thread);
            // Back here the device was either reopened, with a fresh callback time, or the watch
            // was asked to stop, which the loop condition sees.
            continue;
        }
        Timing_Sleep(kWatchInterval);
    }
    return 0;
}

void ALCdevice_playback::MixUntilReopened(const Thread& thread) {
    // The schedule starts from the present moment.
    m_schedule.Start(Timing_Time());
    int64_t nextAttempt = Timing_Time() + kReopenInterval;
    while (!thread.StopRequested()) {
        if (Timing_Time() >= nextAttempt) {
            if (Reopen()) return;
            // Counted from the end of the failed attempt, so a slow one is still followed by a
            // full second of mixing.
            nextAttempt = Timing_Time() + kReopenInterval;
        }
        // With nothing due, the thread sleeps 1 ms instead of spinning.
        if (m_schedule.RunDue(Timing_Time()) == 0) Timing_Sleep(1000);
    }
}

bool ALCdevice_playback::Reopen() {
    m_output->StopPlayback();
    m_output->ClosePlayback();
    PlatformResult<AudioOutputFormat> opened = m_output->OpenPlayback(*this);
    if (!opened) return false;
    // The mixer was set up for the first device's rate and layout; another one waits its turn.
    const bool same = opened.Value().frequency == outputFrequency &&
                      WZOpenAL_FormatFromOutput(opened.Value()) == outputFormat;
    // A device that opens at 44100 when the mixer was set up for 48000 is closed again and retried
    // later.
    if (same) {
        // The schedule stops mixing here, before the device's callbacks start doing it.
        m_lastCallback.store(Timing_Time());
        // Cleared before the start because callbacks may arrive from then on and would write zeros
        // while it is set. If the start fails, it is set again and the schedule goes on mixing.
        m_lost.store(false);
        if (m_output->StartPlayback()) return true;
        m_lost.store(true);
    }
    m_output->ClosePlayback();
    return false;
}

} // namespace vornak
