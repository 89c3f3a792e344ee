#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/gfx/device/vertex_batch.h"
#include "tests/game/render/render_test.h"

/// What the shadow tests compare drawn silhouettes with: the sprite vertices that reach the
/// vertex batch, and those of the row-by-row part draws a silhouette is made of.
namespace vornak::game::testing {

/// The sprite vertices the batch submits while the capture is installed, with their textures;
/// what was batched before is drawn first, unseen.
class SpriteVertexCapture final : public VertexBatchObserver {
  public:
    SpriteVertexCapture() : m_previous((VertexBatch_Flush(), VertexBatch_SetObserver(this))) {}
    ~SpriteVertexCapture() override { VertexBatch_SetObserver(m_previous); }
    SpriteVertexCapture(const SpriteVertexCapture&) = delete;
    SpriteVertexCapture& operator=(const SpriteVertexCapture&) = delete;

    void OnSubmit(const VertexBatchSubmission& submission) override {
        if (submission.vertex_size != kSpriteVertexSize) return;
        for (const gpu::SpriteVertex& vertex : submission.sprite_vertices()) {
            m_vertices.push_back({submission.texture, vertex});
        }
    }
    /// The vertices of `texture` tinted `colour` (24 bits, opaque) drawn so far, in order; the
    /// open batch is drawn first.
    std::vector<gpu::SpriteVertex> Of(int32_t texture, double colour) {
        VertexBatch_Flush();
        const uint32_t tint = 0xFF000000u | static_cast<uint32_t>(colour);
        std::vector<gpu::SpriteVertex> found;
        for (const auto& [from, vertex] : m_vertices) {
            if (from == texture && vertex.colour == tint) found.push_back(vertex);
        }
        return found;
    }
    /// The texture of the first vertex drawn, -1 when there is none.
    int32_t FirstTexture() {
        VertexBatch_Flush();
        return m_vertices.empty() ? -1 : m_vertices.front().first;
    }

  private:
    VertexBatchObserver* m_previous;
    std::vector<std::pair<int32_t, gpu::SpriteVertex>> m_vertices;
};

/// Whether both hold the same vertices, bit for bit.
inline bool SameVertices(const std::vector<gpu::SpriteVertex>& a, const std::vector<gpu::SpriteVertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(gpu::SpriteVertex)) == 0;
}

/// A frame's silhouette drawn part by part: rows 1 pixel high from the bottom up, each taken
/// 0.8838835 higher in the source and drawn 0.70710677 higher and further right, from (x, y)
/// the frame's top-left corner (its top-right when mirrored). Its texture and vertices.
struct RowByRowSilhouette {
    RowByRowSilhouette(double sprite, double frame, double x, double y, double facing, double colour) {
        const Value h = CallBuiltin("sprite_get_height", sprite), w = CallBuiltin("sprite_get_width", sprite);
        const Value skew = CallBuiltin("lengthdir_x", 1, 45);
        const Value step = CallBuiltin("abs", CallBuiltin("lengthdir_y", 1.25, 45));
        SpriteVertexCapture capture;
        Value shift = 0;
        for (Value r = 0; r <= h; r += step) {
            CallBuiltin("draw_sprite_part_ext", sprite, frame, 0, h - r, w, 1, Value(x) + shift,
                        Value(y) + h - shift, facing, 1, colour, 1);
            shift += skew;
        }
        texture = capture.FirstTexture();
        vertices = capture.Of(texture, colour);
    }

    int32_t texture = -1;
    std::vector<gpu::SpriteVertex> vertices;
};

} // namespace vornak::game::testing
