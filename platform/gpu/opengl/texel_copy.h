#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/pixel_rect.h"

#include <optional>
#include <span>

namespace vornak::gpu {

/// A whole-pixel shift: a texel at (x, y) lands on the pixel at (x + this.x, y + this.y).
struct TexelShift {
    int x = 0, y = 0;
};

/// A whole scale and shift: a texel at (x, y) covers the x.. x + scale_x - 1, y.. y + scale_y - 1
/// pixels from (x * scale_x + shift.x, y * scale_y + shift.y).
struct TexelScale {
    int scale_x = 1, scale_y = 1;
    TexelShift shift;
};

/// The scale and shift when every vertex lands where its texture coordinate does after a whole
/// scale (1 or more) along each axis and one whole-pixel shift, flat (no perspective): sampled
/// nearest, each pixel centre then lies half a pixel or more inside one texel's cover. Mesa's
/// software rasteriser gives such draws, untinted, the same pixels on its 8-bit linear path as
/// on its general one. nullopt otherwise. `clip` maps the vertices to clip space with row 0 of
/// the `viewport` at the top; `texture` is the texture's size.
std::optional<TexelScale> Draw_WholeTexelScale(std::span<const SpriteVertex> vertices, const Matrix4& clip,
                                               const PixelRect& viewport, const PixelRect& texture);

} // namespace vornak::gpu
