#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/pixel_rect.h"

#include <span>

namespace vornak::gpu {

/// Whether the draw copies its texture texel for texel: every vertex lands where its texture
/// coordinate does after one whole-pixel shift, flat (no perspective), so each pixel centre
/// samples the centre of one texel. Mesa's software rasteriser gives such draws, untinted, the
/// same pixels on its 8-bit linear path as on its general one. `clip` maps the vertices to clip
/// space with row 0 of the `viewport` at the top; `texture` is the texture's size.
bool Draw_CopiesTexelForTexel(std::span<const SpriteVertex> vertices, const Matrix4& clip,
                              const PixelRect& viewport, const PixelRect& texture);

} // namespace vornak::gpu
