#include "engine/gfx/device/vertex_batch.h"

#include "engine/core/report/assert.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"

#include <utility>

namespace vornak {

namespace {

bool NeverMerged(gpu::PrimitiveKind kind) {
    return kind == gpu::PrimitiveKind::LineStrip || kind == gpu::PrimitiveKind::TriangleStrip ||
           kind == gpu::PrimitiveKind::TriangleFan;
}

/// A draw this far off the target, in pixels, does not need its texture's pixels yet; nearer, it
/// makes them before it comes into view. Within kPrepareNear they are decoded ahead.
constexpr int kNearTarget = 256;
constexpr int kPrepareNear = 1024;

/// The device texture a batch of sprite vertices samples; nullopt when the batch changes no pixel
/// and its texture waits for its pixels: it is left out.
std::optional<gpu::TextureHandle> SampledTexture(const gpu::GpuDevice& device,
                                                 const VertexBatchSubmission& s) {
    if (device.DrawLandsNear(s.sprite_vertices(), kNearTarget)) return Texture_DeviceHandle(s.texture);
    const std::optional<gpu::TextureHandle> texture = Texture_HandleFarFromTarget(s.texture);
    if (!texture && device.DrawLandsNear(s.sprite_vertices(), kPrepareNear)) Texture_PrepareSoon(s.texture);
    return texture;
}

void Draw(gpu::GpuDevice& device, const VertexBatchSubmission& s) {
    DeviceState_Apply(device);
    if (g_vertexBatch.eachDraw != nullptr) g_vertexBatch.eachDraw();
    PlatformStatus status = PlatformStatus::Success();
    if (s.vertex_size == kColourVertexSize) {
        status = device.Draw(s.kind, s.colour_vertices());
    } else if (const std::optional<gpu::TextureHandle> texture = SampledTexture(device, s)) {
        status = device.Draw(s.kind, s.sprite_vertices(), *texture);
    }
    if (!status) DebugConsole().Output("Vertex batch draw failed: %s\n", status.Message().c_str());
}

} // namespace

VertexBatchState g_vertexBatch;

void* VertexBatch_Alloc(gpu::PrimitiveKind kind, int32_t texture, int vertex_size, int count) {
    // The buffer holds kVertexBatchCapacity vertices of the larger kind.
    VORNAK_ASSERT(vertex_size == kSpriteVertexSize || vertex_size == kColourVertexSize);
    VertexBatchState& b = g_vertexBatch;
    if (count <= 0 || count > kVertexBatchCapacity) return nullptr;
    if (b.count == 0 && b.beforeDraw != nullptr) [[unlikely]]
        VertexBatch_RunBeforeDraw();
    if (b.count > 0 &&
        (kind != b.kind || texture != b.texture || vertex_size != b.vertex_size || RenderState_HasPending() ||
         NeverMerged(kind) || b.count + count > kVertexBatchCapacity))
        VertexBatch_Flush();
    if (b.count == 0) {
        if (RenderState_HasPending()) RenderState_FlushDirty();
        b.kind = kind;
        b.texture = texture;
        b.vertex_size = vertex_size;
    }
    void* out = b.vertices + static_cast<size_t>(b.count) * static_cast<size_t>(vertex_size);
    b.count += count;
    return out;
}

void VertexBatch_Flush() {
    VertexBatchState& b = g_vertexBatch;
    if (b.count == 0) return;
    const ProfileScope timed(kProfileSection, kSectionGraphicsFlush);
    const VertexBatchSubmission submission{b.kind, b.texture, b.vertex_size, b.count, b.vertices};
    if (b.observer != nullptr) b.observer->OnSubmit(submission);
    if (gpu::GpuDevice* device = GR_Device()) Draw(*device, submission);
    b.count = 0;
    ++b.submissions;
}

void VertexBatch_SetBeforeDraw(void (*hook)()) {
    g_vertexBatch.beforeDraw = hook;
}

void VertexBatch_SetEachDraw(void (*hook)()) {
    g_vertexBatch.eachDraw = hook;
}

void VertexBatch_RunBeforeDraw() {
    // Forgotten first: the put-off work draws too.
    if (void (*hook)() = std::exchange(g_vertexBatch.beforeDraw, nullptr)) hook();
}

int32_t VertexBatch_Texture() {
    return g_vertexBatch.count > 0 ? g_vertexBatch.texture : -1;
}

VertexBatchObserver* VertexBatch_SetObserver(VertexBatchObserver* observer) {
    VertexBatchObserver* previous = g_vertexBatch.observer;
    g_vertexBatch.observer = observer;
    return previous;
}

} // namespace vornak
