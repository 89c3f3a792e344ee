#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu.h"

/// --frame-stats: once a second and when the run ends, one line on the release console of the
/// frames since the last line, per-frame means of the device's counters, so scripts can read it:
/// "frame-stats: frames <n> fill <r> clears <n> switches <n> draws <n> surfaces-made <n>
/// surfaces-freed <n> work-ms <m> rss-MB <n>". fill: pixels cleared and covered by draws over the
/// screen's pixels (FrameStats_Screen); work-ms: the median frame work (what fps_real is computed from);
/// rss-MB: the resident memory in megabytes of 10^6 bytes (MB, not MiB). Main thread only.
namespace vornak {

class FrameStats {
  public:
    /// Turns the figures on (they are off unless --frame-stats was given).
    void Enable(bool on) { m_enabled = on; }

    /// After each frame: its work in microseconds, begun at `workStart` (Timing_Time). The frame
    /// that first sees a device starts the count; the frame that begins a second or more after the
    /// count began writes the line, and the next count begins at its start.
    void Record(int64_t workMicroseconds, int64_t workStart);
    /// At the end of a pass: the line of the frames not yet written, if any.
    void Finish();

  private:
    void Restart(const gpu::GpuDevice* device, int64_t now);
    void Write();

    bool m_enabled = false;
    const gpu::GpuDevice* m_device = nullptr;
    gpu::DeviceCounters m_start;
    int64_t m_windowStart = 0;
    int64_t m_screenPixels = 0; ///< summed over the frames counted
    std::vector<int64_t> m_work;
};

/// The frame the game composes, the screen of the fill ratio: its application surface (which the
/// back buffer shows scaled, boxed to keep its aspect), or the back buffer while there is none.
gpu::PixelRect FrameStats_Screen(const gpu::GpuDevice& device);

/// The figures of the running program.
FrameStats& Runner_FrameStats();

} // namespace vornak
