/*
 * Maps integer ids to surface records and ties each record to a render-target texture. Creation
 * takes a kept texture of the same size and depth setting before it asks for a new one, and
 * freeing a small surface puts its texture into that store. Before a texture is dropped or kept,
 * queued vertices are flushed and the surface is popped if it is a current target. The application
 * surface's size is stored apart from its record, so it can still be answered when the record is
 * gone.
 */
#include "engine/gfx/surfaces/surface.h"

#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/surfaces/render_target_stack.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace vornak {

namespace {

/// A render target a freed surface gave back, kept for the next surface of its size: the shadow
/// pass makes and frees a small one for every frame it has not seen yet, and a software
/// rasterizer pays for every target it makes.
struct KeptTarget {
    std::int32_t texture, width, height;
    bool depth;
    /// The device's name for the target: the texture id is taken only while it still names it.
    gpu::TextureHandle handle;
};
/// How many freed targets are kept, and the largest kept (in pixels): small scratch surfaces only.
constexpr size_t kKeptTargets = 8;
// The limit is on area, not on sides: 1024 x 256 is exactly 262144 pixels and is kept, 1024 x 512
// is not.
constexpr std::int64_t kLargestKeptPixels = 512 * 512;

struct SurfaceTable {
    std::unordered_map<std::int32_t, CSurface> records;
    std::vector<KeptTarget> kept;
    std::int32_t nextId = 0;
    bool depthDisabled = false;
    std::int32_t applicationId = kNoApplicationSurface;
    std::int32_t applicationWidth = 0, applicationHeight = 0;
    bool applicationPending = false;
    std::int32_t pendingWidth = 0, pendingHeight = 0;
};

SurfaceTable g_surfaces;

// The pointer survives the adding of other surfaces, since an unordered_map rehash leaves its
// elements in place; erasing this id ends it.
CSurface* Find(std::int32_t id) {
    auto it = g_surfaces.records.find(id);
    return it != g_surfaces.records.end() ? &it->second : nullptr;
}

bool IsApplication(std::int32_t id) {
    return id == g_surfaces.applicationId;
}

void SetApplicationSize(std::int32_t width, std::int32_t height) {
    g_surfaces.applicationWidth = width;
    g_surfaces.applicationHeight = height;
}

bool SizeFits(std::int32_t width, std::int32_t height) {
    const gpu::GpuDevice* device = GR_Device();
    // Without a device the limit is 0, so no size fits and Surface_Create gives -1.
    const std::int32_t max = device != nullptr ? device->MaxTextureSize() : 0;
    return width >= 1 && height >= 1 && width <= max && height <= max;
}

/// Nothing drawn or to be drawn goes into the surface's texture any more.
void StopDrawingInto(const CSurface& surface) {
    // The flush comes first, while the target and texture that the queued vertices were meant for
    // are still in place.
    VertexBatch_Flush();
    if (Surface_IsCurrentTarget(surface.id)) Surface_ResetTarget();
}

void DropTexture(CSurface& surface) {
    StopDrawingInto(surface);
    Texture_Free(surface.texture);
    surface.texture = -1;
}

/// Keeps the freed surface's target for a later one of its size when there is room.
void KeepOrDropTexture(CSurface& surface) {
    // The product is taken in 64 bits so that two large sides cannot overflow it. When the store
    // is full the newcomer is dropped and the older entries stay.
    const bool small = std::int64_t{surface.width} * surface.height <= kLargestKeptPixels;
    if (!small || g_surfaces.kept.size() >= kKeptTargets || surface.texture < 0) {
        DropTexture(surface);
        return;
    }
    StopDrawingInto(surface);
    // The handle is stored beside the id so that TakeKeptTexture can later tell whether the id
    // still names this texture.
    g_surfaces.kept.push_back({surface.texture, surface.width, surface.height, surface.depth,
                               Texture_DeviceHandle(surface.texture)});
    surface.texture = -1;
}

/// A kept target of that size, cleared as a new one is; -1 when none is kept. Targets whose
/// textures were freed elsewhere (all textures at once) are forgotten.
std::int32_t TakeKeptTexture(std::int32_t width, std::int32_t height, bool depth) {
    // Stale entries go before the search; otherwise a texture id that was freed and given out
    // again could be taken for a kept target.
    std::erase_if(g_surfaces.kept,
                  [](const KeptTarget& k) { return Texture_DeviceHandle(k.texture) != k.handle; });
    gpu::GpuDevice* device = GR_Device();
    auto it = std::find_if(g_surfaces.kept.begin(), g_surfaces.kept.end(), [&](const KeptTarget& k) {
        return k.width == width && k.height == height && k.depth == depth;
    });
    if (it == g_surfaces.kept.end() || device == nullptr) return -1;
    // Copied out because the erase on the next line invalidates the iterator.
    const KeptTarget kept = *it;
    g_surfaces.kept.erase(it);
    // A target that cannot be cleared still holds the old surface's pixels, so it is freed, and
    // the -1 makes Surface_Create ask for a new texture.
    if (!device->ClearTexture(kept.handle, {})) {
        Texture_Free(kept.texture);
        return -1;
    }
    return kept.texture;
}

void DropKeptTextures() {
    for (const KeptTarget& k : g_surfaces.kept)
        if (Texture_DeviceHandle(k.texture) == k.handle) Texture_Free(k.texture);
    g_surfaces.kept.clear();
}

} // namespace

