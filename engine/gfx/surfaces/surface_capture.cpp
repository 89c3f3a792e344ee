#include "engine/gfx/surfaces/surface_capture.h"

#include <cstring>
#include <vector>

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/images/gif_writer.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/io/buffers/buffer_graphics.h"

namespace vornak {
namespace {

bool SurfaceSize(int32_t surface, int32_t* width, int32_t* height) {
    if (!Surface_Exists(surface)) return false;
    *width = Surface_GetWidth(surface);
    *height = Surface_GetHeight(surface);
    return true;
}

/// The whole surface's pixels: 32-bit values with red in the low byte, so in memory red, green,
/// blue, alpha. Empty when they cannot be read.
std::vector<uint32_t> WholeSurface(int32_t surface) {
    return Surface_ReadPixels(surface, 0, 0, Surface_GetWidth(surface), Surface_GetHeight(surface));
}

void ReadSurface(int32_t surface, uint8_t* out) {
    const std::vector<uint32_t> pixels = WholeSurface(surface);
    if (pixels.empty()) return;
    std::memcpy(out, pixels.data(), pixels.size() * sizeof(uint32_t));
}

void WriteSurface(int32_t surface, const uint8_t* pixels) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    // Draws queued for the surface land before its pixels are replaced.
    VertexBatch_Flush();
    const gpu::TextureHandle texture = Texture_DeviceHandle(Surface_GetTexture(surface));
    (void)device->UpdateTexture(texture, {0, 0, Surface_GetWidth(surface), Surface_GetHeight(surface)},
                                pixels);
}

class SurfaceFrames final : public GifSurfaceSource {
  public:
    bool Surface_Exists(int32_t surface) override { return vornak::Surface_Exists(surface); }
    int32_t Surface_GetWidth(int32_t surface) override { return vornak::Surface_GetWidth(surface); }
    int32_t Surface_GetHeight(int32_t surface) override { return vornak::Surface_GetHeight(surface); }
    bool Surface_ReadPixels(int32_t surface, std::vector<uint8_t>* rgba) override {
        const std::vector<uint32_t> pixels = WholeSurface(surface);
        if (pixels.empty()) return false;
        rgba->resize(pixels.size() * sizeof(uint32_t));
        std::memcpy(rgba->data(), pixels.data(), rgba->size());
        return true;
    }
};

} // namespace

void SurfaceCapture_Install() {
    static SurfaceFrames frames;
    // Vertex buffers installed their access at registration; it is kept.
    BufferGraphicsAccess access = BufferGraphics_Set({});
    access.surfaceSize = SurfaceSize;
    access.readSurface = ReadSurface;
    access.writeSurface = WriteSurface;
    (void)BufferGraphics_Set(access);
    (void)Gif_SetSurfaceSource(&frames);
}

} // namespace vornak
