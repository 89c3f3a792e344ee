#pragma once

#include "engine/gfx/device/render_state.h"
#include "platform/gpu/gpu.h"

#include <cstdint>
#include <span>

/// The one vertex batch: shapes, sprites and text write their vertices straight into it and
/// consecutive writes with the same primitive kind, texture and vertex format are drawn with one
/// device call. Main thread only.
namespace vornak {

constexpr int kVertexBatchCapacity = gpu::kMaxBatchVertices;
constexpr int kColourVertexSize = 16;
constexpr int kSpriteVertexSize = 24;

/// What the batch hands to the device in one draw.
struct VertexBatchSubmission {
    gpu::PrimitiveKind kind;
    int32_t texture; ///< texture id, -1 for none
    int vertex_size; ///< kColourVertexSize or kSpriteVertexSize
    int count;
    const void* vertices;

    std::span<const gpu::ColourVertex> colour_vertices() const {
        return {static_cast<const gpu::ColourVertex*>(vertices), static_cast<size_t>(count)};
    }
    std::span<const gpu::SpriteVertex> sprite_vertices() const {
        return {static_cast<const gpu::SpriteVertex*>(vertices), static_cast<size_t>(count)};
    }
};

/// Sees every submission before the device draws it (tests record the vertex stream with it).
class VertexBatchObserver {
  public:
    virtual ~VertexBatchObserver() = default;
    virtual void OnSubmit(const VertexBatchSubmission& submission) = 0;
};

/// Room for `count` vertices of `vertex_size` bytes in the batch. The open batch is drawn first
/// when the kind, texture or format differ, when render states are pending, when the kind is a
/// strip or fan (3, 5, 6: never merged) or when the vertices would not fit. Pending render
/// states reach the device state block when a batch opens, so every batch draws with the states
/// that were requested when its first vertices were reserved.
/// Returns null (and reserves nothing) for a count outside 1..kVertexBatchCapacity.
void* VertexBatch_Alloc(gpu::PrimitiveKind kind, int32_t texture, int vertex_size, int count);

inline gpu::ColourVertex* VertexBatch_AllocColour(gpu::PrimitiveKind kind, int32_t texture, int count) {
    return static_cast<gpu::ColourVertex*>(VertexBatch_Alloc(kind, texture, kColourVertexSize, count));
}
inline gpu::SpriteVertex* VertexBatch_AllocSprite(gpu::PrimitiveKind kind, int32_t texture, int count) {
    return static_cast<gpu::SpriteVertex*>(VertexBatch_Alloc(kind, texture, kSpriteVertexSize, count));
}
/// The open batch: the vertices of one draw to come. Exposed so that a quad joining it is
/// written inline; everything else goes through the functions here.
struct VertexBatchState {
    alignas(16) unsigned char vertices[kVertexBatchCapacity * kSpriteVertexSize];
    gpu::PrimitiveKind kind = gpu::PrimitiveKind::TriangleList;
    int32_t texture = -1;
    int vertex_size = kSpriteVertexSize;
    int count = 0;
    VertexBatchObserver* observer = nullptr;
    uint64_t submissions = 0; ///< batches drawn since the start
    void (*beforeDraw)() = nullptr;
    void (*eachDraw)() = nullptr;
};
extern VertexBatchState g_vertexBatch;

/// Room for one quad (six sprite vertices) of `texture`: inline when the open batch is a list
/// of triangles of that texture with room left and no render state pending, the case of
/// sprites drawn one after another; VertexBatch_Alloc otherwise, which decides the same way.
inline gpu::SpriteVertex* VertexBatch_QuadRoom(int32_t texture) {
    VertexBatchState& b = g_vertexBatch;
    if (b.count > 0 && b.count <= kVertexBatchCapacity - 6 && b.texture == texture &&
        b.kind == gpu::PrimitiveKind::TriangleList && b.vertex_size == kSpriteVertexSize &&
        !RenderState_HasPending()) [[likely]] {
        gpu::SpriteVertex* out = reinterpret_cast<gpu::SpriteVertex*>(b.vertices) + b.count;
        b.count += 6;
        return out;
    }
    return VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, texture, 6);
}

/// A textured quad as two triangles, its corners in the order top-left, top-right,
/// bottom-right, bottom-left. False when the batch could not take it.
inline bool VertexBatch_AddQuad(int32_t texture, const gpu::SpriteVertex& tl, const gpu::SpriteVertex& tr,
                                const gpu::SpriteVertex& br, const gpu::SpriteVertex& bl) {
    gpu::SpriteVertex* out = VertexBatch_QuadRoom(texture);
    if (out == nullptr) return false;
    out[0] = tl;
    out[1] = tr;
    out[2] = br;
    out[3] = br;
    out[4] = bl;
    out[5] = tl;
    return true;
}

/// Draws the open batch (with the device state block's marked groups sent first) and empties it.
/// Without a device the vertices are dropped after the observer has seen them.
void VertexBatch_Flush();

/// Work put off until something is drawn: `hook` runs once, before the next batch opens, the
/// next clear or the next read of the back buffer (null forgets it without running it).
void VertexBatch_SetBeforeDraw(void (*hook)());
/// Runs the put-off work now, if any.
void VertexBatch_RunBeforeDraw();
/// `hook` (null: none) runs before every draw of a batch, after its states reached the device:
/// for uniforms that follow engine state, set on the device directly (the batch is drawing).
void VertexBatch_SetEachDraw(void (*hook)());

/// How many batches VertexBatch_Flush has drawn since the start.
inline uint64_t VertexBatch_SubmissionCount() {
    return g_vertexBatch.submissions;
}

/// Texture id of the open batch, -1 when it is empty or untextured.
int32_t VertexBatch_Texture();

/// Installs an observer (null removes it); returns the previous one.
VertexBatchObserver* VertexBatch_SetObserver(VertexBatchObserver* observer);

} // namespace vornak
