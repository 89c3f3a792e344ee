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

/// The shift when the draw copies its texture texel for texel: every vertex lands where its
/// texture coordinate does after one whole-pixel shift, flat (no perspective), so each pixel
/// centre samples the centre of one texel; nullopt otherwise. Mesa's software rasteriser gives
/// such draws, untinted, the same pixels on its 8-bit linear path as on its general one. `clip`
/// maps the vertices to clip space with row 0 of the `viewport` at the top; `texture` is the
/// texture's size.
std::optional<TexelShift> Draw_TexelForTexelShift(std::span<const SpriteVertex> vertices, const Matrix4& clip,
                                                  const PixelRect& viewport, const PixelRect& texture);

} // namespace vornak::gpu
