#include "engine/gfx/device/graphics_device.h"

namespace vornak {

namespace {
// A plain owning pointer, not a static unique_ptr: tables of static lifetime (fonts, textures)
// free their textures through the device while the process exits, which must not find it gone.
// An explicit GR_SetDevice(nullptr) (the display's shutdown) still destroys it.
gpu::GpuDevice* g_device = nullptr;
} // namespace

gpu::GpuDevice* GR_Device() {
    return g_device;
}

void GR_SetDevice(std::unique_ptr<gpu::GpuDevice> device) {
    gpu::GpuDevice* previous = g_device;
    g_device = device.release();
    delete previous;
}

} // namespace vornak
