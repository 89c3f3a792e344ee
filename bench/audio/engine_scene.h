#pragma once

#include <cstdint>
#include <vector>

#include "bench/audio/comparison_scene.h"
#include "engine/audio/mixer/al_enums.h"
#include "engine/audio/mixer/alc_device.h"

namespace vornak {

class ALCcontext;

/// The comparison scene on the engine's own mixer: a context over a bare device of the given
/// output format with `voices` sources playing, mixed and advanced by the caller's thread. With a
/// sample rate other than the output's, every source is resampled.
class EngineScene {
  public:
    EngineScene(int32_t voices, ALenum outputFormat, int32_t sampleRate = comparison_scene::kRate);
    ~EngineScene();
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    /// Mixes the next `frames` frames into `destination` and moves every source on.
    void Render(void* destination, int32_t frames);

  private:
    ALCdevice_struct device_;
    ALCcontext* context_ = nullptr;
    std::vector<std::vector<int16_t>> tones_ = comparison_scene::Tones();
};

} // namespace vornak
