#pragma once

#include "platform/gpu/gpu.h"

#include <cstdint>
#include <functional>
#include <optional>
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
    /// The frame (Texture_EndFrame) in which a deferred texture was last asked for; one kept
    /// never gives its pixels back.
    uint64_t used_frame = 0;
    bool kept = false;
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
/// Texture_DeviceHandle for a use that holds the device texture beyond the draw (a shader's
/// stage): the texture is never given back by Texture_EndFrame.
gpu::TextureHandle Texture_KeptDeviceHandle(int32_t id);
/// The device texture of an id for a draw that lies far from the target, changing none of its
/// pixels, without counting as a use: nullopt when the texture waits for its pixels, which such
/// a draw need not make (it can be left out); else what Texture_DeviceHandle gives.
std::optional<gpu::TextureHandle> Texture_HandleFarFromTarget(int32_t id);
/// A deferred texture that a draw will soon need: its pixels are decoded on a thread of their
/// own from now, and Texture_DeviceHandle takes them when they are done.
void Texture_PrepareSoon(int32_t id);
/// After each frame: a large deferred texture not asked for in kUnusedFrames frames (a level's
/// ground pieces away from the view) gives its device texture back, to be prepared again when a
/// draw comes near; pixels decoded ahead that no draw has come near for as long are dropped; and
/// the C library hands the freed memory back to the system.
void Texture_EndFrame();
constexpr uint64_t kUnusedFrames = 300;
/// The least texels of a texture that is given back: a ground piece's page. Smaller ones (pages
/// of sprites that come and go) stay, as their next draw would wait for them.
constexpr int64_t kReleasedTexels = int64_t{2048} * 2048;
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
