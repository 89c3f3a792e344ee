#include "engine/gfx/device/texture_table.h"

#include "engine/core/report/console.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/vertex_batch.h"

#include <deque>
#include <future>
#include <malloc.h>
#include <unordered_map>

namespace vornak {

namespace {

// A deque keeps records in place as the table grows, so Texture_Get's pointers stay valid.
std::deque<TextureRecord> g_textures;
/// Frames ended.
uint64_t g_frame = 0;
/// Pixels decoded ahead of a deferred texture's first draw, and the frame a draw last came near.
struct DecodeAhead {
    std::future<std::vector<uint8_t>> pixels;
    uint64_t asked_frame = 0;
};
/// The deferred textures being decoded ahead, by id.
std::unordered_map<int32_t, DecodeAhead> g_decoding;

/// A deferred texture's pixels: those decoded ahead, or decoded now.
std::vector<uint8_t> PixelsOf(int32_t id, const TextureRecord& record) {
    const auto ahead = g_decoding.find(id);
    if (ahead == g_decoding.end()) return record.source();
    std::vector<uint8_t> pixels = ahead->second.pixels.get();
    g_decoding.erase(ahead);
    return pixels;
}

/// Drops the decodes that no draw has come near in kUnusedFrames frames (the view went
/// elsewhere; each has long finished); a draw that comes near again decodes anew. Answers whether
/// any went.
bool DropStaleDecodes() {
    return std::erase_if(g_decoding, [](const auto& entry) {
               return g_frame - entry.second.asked_frame >= kUnusedFrames;
           }) > 0;
}

int32_t Store(gpu::TextureHandle handle, int32_t width, int32_t height, bool render_target,
              TexturePixelSource source = {}, gpu::TextureFormat format = gpu::TextureFormat::Rgba8) {
    TextureRecord record{handle,
                         std::move(source),
                         width,
                         height,
                         1.0f / static_cast<float>(width),
                         1.0f / static_cast<float>(height),
                         true,
                         render_target,
                         format};
    for (size_t i = 0; i < g_textures.size(); ++i) {
        if (!g_textures[i].in_use) {
            g_textures[i] = record;
            return static_cast<int32_t>(i);
        }
    }
    g_textures.push_back(record);
    return static_cast<int32_t>(g_textures.size() - 1);
}

gpu::TextureHandle Make(gpu::GpuDevice& device, const gpu::TextureDesc& desc, const uint8_t* pixels) {
    PlatformResult<gpu::TextureHandle> made = device.CreateTexture(desc, pixels);
    if (!made) {
        DebugConsole().Output("Texture creation failed: %s\n", made.Message().c_str());
        return {};
    }
    return made.Value();
}

int32_t Create(const gpu::TextureDesc& desc, const uint8_t* pixels) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return -1;
    const gpu::TextureHandle handle = Make(*device, desc, pixels);
    return handle ? Store(handle, desc.width, desc.height, desc.render_target) : -1;
}

void Release(TextureRecord& record) {
    gpu::GpuDevice* device = GR_Device();
    if (device != nullptr && record.handle) (void)device->DestroyTexture(record.handle);
    record = TextureRecord{};
}

} // namespace

int32_t Texture_Create(int32_t width, int32_t height, const uint8_t* pixels) {
    return Create({width, height, gpu::TextureFormat::Rgba8, false, false}, pixels);
}

int32_t Texture_CreateDeferred(int32_t width, int32_t height, TexturePixelSource source,
                               gpu::TextureFormat format) {
    if (GR_Device() == nullptr || width <= 0 || height <= 0) return -1;
    return Store({}, width, height, false, std::move(source), format);
}

gpu::TextureHandle Texture_DeviceHandle(int32_t id) {
    if (!Texture_Exists(id)) return {};
    TextureRecord& record = g_textures[static_cast<size_t>(id)];
    if (!record.handle && record.source) {
        gpu::GpuDevice* device = GR_Device();
        if (device == nullptr) return {};
        // The null device keeps no pixels: a headless run never decodes an image for it.
        const std::vector<uint8_t> pixels =
            device->Backend() == gpu::GpuBackend::Null ? std::vector<uint8_t>() : PixelsOf(id, record);
        record.handle = Make(*device, {record.width, record.height, record.format, false, false},
                             pixels.empty() ? nullptr : pixels.data());
        // One that the device refused is not asked for again at every draw.
        if (!record.handle) record.source = nullptr;
    }
    record.used_frame = g_frame;
    return record.handle;
}

