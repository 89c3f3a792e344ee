#pragma once

#include "platform/gpu/gpu.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The texture table: engine texture ids (small integers held by sprites, fonts, surfaces and
/// game code) naming device textures, with their sizes and reciprocals for texture coordinates.
/// A bad id is refused, never dereferenced. Main thread only.
namespace vornak {

/// Gives a deferred texture's pixels, in its format, each time the device needs them (empty:
/// cleared to zero);
/// the device keeps its own copy, so the pixels go as soon as the texture is made.
using TexturePixelSource = std::function<std::vector<uint8_t>()>;

struct TextureRecord {
    gpu::TextureHandle handle; ///< empty while the texture waits for its pixels
    TexturePixelSource source; ///< a deferred texture's pixels, asked again after a flush
    int32_t width = 0;
    int32_t height = 0;
    float inv_width = 0.0f;
    float inv_height = 0.0f;
    bool in_use = false;
    bool render_target = false;
    gpu::TextureFormat format = gpu::TextureFormat::Rgba8; ///< of a deferred texture's pixels
};

/// A texture of width x height RGBA8 pixels (null pixels: cleared to zero). Returns its id, or -1
/// without a device or when the device refuses it (the device's message goes to the console).
int32_t Texture_Create(int32_t width, int32_t height, const uint8_t* pixels);
/// A texture whose size is known now and whose pixels, of `format`, come from `source` the first
/// time the device needs it (a draw or a read samples it): loading does not pay for images
/// nothing draws. -1 without a device.
int32_t Texture_CreateDeferred(int32_t width, int32_t height, TexturePixelSource source,
                               gpu::TextureFormat format = gpu::TextureFormat::Rgba8);
/// The device texture of a live id, made now if it was deferred; empty for a bad id.
gpu::TextureHandle Texture_DeviceHandle(int32_t id);
/// Frees the device texture of a deferred texture (the id stays): it is made again from its
/// source when next needed. Nothing for other ids.
void Texture_Flush(int32_t id);
/// Texture_Flush of every deferred texture.
void Texture_FlushAll();
/// A render-target texture that can test depth and stencil when `depth`; -1 on failure.
int32_t Texture_CreateRenderTarget(int32_t width, int32_t height, bool depth);
/// Frees a texture (ignores -1 and ids not in use). The open vertex batch is drawn first when it
/// samples the texture, so no batch ever names a freed id.
void Texture_Free(int32_t id);
/// Frees every texture (shutdown).
void Texture_FreeAll();
bool Texture_Exists(int32_t id);
/// The record of a live id, or null. The pointer stays valid until the id is freed.
const TextureRecord* Texture_Get(int32_t id);
/// Reads every pixel of a live texture, whatever draws into it, as RGBA8 rows from the top; the
/// open vertex batch is drawn first. False for a bad id or when the device cannot read it.
bool Texture_ReadPixels(int32_t id, std::vector<uint8_t>* rgba);

} // namespace vornak
