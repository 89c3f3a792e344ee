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

/// The pixels a draw's primitives cover on its target, for DeviceCounters::pixels_covered:
/// triangles by their area, scaled by the part of their bounding box inside the viewport and
/// scissor; lines by their length and points as one pixel when they lie inside.
int64_t Draw_CoveredPixels(PrimitiveKind kind, std::span<const ColourVertex> vertices,
                           const DrawPlacement& placement);
int64_t Draw_CoveredPixels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                           const DrawPlacement& placement);

} // namespace vornak::gpu