gpu::TextureHandle Texture_KeptDeviceHandle(int32_t id) {
    const gpu::TextureHandle handle = Texture_DeviceHandle(id);
    if (handle) g_textures[static_cast<size_t>(id)].kept = true;
    return handle;
}

std::optional<gpu::TextureHandle> Texture_HandleFarFromTarget(int32_t id) {
    if (!Texture_Exists(id)) return gpu::TextureHandle{};
    const TextureRecord& record = g_textures[static_cast<size_t>(id)];
    if (!record.handle && record.source) return std::nullopt;
    return record.handle;
}

void Texture_PrepareSoon(int32_t id) {
    if (!Texture_Exists(id)) return;
    const TextureRecord& record = g_textures[static_cast<size_t>(id)];
    const gpu::GpuDevice* device = GR_Device();
    if (record.handle || !record.source || device == nullptr || device->Backend() == gpu::GpuBackend::Null)
        return;
    if (const auto ahead = g_decoding.find(id); ahead != g_decoding.end()) {
        ahead->second.asked_frame = g_frame;
        return;
    }
    g_decoding.emplace(id, DecodeAhead{std::async(std::launch::async, record.source), g_frame});
}

void Texture_EndFrame() {
    ++g_frame;
    bool released = DropStaleDecodes();
    for (size_t id = 0; id < g_textures.size(); ++id) {
        const TextureRecord& record = g_textures[id];
        if (!record.handle || !record.source || record.kept || g_frame - record.used_frame < kUnusedFrames ||
            int64_t{record.width} * record.height < kReleasedTexels)
            continue;
        Texture_Flush(static_cast<int32_t>(id));
        released = true;
    }
    // The driver's storage of a large texture comes from the C library's heap, which keeps what
    // is freed unless asked.
    if (released) ::malloc_trim(0);
}

void Texture_Flush(int32_t id) {
    if (!Texture_Exists(id)) return;
    TextureRecord& record = g_textures[static_cast<size_t>(id)];
    if (!record.source || !record.handle) return;
    if (VertexBatch_Texture() == id) VertexBatch_Flush();
    if (gpu::GpuDevice* device = GR_Device()) (void)device->DestroyTexture(record.handle);
    record.handle = {};
}

void Texture_FlushAll() {
    for (size_t id = 0; id < g_textures.size(); ++id)
        Texture_Flush(static_cast<int32_t>(id));
}

int32_t Texture_CreateRenderTarget(int32_t width, int32_t height, bool depth) {
    return Create({width, height, gpu::TextureFormat::Rgba8, true, depth}, nullptr);
}

void Texture_Free(int32_t id) {
    if (!Texture_Exists(id)) return;
    g_decoding.erase(id); // waits for a decode under way
    if (VertexBatch_Texture() == id) VertexBatch_Flush();
    Release(g_textures[static_cast<size_t>(id)]);
}

void Texture_FreeAll() {
    g_decoding.clear();
    VertexBatch_Flush();
    for (TextureRecord& record : g_textures)
        if (record.in_use) Release(record);
    g_textures.clear();
}

bool Texture_Exists(int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < g_textures.size() &&
           g_textures[static_cast<size_t>(id)].in_use;
}

const TextureRecord* Texture_Get(int32_t id) {
    // One look into the table: every drawn frame asks for its page.
    if (id < 0 || static_cast<size_t>(id) >= g_textures.size()) return nullptr;
    const TextureRecord& record = g_textures[static_cast<size_t>(id)];
    return record.in_use ? &record : nullptr;
}

bool Texture_ReadPixels(int32_t id, std::vector<uint8_t>* rgba) {
    gpu::GpuDevice* device = GR_Device();
    const TextureRecord* record = Texture_Get(id);
    if (device == nullptr || record == nullptr) return false;
    const ProfileScope timed(kProfileSection, kSectionRoundTrip);
    VertexBatch_Flush();
    const gpu::TextureHandle handle = Texture_DeviceHandle(id);
    rgba->resize(static_cast<size_t>(record->width) * static_cast<size_t>(record->height) * 4);
    return handle && device->ReadTexturePixels(handle, {0, 0, record->width, record->height}, *rgba).Ok();
}

} // namespace vornak
