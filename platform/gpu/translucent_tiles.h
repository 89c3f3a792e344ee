#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/lit_tiles.h"
#include "platform/gpu/pixel_rect.h"

#include <cstdint>
#include <span>

// What the device knows of the alpha of a texture made from pixels: which of its tiles hold only
// opaque texels, so that a draw sampling only those is known to be opaque there, and which hold
// only transparent ones, so that a draw sampling only those changes nothing there.
namespace vornak::gpu {

/// Records the tiles that `rect` of the texture touches, given its pixels there (rect.width x
/// rect.height of `pixel_bytes` each, alpha last, rows top to bottom): marked when the part held a texel that
/// is not opaque, unmarked when the whole tile lies in `rect` and every texel of it is opaque; tiles only
/// partly in `rect` whose part is opaque keep what they were.
void TranslucentTiles_Record(LitTiles& tiles, const PixelRect& rect, const uint8_t* pixels, int pixel_bytes);

/// As TranslucentTiles_Record, for the tiles that hold a texel of alpha above 0: marked when the part
/// held one, unmarked when the whole tile lies in `rect` and every texel of it has an alpha of 0.
void VisibleTiles_Record(LitTiles& tiles, const PixelRect& rect, const uint8_t* pixels, int pixel_bytes);

/// The largest rectangle of whole tiles (cut to `within`) that holds no marked tile within `within`,
/// by its pixels; empty when every tile there is marked.
PixelRect LitTiles_LargestUnmarked(const LitTiles& tiles, const PixelRect& within);

/// The texels of a width x height texture (`size`) that the vertices' texture coordinates span,
/// a texel wider on every side for filtering, within the texture.
PixelRect Vertices_TexelBounds(std::span<const SpriteVertex> vertices, const PixelRect& size);

} // namespace vornak::gpu
