#include "engine/app/frame/screenshot.h"

#include <vector>

#include "engine/core/report/console.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/screen_read.h"
#include "engine/io/files/atomic_write.h"

namespace vornak {

bool Screenshot_WriteBackBuffer(const std::string& path) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) {
        ReleaseConsole().Output("Screenshot %s not written: no graphics device\n", path.c_str());
        return false;
    }
    const int width = device->BackBufferWidth(), height = device->BackBufferHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!GR_ReadBackBuffer(0, 0, width, height, pixels)) {
        ReleaseConsole().Output("Screenshot %s not written: the back buffer cannot be read\n", path.c_str());
        return false;
    }
    // The window shows the colours only: what the draws left in the alpha channel (partly clear
    // where translucent shapes were blended over) is not part of the picture the player sees.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 255;
    std::vector<uint8_t> encoded;
    const bool encodedOk =
        Png_EncodePixels(pixels, static_cast<uint32_t>(width), static_cast<uint32_t>(height), encoded)
            .empty();
    if (encodedOk && AtomicWrite_File(path, encoded.data(), encoded.size())) return true;
    ReleaseConsole().Output("Screenshot %s not written\n", path.c_str());
    return false;
}

} // namespace vornak
