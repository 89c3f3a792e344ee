/*
 * Owns the single graphics device, null until set; replacing it destroys the previous one.
 */
#include "engine/gfx/graphics_device.h"

namespace vornak {

namespace {
std::unique_ptr<gpu::GpuDevice> g_device;
}

gpu::GpuDevice* GR_Device() {
    return g_device.get();
}

void GR_SetDevice(std::unique_ptr<gpu::GpuDevice> device) {
    g_device = std::move(device);
}

} // namespace vornak
