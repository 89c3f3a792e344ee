/*
 * Holds the one current set of matrices, which every setter changes through GR_SetMatrices and the
 * device receives whole.
 */
#include "engine/gfx/device/transforms.h"

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"

namespace vornak {

namespace {
gpu::Transforms g_transforms;
}

void GR_SetMatrices(const Matrix4* world, const Matrix4* view, const Matrix4* projection) {
    // Vertices already in the batch belong to the old matrices, so they must be drawn before any
    // of them changes.
    VertexBatch_Flush();
    gpu::Transforms& t = g_transforms;
    if (world != nullptr) {
        t.world = *world;
        Views_MarkChanged();
    }
    if (view != nullptr) t.view = *view;
    if (projection != nullptr) t.projection = *projection;
    // This product comes first, as the next line builds on it.
    Matrix_Multiply(t.world_view, t.world, t.view);
    Matrix_Multiply(t.world_view_projection, t.world_view, t.projection);
    if (gpu::GpuDevice* device = GR_Device()) device->SetTransforms(t);
}

void GR_SetMatrix(MatrixKind kind, const Matrix4& matrix) {
    switch (kind) {
    case MatrixKind::World:
        return GR_SetMatrices(&matrix, nullptr, nullptr);
    case MatrixKind::View:
        return GR_SetMatrices(nullptr, &matrix, nullptr);
    case MatrixKind::Projection:
        return GR_SetMatrices(nullptr, nullptr, &matrix);
    }
}

// The reference is to the live set, so a caller that means to restore a matrix later must copy it
// before setting a new one.
const Matrix4& GR_GetMatrix(MatrixKind kind) {
    switch (kind) {
    case MatrixKind::World:
        return g_transforms.world;
    case MatrixKind::View:
        return g_transforms.view;
    case MatrixKind::Projection:
        break;
    }
    return g_transforms.projection;
}

} // namespace vornak
