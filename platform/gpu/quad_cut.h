#pragma once

#include "platform/gpu/draw_coverage.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vornak::gpu {

/// A rectangle of two triangles that copies each texel onto a whole block of the pixels it
/// covers, one for one at a scale of 1: sampled nearest, the texel at (x, y) lands on the pixels
/// from (x * scale_x + shift_x, y * scale_y + shift_y), scale_x by scale_y of them.
struct TexelCopyQuad {
    PixelRect cover;
    int scale_x = 1, scale_y = 1;
    int shift_x = 0, shift_y = 0;
    friend bool operator==(const TexelCopyQuad&, const TexelCopyQuad&) = default;
};

/// The copy a quad (six vertices, two triangles) of one colour and one depth makes of a texture
/// of `size`, placed flat (no perspective), unflipped, each texel to a whole block of pixels;
/// nullopt for any other quad, or one that covers no pixel.
std::optional<TexelCopyQuad> Quad_TexelCopy(std::span<const SpriteVertex> six, const DrawPlacement& placement,
                                            const PixelRect& size);

/// Two triangles over a whole target in clip space, under identity transforms: each pixel samples
/// the texel under it.
std::array<SpriteVertex, 6> Quad_WholeTarget(PackedColour colour);

/// Appends to `out` two triangles over `rect` (whole pixels inside the quad's cover) whose every
/// attribute follows the quad's own affine map from target pixels: the same position, texture
/// coordinate, colour and depth at each pixel centre, so that they draw what the quad draws there.
void Quad_AppendCut(std::span<const SpriteVertex> six, const DrawPlacement& placement, const PixelRect& rect,
                    std::vector<SpriteVertex>& out);

} // namespace vornak::gpu