std::int32_t Surface_Create(std::int32_t width, std::int32_t height, std::int32_t id) {
    if (id < 0) {
        id = g_surfaces.nextId;
        // Ids count upwards and a freed one is not given out again: if surfaces 0 and 1 were made
        // and 0 is freed, the next is 2.
        while (Find(id) != nullptr)
            ++id;
        g_surfaces.nextId = id + 1;
        // The record goes in before its texture exists, so new and re-created surfaces share the
        // failure path below, which erases it.
        g_surfaces.records[id] = CSurface{id, -1, 0, 0};
    } else if (Find(id) == nullptr) {
        return -1;
    }
    const bool depth = !g_surfaces.depthDisabled;
    std::int32_t texture = -1;
    if (SizeFits(width, height)) {
        texture = TakeKeptTexture(width, height, depth);
        if (texture < 0) texture = Texture_CreateRenderTarget(width, height, depth);
    }
    if (texture < 0) {
        g_surfaces.records.erase(id);
        if (IsApplication(id)) SetApplicationSize(1, 1);
        return -1;
    }
    CSurface& surface = g_surfaces.records[id];
    // The old texture id is overwritten without being freed, so a caller that passes an existing
    // id must have dropped its texture first, as Surface_Resize does.
    surface = {id, texture, width, height, depth};
    if (IsApplication(id)) SetApplicationSize(width, height);
    return id;
}

bool Surface_Exists(std::int32_t id) {
    return Find(id) != nullptr;
}

const CSurface* Surface_GetRecord(std::int32_t id) {
    return Find(id);
}

std::int32_t Surface_GetWidth(std::int32_t id) {
    // Asked before the table, so the stored size is the answer even when the application surface
    // has no record, for example 1 after a failed creation.
    if (IsApplication(id)) return g_surfaces.applicationWidth;
    const CSurface* surface = Find(id);
    return surface != nullptr ? surface->width : -1;
}

std::int32_t Surface_GetHeight(std::int32_t id) {
    if (IsApplication(id)) return g_surfaces.applicationHeight;
    const CSurface* surface = Find(id);
    return surface != nullptr ? surface->height : -1;
}

std::int32_t Surface_GetTexture(std::int32_t id) {
    const CSurface* surface = Find(id);
    return surface != nullptr ? surface->texture : -1;
}

bool Surface_ReleaseTexture(std::int32_t id) {
    CSurface* surface = Find(id);
    if (surface == nullptr) return false;
    // Unlike Surface_Free, this does not put the texture into the kept store and makes no
    // exception for the application surface.
    DropTexture(*surface);
    const std::int32_t side = IsApplication(id) ? 1 : 0;
    surface->width = surface->height = side;
    if (IsApplication(id)) SetApplicationSize(1, 1);
    return true;
}

void Surface_Free(std::int32_t id, bool force) {
    if (IsApplication(id) && !force) return;
    CSurface* surface = Find(id);
    if (surface == nullptr) return;
    // Must run before the erase: it works on the record itself, and a pop of the target stack may
    // look surfaces up in the table.
    KeepOrDropTexture(*surface);
    g_surfaces.records.erase(id);
}

void Surface_FreeAll() {
    VertexBatch_Flush();
    // Dropping a current target pops the stack, which may lead back to a surface already dropped
    // in this loop; its texture is -1 by then, so the back buffer is bound instead. The depth
    // setting, the next id and a waiting application size are not reset here.
    for (auto& [id, surface] : g_surfaces.records)
        DropTexture(surface);
    g_surfaces.records.clear();
    DropKeptTextures();
    g_surfaces.applicationId = kNoApplicationSurface;
    // Differs from the script: the stack is emptied, since a surface saved deeper in it is gone
    // too and nothing may point at it any more.
    if (RenderTarget_Depth() > 0 || Surface_GetTarget() != -1) {
        RenderTarget_Reset();
        // An empty handle stands for the back buffer.
        if (gpu::GpuDevice* device = GR_Device()) (void)device->SetRenderTarget({});
    }
}

