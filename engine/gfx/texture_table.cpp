/*
 * Keeps the device's textures in a table whose index is the texture id the rest of the engine
 * uses. Creation goes through the device first and takes a slot only on success; freeing destroys
 * the device texture and clears the slot for reuse. Because drawing is batched, the code flushes
 * the vertex batch before it destroys or reads a texture that waiting vertices may concern.
 */
#include "engine/gfx/texture_table.h"

#include "engine/core/console.h"
#include "engine/core/profile_switch.h"
#include "engine/gfx/graphics_device.h"
#include "engine/gfx/vertex_batch.h"

#include <deque>

namespace vornak {

namespace {

// A deque keeps records in place as the table grows, so Texture_Get's pointers stay valid.
std::deque<TextureRecord> g_textures;

// Takes the first free slot before growing the table, so a freed id can come back naming another
// texture. With ids 0 to 2 and 1 freed, the next texture gets 1.
int32_t Store(gpu::TextureHandle handle, int32_t width, int32_t height, bool render_target) {
    TextureRecord record{
        handle, width,        height, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height),
        true,   render_target};
    for (size_t i = 0; i < g_textures.size(); ++i) {
        if (!g_textures[i].in_use) {
            g_textures[i] = record;
            return static_cast<int32_t>(i);
        }
    }
    g_textures.push_back(record);
    return static_cast<int32_t>(g_textures.size() - 1);
}

int32_t Create(const gpu::TextureDesc& desc, const uint8_t* pixels) {
    gpu::GpuDevice* device = GR_Device();
    // Without a device nothing is stored and the id is -1, as on a failed creation.
    if (device == nullptr) return -1;
    PlatformResult<gpu::TextureHandle> made = device->CreateTexture(desc, pixels);
    if (!made) {
        DebugConsole().Output("Texture creation failed: %s\n", made.Message().c_str());
        return -1;
    }
    return Store(made.Value(), desc.width, desc.height, desc.render_target);
}

void Release(TextureRecord& record) {
    if (gpu::GpuDevice* device = GR_Device()) (void)device->DestroyTexture(record.handle);
    // Resetting the record is what marks the slot free.
    record = TextureRecord{};
}

} // namespace

int32_t Texture_Create(int32_t width, int32_t height, const uint8_t* pixels) {
    return Create({width, height, gpu::TextureFormat::Rgba8, false, false}, pixels);
}

int32_t Texture_CreateRenderTarget(int32_t width, int32_t height, bool depth) {
    return Create({width, height, gpu::TextureFormat::Rgba8, true, depth}, nullptr);
}

void Texture_Free(int32_t id) {
    if (!Texture_Exists(id)) return;
    // Vertices still waiting for this texture must be drawn before its handle goes.
    if (VertexBatch_Texture() == id) VertexBatch_Flush();
    Release(g_textures[static_cast<size_t>(id)]);
}

void Texture_FreeAll() {
    VertexBatch_Flush();
    for (TextureRecord& record : g_textures)
        if (record.in_use) Release(record);
    g_textures.clear();
}

bool Texture_Exists(int32_t id) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return id >= 0 && static_cast<size_t>(id) < g_textures.size() &&
           g_textures[static_cast<size_t>(id)].in_use;
}

// The record is shared, not copied: freeing the id resets it in place, and Texture_FreeAll ends
// its life.
const TextureRecord* Texture_Get(int32_t id) {
    return Texture_Exists(id) ? &g_textures[static_cast<size_t>(id)] : nullptr;
}

bool Texture_ReadPixels(int32_t id, std::vector<uint8_t>* rgba) {
    gpu::GpuDevice* device = GR_Device();
    const TextureRecord* record = Texture_Get(id);
    if (device == nullptr || record == nullptr) return false;
    const ProfileScope timed(kProfileSection, kSectionRoundTrip);
    VertexBatch_Flush();
    // Four bytes per pixel, multiplied as size_t: 64 x 32 needs 8192 bytes.
    rgba->resize(static_cast<size_t>(record->width) * static_cast<size_t>(record->height) * 4);
    return device->ReadTexturePixels(record->handle, {0, 0, record->width, record->height}, *rgba).Ok();
}

} // namespace vornak
