#pragma once

#include <cstdint>

#include "platform/audio/audio.h"
#include "platform/audio/sdl2/sdl2_audio_subsystem.h"

namespace vornak {

/// The default SDL output device. SDL calls the renderer on its own audio thread with exactly the
/// frames it wants; SDL's device lock is only taken here by pause and close, which the engine
/// calls without holding its own audio locks.
class Sdl2AudioOutput final : public PlatformAudioOutput {
  public:
    ~Sdl2AudioOutput() override { ClosePlayback(); }

    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer& renderer) override;
    PlatformStatus ResetPlayback() override;
    PlatformStatus StartPlayback() override;
    void StopPlayback() override;
    void ClosePlayback() override;
    bool CallsBackByItself() const override { return true; }
    bool PlaybackLost() override;

  private:
    static void Callback(void* self, uint8_t* stream, int length);
    PlatformStatus Open(bool allowFormatChange);

    Sdl2AudioSubsystem m_subsystem;
    AudioRenderer* m_renderer = nullptr;
    uint32_t m_device = 0;
    int32_t m_frameBytes = 0;
    AudioOutputFormat m_format;
};

} // namespace vornak
