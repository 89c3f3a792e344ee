#pragma once

#include "platform/audio/audio.h"

namespace vornak {

/// A machine without audio hardware: the output cannot be opened (the engine then mixes on its
/// own silent schedule) and there are no capture devices.
class NullAudioOutput final : public PlatformAudioOutput {
  public:
    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer&) override {
        return PlatformStatus::Failure("No audio output device");
    }
    PlatformStatus ResetPlayback() override { return PlatformStatus::Failure("No audio output device"); }
    PlatformStatus StartPlayback() override { return PlatformStatus::Failure("No audio output device"); }
    void StopPlayback() override {}
    void ClosePlayback() override {}
    bool CallsBackByItself() const override { return false; }
    bool PlaybackLost() override { return true; }
};

class NullAudioCapture final : public PlatformAudioCapture {
  public:
    std::vector<std::string> DeviceNames() override { return {}; }
    PlatformStatus OpenCapture(const std::string&, int32_t, AudioCaptureSink&) override {
        return PlatformStatus::Failure("No audio capture device");
    }
    PlatformStatus StartCapture() override { return PlatformStatus::Failure("No audio capture device"); }
    void StopCapture() override {}
    void CloseCapture() override {}
};

} // namespace vornak