bool Surface_Resize(std::int32_t id, std::int32_t width, std::int32_t height) {
    // Looks through the whole stack, not just the current targets, since a later pop would bind
    // the surface again.
    if (Surface_IsTarget(id)) {
        Code_RuntimeError("Surface in use via surface_set_target(). It can not be resized until it has been "
                          "removed from the surface stack.");
        return false;
    }
    CSurface* surface = Find(id);
    if (surface == nullptr) return false;
    DropTexture(*surface);
    // When the new size is refused, Surface_Create has erased the record, so false can also mean
    // that the id no longer exists.
    return Surface_Create(width, height, id) == id;
}

std::vector<std::uint32_t> Surface_ReadPixels(std::int32_t id, std::int32_t x, std::int32_t y,
                                              std::int32_t width, std::int32_t height) {
    gpu::GpuDevice* device = GR_Device();
    const CSurface* surface = Find(id);
    const TextureRecord* texture = surface != nullptr ? Texture_Get(surface->texture) : nullptr;
    if (device == nullptr || texture == nullptr || width <= 0 || height <= 0) return {};
    // Filled with 0 up front, so whatever the copy below does not reach stays 0.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const std::int32_t left = std::max(x, 0), top = std::max(y, 0);
    const std::int32_t right = std::min(x + width, surface->width);
    const std::int32_t bottom = std::min(y + height, surface->height);
    if (left != x || top != y || right != x + width || bottom != y + height) {
        DebugConsole().Output(
            "Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y, width,
            height);
    }
    // A rectangle wholly outside gives zeros and not an empty vector, so empty keeps its meaning
    // of "could not be read".
    if (right <= left || bottom <= top) return pixels;
    const ProfileScope timed(kProfileSection, kSectionRoundTrip);
    // Queued drawing has to reach its own target before another is bound, and the read must see
    // what was drawn into this surface.
    VertexBatch_Flush();
    // Read with the surface as the device's target, then put the target and its rectangles back.
    const gpu::TextureHandle previous = device->RenderTarget();
    const gpu::PixelRect viewport = device->Viewport(), scissor = device->Scissor();
    std::vector<std::uint8_t> part(static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top) * 4);
    // The outcome is looked at only after the restores below, so a failed bind or read goes
    // through them as well.
    bool read = device->SetRenderTarget(texture->handle).Ok() &&
                device->ReadPixels({left, top, right - left, bottom - top}, part).Ok();
    (void)device->SetRenderTarget(previous);
    (void)device->SetViewport(viewport);
    (void)device->SetScissor(scissor);
    if (!read) return {};
    const std::int32_t partWidth = right - left;
    for (std::int32_t row = top; row < bottom; ++row)
        for (std::int32_t col = left; col < right; ++col) {
            // The part read is tightly packed from (left, top), while the result is indexed from
            // (x, y). With x = -2 and width = 5 on a wide surface, left is 0 and right is 3:
            // columns 0 to 2 land in result columns 2 to 4, and columns 0 and 1 stay 0.
            const std::uint8_t* p = &part[(static_cast<size_t>(row - top) * partWidth + (col - left)) * 4];
            // Shifts fix the layout whatever the host's byte order: bytes 10, 20, 30, 255 become
            // 0xFF1E140A.
            pixels[static_cast<size_t>(row - y) * width + (col - x)] =
                std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                std::uint32_t{p[3]} << 24;
        }
    return pixels;
}

void Surface_SetDepthDisabled(bool disabled) {
    g_surfaces.depthDisabled = disabled;
}

bool Surface_DepthDisabled() {
    return g_surfaces.depthDisabled;
}

std::int32_t Surface_ApplicationId() {
    return g_surfaces.applicationId;
}

void Surface_SetApplicationId(std::int32_t id) {
    g_surfaces.applicationId = id;
    // An id without a record leaves the stored size as it was.
    if (const CSurface* surface = Find(id)) SetApplicationSize(surface->width, surface->height);
}

void Surface_SetApplicationPendingSize(std::int32_t width, std::int32_t height) {
    // There is room for one request only, so a second one made before the frame takes the first
    // replaces it.
    g_surfaces.applicationPending = true;
    g_surfaces.pendingWidth = width;
    g_surfaces.pendingHeight = height;
}

bool Surface_TakeApplicationPendingSize(std::int32_t* width, std::int32_t* height) {
    // With nothing waiting, the outputs are left untouched.
    if (!g_surfaces.applicationPending) return false;
    g_surfaces.applicationPending = false;
    *width = g_surfaces.pendingWidth;
    *height = g_surfaces.pendingHeight;
    return true;
}

std::int32_t Surface_Count() {
    return static_cast<std::int32_t>(g_surfaces.records.size());
}

std::vector<std::int32_t> Surface_Ids() {
    // The order is that of the hash map, so it is unspecified and may change as surfaces come and
    // go.
    std::vector<std::int32_t> ids;
    ids.reserve(g_surfaces.records.size());
    for (const auto& [id, surface] : g_surfaces.records)
        ids.push_back(id);
    return ids;
}

} // namespace vornak
