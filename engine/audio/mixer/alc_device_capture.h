#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/ring_buffer.h"
#include "platform/audio/audio.h"

namespace vornak {

/// Recording from a platform capture device: the platform delivers 16-bit mono samples at the
/// opened rate on its own thread; they go into the ring as they are while recording, as silence
/// otherwise, and what does not fit is dropped.
class ALCdevice_capture final : public ALCdevice_struct, private AudioCaptureSink {
  public:
    ALCdevice_capture(std::unique_ptr<PlatformAudioCapture> capture, std::string name);
    ~ALCdevice_capture() override;

    /// Opens and starts the platform device with a ring of `ringSamples` samples.
    void OpenCapture(int32_t frequency, int32_t ringSamples) override;
    void CloseCapture() override;
    void StartCapture() override { m_recording.store(true); }
    void StopCapture() override { m_recording.store(false); }
    void CaptureSamples(void* destination, int32_t samples) override;
    int32_t AvailableSamples() override;

    bool IsOpen() const { return m_ring.has_value(); }

  private:
    void Captured(const int16_t* samples, int32_t count) override;

    std::unique_ptr<PlatformAudioCapture> m_capture;
    std::string m_name;
    std::atomic<bool> m_recording{false};
    std::optional<RingBuffer> m_ring;
};

} // namespace vornak
