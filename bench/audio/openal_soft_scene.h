#pragma once

#include <cstdint>
#include <memory>

namespace vornak {

/// The comparison scene on OpenAL Soft, rendered through its loopback device (ALC_SOFT_loopback)
/// in the caller's thread. Kept apart from the engine's layer, whose names mirror OpenAL's.
class OpenALSoftScene {
  public:
    explicit OpenALSoftScene(int32_t voices);
    ~OpenALSoftScene();
    OpenALSoftScene(const OpenALSoftScene&) = delete;
    OpenALSoftScene& operator=(const OpenALSoftScene&) = delete;

    /// False when the loopback device, the context or one of the sources could not be made.
    bool Ready() const;
    /// Renders the next `frames` frames of 16-bit stereo into `destination`.
    void Render(int16_t* destination, int32_t frames);

  private:
    struct Library;
    std::unique_ptr<Library> library_;
};

} // namespace vornak
