/*
 * Keeps one packed colour per target in place of pixels: a clear stores it for the current target,
 * and read-back repeats it over the requested rectangle.
 */
#include "platform/gpu/null/null_device.h"

#include <cstring>

namespace vornak::gpu {

namespace {
// Large enough for any size the engine asks for; the null device allocates no pixels.
constexpr int kNullMaxTextureSize = 16384;
} // namespace

NullDevice::NullDevice() : GpuDevice(GpuBackend::Null, kNullMaxTextureSize) {}

std::unique_ptr<NullDevice> NullDevice::Make(int width, int height) {
    // std::make_unique could not reach the private constructor.
    std::unique_ptr<NullDevice> device(new NullDevice());
    device->InitBackBuffer(width, height);
    return device;
}

PlatformStatus NullDevice::DoResizeBackBuffer(int, int) {
    m_back_buffer_colour = 0;
    return PlatformStatus::Success();
}

PlatformStatus NullDevice::DoCreateTexture(uint32_t slot, const TextureDesc&, const uint8_t*) {
    if (slot >= m_texture_colours.size()) m_texture_colours.resize(slot + 1);
    // A reused slot still holds its destroyed texture's colour, because DoDestroyTexture leaves it
    // there.
    m_texture_colours[slot] = 0;
    return PlatformStatus::Success();
}

void NullDevice::DoSetRenderTarget(TextureHandle target) {
    m_target_slot = target ? static_cast<int>(SlotOf(target)) : -1;
}

void NullDevice::DoClear(const ClearValues& values, const PixelRect&) {
    // A clear of depth or stencil alone (planes 2, 4 or 6) keeps the stored colour.
    if (values.planes & kClearColour) TargetColour() = values.colour;
}

void NullDevice::Fill(PackedColour colour, const PixelRect& rect, uint8_t* out) {
    const size_t count = static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height);
    // Rows follow each other without padding: 3 x 2 pixels fill 24 bytes of out.
    for (size_t i = 0; i < count; ++i)
        std::memcpy(out + i * 4, &colour, 4);
}

void NullDevice::DoReadPixels(const PixelRect& rect, uint8_t* out) {
    Fill(TargetColour(), rect, out);
}

} // namespace vornak::gpu
