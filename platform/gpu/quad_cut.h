#pragma once

#include "platform/gpu/draw_coverage.h"

#include <optional>
#include <span>
#include <vector>

namespace vornak::gpu {

/// A rectangle of two triangles that copies texels one for one onto the pixels it covers: the
/// pixel at (cover.x + i, cover.y + j) samples, nearest, the texel at (texel_x + i, texel_y + j).
struct TexelCopyQuad {
    PixelRect cover;
    int texel_x = 0, texel_y = 0;
};

/// The copy a quad (six vertices, two triangles) of one colour and one depth makes of a texture
/// of `size`, placed flat (no perspective), unflipped; nullopt for any other quad, or one that
/// covers no pixel.
std::optional<TexelCopyQuad> Quad_TexelCopy(std::span<const SpriteVertex> six, const DrawPlacement& placement,
                                            const PixelRect& size);

/// Appends to `out` two triangles over `rect` (whole pixels inside the quad's cover) whose every
/// attribute follows the quad's own affine map from target pixels: the same position, texture
/// coordinate, colour and depth at each pixel centre, so that they draw what the quad draws there.
void Quad_AppendCut(std::span<const SpriteVertex> six, const DrawPlacement& placement, const PixelRect& rect,
                    std::vector<SpriteVertex>& out);

} // namespace vornak::gpu
