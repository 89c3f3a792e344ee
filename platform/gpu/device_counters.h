#pragma once

#include <cstdint>

namespace vornak::gpu {

/// Running totals of what the device has done since it was made, for the frame figures
/// (`--frame-stats`) and the frame benchmarks: readers take differences between two readings.
/// Clears and target switches count those that reached the backend, after the device's elision. Plain adds on
/// calls that run anyway; pixels covered by draws only while coverage counting is on, since it looks at every
/// vertex.
struct DeviceCounters {
    int64_t draws = 0;
    int64_t vertices = 0;
    int64_t clears = 0;
    int64_t target_switches = 0;
    int64_t surfaces_made = 0; ///< render targets created
    int64_t surfaces_freed = 0;
    int64_t pixels_cleared = 0;
    /// The draws' triangles' areas on their target, clipped to the viewport and scissor (an
    /// estimate for triangles the clip cuts, exact for rectangles); lines count their length,
    /// points one pixel.
    int64_t pixels_covered = 0;
    /// Texels of colour storage the OpenGL backend has made. A render target made without pixels
    /// gets its storage only once something is stored in it.
    int64_t texels_stored = 0;

    friend DeviceCounters operator-(const DeviceCounters& a, const DeviceCounters& b) {
        return {a.draws - b.draws,
                a.vertices - b.vertices,
                a.clears - b.clears,
                a.target_switches - b.target_switches,
                a.surfaces_made - b.surfaces_made,
                a.surfaces_freed - b.surfaces_freed,
                a.pixels_cleared - b.pixels_cleared,
                a.pixels_covered - b.pixels_covered,
                a.texels_stored - b.texels_stored};
    }
};

} // namespace vornak::gpu
