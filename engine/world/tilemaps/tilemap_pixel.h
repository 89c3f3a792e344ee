#pragma once

#include <cstdint>

namespace vornak {

/// A tilemap as the room sees it: its top-left corner in the room (the map's position plus its
/// layer's offset), its tile size in pixels and its size in cells.
struct TilemapPlacement {
    float left = 0, top = 0;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t width = 0, height = 0;
};

/// The cell under room pixel (x, y). Computed in single precision as the game sees it: the
/// pixel's offset from the corner, floored after multiplying by the reciprocal tile size.
struct TilemapPixelCell {
    bool inside = false;    ///< false: the pixel is left of, above, right of or below the map
    int32_t cx = 0, cy = 0; ///< unclamped: rounding can give width or height at the far edge
    /// The cell clamped into the map.
    int32_t ClampedX(int32_t width) const;
    int32_t ClampedY(int32_t height) const;
};

TilemapPixelCell Tilemap_PixelToCell(const TilemapPlacement& map, float x, float y);

} // namespace vornak
