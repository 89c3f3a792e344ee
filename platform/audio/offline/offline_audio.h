#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace vornak {

/// An output device with no thread and no hardware: each Pump asks the renderer for frames
/// synchronously and keeps them for the caller, so tests read exactly what was mixed.
class OfflineAudioOutput final : public PlatformAudioOutput {
  public:
    explicit OfflineAudioOutput(AudioOutputFormat format = {48000, 2, 32, true}) : m_format(format) {}

    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer& renderer) override;
    PlatformStatus ResetPlayback() override;
    PlatformStatus StartPlayback() override;
    void StopPlayback() override { m_started = false; }
    void ClosePlayback() override;
    bool CallsBackByItself() const override { return false; }
    bool PlaybackLost() override { return false; }

    /// Renders `frames` frames when playback is started (else leaves the block silent) and answers
    /// the block, valid until the next Pump.
    const std::vector<uint8_t>& Pump(int32_t frames);
    bool Started() const { return m_started; }

  private:
    AudioOutputFormat m_format;
    AudioRenderer* m_renderer = nullptr;
    bool m_started = false;
    std::vector<uint8_t> m_block;
};

/// Capture devices named by the test; Feed hands the test's samples to the open device's sink.
class OfflineAudioCapture final : public PlatformAudioCapture {
  public:
    explicit OfflineAudioCapture(std::vector<std::string> names = {}) : m_names(std::move(names)) {}

    std::vector<std::string> DeviceNames() override { return m_names; }
    PlatformStatus OpenCapture(const std::string& name, int32_t frequency, AudioCaptureSink& sink) override;
    PlatformStatus StartCapture() override;
    void StopCapture() override { m_started = false; }
    void CloseCapture() override;

    /// Delivers the samples when a device is open and started; answers whether it did.
    bool Feed(const std::vector<int16_t>& samples);
    int32_t Frequency() const { return m_frequency; }

  private:
    std::vector<std::string> m_names;
    AudioCaptureSink* m_sink = nullptr;
    int32_t m_frequency = 0;
    bool m_started = false;
};

} // namespace vornak
