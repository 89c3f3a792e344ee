#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/platform_result.h"

/// The platform audio contract: one output device that asks the engine for mixed frames on its
/// own schedule, and capture devices that hand recorded samples to the engine. The engine owns the
/// mixing, the scheduling of silent output and the capture ring; a backend only moves frames.
/// Backends: sdl2/ (SDL's audio devices), null/ (no hardware: output cannot open, no capture
/// devices) and offline/ (pumped by hand, for tests that read exact mixed samples).
namespace vornak {

/// The layout of the frames an output device takes.
struct AudioOutputFormat {
    int32_t frequency = 0;
    int32_t channels = 0;
    int32_t bitsPerSample = 0;
    bool isFloat = false;
};

/// Writes `frames` interleaved frames in the device's format. Called on the device's own thread
/// (or inside OfflineAudioOutput::Pump), never while the backend holds a lock the engine waits for.
class AudioRenderer {
  public:
    virtual ~AudioRenderer() = default;
    virtual void Render(void* destination, int32_t frames) = 0;
};

/// Receives recorded samples: signed 16-bit mono at the rate the capture was opened with. Called
/// on the backend's thread (or inside OfflineAudioCapture::Feed).
class AudioCaptureSink {
  public:
    virtual ~AudioCaptureSink() = default;
    virtual void Captured(const int16_t* samples, int32_t count) = 0;
};

class PlatformAudioOutput {
  public:
    virtual ~PlatformAudioOutput() = default;

    /// Opens the default output asking for 48000 Hz float stereo; answers the format obtained.
    /// `renderer` must outlive the open device.
    virtual PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer& renderer) = 0;
    /// Prepares the opened device to play from the start.
    virtual PlatformStatus ResetPlayback() = 0;
    /// Lets the device call the renderer.
    virtual PlatformStatus StartPlayback() = 0;
    /// Stops calling the renderer; waits for a call in progress.
    virtual void StopPlayback() = 0;
    /// Releases the device; nothing is called back afterwards. Safe when not open.
    virtual void ClosePlayback() = 0;
    /// True when the device calls the renderer on a thread of its own; false when the caller pumps.
    virtual bool CallsBackByItself() const = 0;
    /// True once the backend knows the device is gone and will not call back again.
    virtual bool PlaybackLost() = 0;
};

class PlatformAudioCapture {
  public:
    virtual ~PlatformAudioCapture() = default;

    /// The names of the capture devices present now, in the system's order.
    virtual std::vector<std::string> DeviceNames() = 0;
    /// Opens the device of that exact name at `frequency` Hz, 16-bit mono (the backend converts
    /// what the hardware gives). `sink` must outlive the open device.
    virtual PlatformStatus OpenCapture(const std::string& name, int32_t frequency,
                                       AudioCaptureSink& sink) = 0;
    virtual PlatformStatus StartCapture() = 0;
    /// Stops delivering samples; waits for a delivery in progress.
    virtual void StopCapture() = 0;
    /// Safe when not open.
    virtual void CloseCapture() = 0;
};

enum class AudioBackend : uint8_t { Sdl2, Null, Offline };

std::unique_ptr<PlatformAudioOutput> PlatformAudioOutput_Make(AudioBackend backend);
std::unique_ptr<PlatformAudioCapture> PlatformAudioCapture_Make(AudioBackend backend);

} // namespace vornak
