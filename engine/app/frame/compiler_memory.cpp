/*
 * Releases the shader compiler's memory after a long enough run of frames without new surfaces.
 */
#include "engine/app/frame/compiler_memory.h"

#include "platform/gpu/gpu.h"

namespace vornak {

bool QuietFrames::Count(const void* device, int64_t surfaces_made) {
    if (device != m_device || surfaces_made != m_surfaces_made) {
        m_device = device;
        m_surfaces_made = surfaces_made;
        m_frames = 0;
        return false;
    }
    // The resetting frame counts as 0, so the 120th after it answers true and the 121st false.
    return ++m_frames == kCompilerQuietFrames;
}

void CompilerMemory_ReleaseOncePlaying(gpu::GpuDevice& device) {
    static QuietFrames quiet;
    if (quiet.Count(&device, device.Counters().surfaces_made)) device.ReleaseCompilerMemory();
}

} // namespace vornak
