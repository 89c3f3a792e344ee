#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/mixer/al_enums.h"

namespace vornak {

struct ALSource;

/// The base of every audio device: the operations the layer calls on a device (each empty here)
/// and the fields the mixer reads. Failing operations report through the layer's error code.
class ALCdevice_struct {
  public:
    ALCdevice_struct() = default;
    virtual ~ALCdevice_struct() = default;
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

    virtual void OpenPlayback(const char* name) { (void)name; }
    virtual void ClosePlayback() {}
    virtual void ResetPlayback() {}
    virtual void StartPlayback() {}
    /// Must come before destruction whenever playback was started.
    virtual void StopPlayback() {}
    virtual void OpenCapture(int32_t frequency, int32_t ringSamples) { (void)frequency, (void)ringSamples; }
    virtual void CloseCapture() {}
    virtual void StartCapture() {}
    virtual void StopCapture() {}
    virtual void CaptureSamples(void* destination, int32_t samples) { (void)destination, (void)samples; }
    virtual int32_t AvailableSamples() { return 0; }

    ALenum outputFormat = AL_FORMAT_STEREO16;
    int32_t outputFrequency = 48000;
    int32_t updateSize = 1600;
    uint32_t listenerMask = 1;
    int32_t channelCount = 2;
    std::array<int32_t, 9> speakerOrder{};
    /// Per pan index 0..511, the gain of each channel number 0..8.
    std::array<std::array<float, 9>, 512> panningTable{};

    /// The mixer's working areas, reused across updates and only grown; touched by the thread
    /// that mixes this device.
    std::vector<float> mixBuffer;
    std::vector<float> sourceBuffer;
    std::vector<ALSource*> mixedSources;
};

} // namespace vornak
