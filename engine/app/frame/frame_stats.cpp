#include "engine/app/frame/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "engine/core/report/console.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/surfaces/app_surface.h"

namespace vornak {
namespace {

constexpr int64_t kLineMicroseconds = 1000000; // one line a second

/// Resident memory in megabytes of 10^6 bytes, from /proc/self/statm; 0 where it cannot be read.
int64_t ResidentMegabytes() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    long long size = 0, resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    return resident * ::sysconf(_SC_PAGESIZE) / 1000000;
}

} // namespace

void FrameStats::Restart(const gpu::GpuDevice* device, int64_t now) {
    m_device = device;
    m_start = device->Counters();
    m_windowStart = now;
    m_screenPixels = 0;
    m_work.clear();
}

void FrameStats::Record(int64_t workMicroseconds, int64_t workStart) {
    if (!m_enabled) return;
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    if (device != m_device) {
        // A new device counts from zero, and coverage is counted from its next frame on.
        device->CountCoverage(true);
        Restart(device, workStart);
        return;
    }
    m_work.push_back(workMicroseconds);
    const gpu::PixelRect screen = FrameStats_Screen(*device);
    m_screenPixels += int64_t{screen.width} * screen.height;
    // On the engine's clock alone, which an unpaced run moves by a frame's time each frame: a frame
    // of long work (a level's load under a sanitizer) must not push the next line's start seconds
    // ahead of that clock and so fold hundreds of frames into one line.
    if (workStart - m_windowStart >= kLineMicroseconds) {
        Write();
        Restart(device, workStart);
    }
}

void FrameStats::Finish() {
    if (m_enabled && m_device != nullptr && m_device == GR_Device()) Write();
    m_device = nullptr; // a restarted pass makes its own device
}

void FrameStats::Write() {
    if (m_work.empty()) return;
    const gpu::DeviceCounters d = m_device->Counters() - m_start;
    const auto frames = static_cast<double>(m_work.size());
    const auto middle = m_work.begin() + static_cast<std::ptrdiff_t>(m_work.size() / 2);
    std::nth_element(m_work.begin(), middle, m_work.end());
    const double filled = static_cast<double>(d.pixels_cleared + d.pixels_covered);
    ReleaseConsole().Output(
        "frame-stats: frames %zu fill %.2f clears %.2f switches %.2f draws %.2f surfaces-made %.2f "
        "surfaces-freed %.2f work-ms %.2f rss-MB %lld\n",
        m_work.size(), filled / static_cast<double>(m_screenPixels), static_cast<double>(d.clears) / frames,
        static_cast<double>(d.target_switches) / frames, static_cast<double>(d.draws) / frames,
        static_cast<double>(d.surfaces_made) / frames, static_cast<double>(d.surfaces_freed) / frames,
        static_cast<double>(*middle) / 1000.0, static_cast<long long>(ResidentMegabytes()));
}

gpu::PixelRect FrameStats_Screen(const gpu::GpuDevice& device) {
    if (AppSurface_Width() > 0 && AppSurface_Height() > 0)
        return {0, 0, AppSurface_Width(), AppSurface_Height()};
    return {0, 0, device.BackBufferWidth(), device.BackBufferHeight()};
}

FrameStats& Runner_FrameStats() {
    static FrameStats stats;
    return stats;
}

} // namespace vornak
