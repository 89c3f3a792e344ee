#pragma once

#include <cstdint>

#include "platform/audio/audio.h"
#include "platform/audio/sdl2/sdl2_audio_subsystem.h"

namespace vornak {

/// SDL capture devices, opened at the engine's rate in signed 16-bit mono; SDL converts from what
/// the hardware records and calls the sink on its own thread.
class Sdl2AudioCapture final : public PlatformAudioCapture {
  public:
    ~Sdl2AudioCapture() override { CloseCapture(); }

    std::vector<std::string> DeviceNames() override;
    PlatformStatus OpenCapture(const std::string& name, int32_t frequency, AudioCaptureSink& sink) override;
    PlatformStatus StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;

  private:
    static void Callback(void* self, uint8_t* stream, int length);

    Sdl2AudioSubsystem m_subsystem;
    AudioCaptureSink* m_sink = nullptr;
    uint32_t m_device = 0;
};

} // namespace vornak
