#pragma once

#include <cstdint>

namespace vornak {

namespace gpu {
class GpuDevice;
}

/// Frames two seconds apart at the usual 60 a second: the shaders a level's first frames draw
/// with are built by then.
constexpr int kCompilerQuietFrames = 120;

/// Counts the frames in a row in which a device made no surface (a level's load makes its
/// surfaces, its play none).
class QuietFrames {
  public:
    /// Takes a frame's reading of `device`'s surfaces made so far; answers true on the frame that
    /// completes kCompilerQuietFrames quiet ones, once until a surface is made or the device changes.
    bool Count(const void* device, int64_t surfaces_made);

  private:
    const void* m_device = nullptr;
    int64_t m_surfaces_made = 0;
    int m_frames = 0;
};

/// Has the device hand back its shader compiler's memory once a level plays, and again after
/// each later load. Main thread, once a frame.
void CompilerMemory_ReleaseOncePlaying(gpu::GpuDevice& device);

} // namespace vornak
