#pragma once

#include "platform/gpu/gpu.h"

#include <cstdint>
#include <span>

namespace vornak::gpu {

/// Where a draw lands: its world-view-projection and the current target's viewport, scissor and
/// size, in the device's conventions (clip-space y upwards, pixels from the top-left corner).
struct DrawPlacement {
    const Matrix4& world_view_projection;
    PixelRect viewport;
    PixelRect scissor;
    int target_width;
    int target_height;
};

/// A vertex on the target, in pixels; not `valid` when it lies behind the eye. `w` is its clip-space w.
struct TargetPoint {
    double x = 0, y = 0, w = 0;
    bool valid = false;
};

/// Where the vertex at (x, y, z) lands on the target (row vectors: clip = (x, y, z, 1) x M).
inline TargetPoint Draw_PlaceVertex(const DrawPlacement& p, float x, float y, float z) {
    const float* m = p.world_view_projection.m;
    const double w = x * m[3] + y * m[7] + z * m[11] + m[15];
    if (w <= 1e-9) return {};
    const double cx = (x * m[0] + y * m[4] + z * m[8] + m[12]) / w;
    const double cy = (x * m[1] + y * m[5] + z * m[9] + m[13]) / w;
    return {p.viewport.x + (cx + 1.0) * 0.5 * p.viewport.width,
            p.viewport.y + (1.0 - cy) * 0.5 * p.viewport.height, w, true};
}

/// The pixels a draw's primitives cover on its target, for DeviceCounters::pixels_covered:
/// triangles by their area, scaled by the part of their bounding box inside the viewport and
/// scissor; lines by their length and points as one pixel when they lie inside.
int64_t Draw_CoveredPixels(PrimitiveKind kind, std::span<const ColourVertex> vertices,
                           const DrawPlacement& placement);
int64_t Draw_CoveredPixels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                           const DrawPlacement& placement);

} // namespace vornak::gpu
