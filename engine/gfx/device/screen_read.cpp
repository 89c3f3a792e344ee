/*
 * Copies a rectangle of the back buffer into the caller's memory, taking a bound render target off
 * the device for the length of the read.
 */
#include "engine/gfx/device/screen_read.h"

#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/vertex_batch.h"

namespace vornak {

bool GR_ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, std::span<uint8_t> out) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return false;
    // Reading waits for the device to finish everything drawn so far.
    const ProfileScope timed(kProfileSection, kSectionRoundTrip);
    // Runs before the flush because the put-off work may itself add vertices, which must be drawn
    // while the current target is still bound.
    VertexBatch_RunBeforeDraw();
    VertexBatch_Flush();
    const gpu::TextureHandle target = device->RenderTarget();
    const gpu::PixelRect viewport = device->Viewport(), scissor = device->Scissor();
    if (target) (void)device->SetRenderTarget({});
    const bool read = device->ReadPixels({x, y, width, height}, out).Ok();
    if (target) {
        (void)device->SetRenderTarget(target);
        (void)device->SetViewport(viewport);
        (void)device->SetScissor(scissor);
    }
    return read;
}

} // namespace vornak
