#include "engine/world/tilemaps/tilemap_pixel.h"

#include <algorithm>
#include <cmath>

namespace vornak {
namespace {

int32_t Clamp(int32_t value, int32_t size) {
    return std::clamp(value, 0, std::max(size - 1, 0));
}

} // namespace

int32_t TilemapPixelCell::ClampedX(int32_t width) const {
    return Clamp(cx, width);
}

int32_t TilemapPixelCell::ClampedY(int32_t height) const {
    return Clamp(cy, height);
}

TilemapPixelCell Tilemap_PixelToCell(const TilemapPlacement& map, float x, float y) {
    const float px = x - map.left, py = y - map.top;
    const float tw = static_cast<float>(map.tileWidth), th = static_cast<float>(map.tileHeight);
    TilemapPixelCell cell;
    // Also outside for a tile size of 0 or below: no pixel is then below the map's extent.
    if (px < 0 || px >= tw * static_cast<float>(map.width) || py < 0 ||
        py >= th * static_cast<float>(map.height))
        return cell;
    cell.inside = true;
    cell.cx = static_cast<int32_t>(std::floor(px * (1.0f / tw)));
    cell.cy = static_cast<int32_t>(std::floor(py * (1.0f / th)));
    return cell;
}

} // namespace vornak
