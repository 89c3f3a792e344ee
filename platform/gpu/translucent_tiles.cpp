#include "platform/gpu/translucent_tiles.h"

#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <cmath>

namespace vornak::gpu {

namespace {

/// Whether every texel of `part` (inside `rect`, whose pixels of `bytes` each start at `pixels`)
/// is opaque.
bool AllOpaque(const PixelRect& rect, const uint8_t* pixels, size_t bytes, const PixelRect& part) {
    for (int y = part.y; y < part.y + part.height; ++y) {
        const uint8_t* row = pixels + (static_cast<size_t>(y - rect.y) * static_cast<size_t>(rect.width) +
                                       static_cast<size_t>(part.x - rect.x)) *
                                          bytes;
        for (int x = 0; x < part.width; ++x)
            if (row[static_cast<size_t>(x) * bytes + bytes - 1] != 0xFF) return false;
    }
    return true;
}

} // namespace

void TranslucentTiles_Record(LitTiles& tiles, const PixelRect& rect, const uint8_t* pixels, int pixel_bytes) {
    for (int y = rect.y; y < rect.y + rect.height;) {
        const PixelRect row_tile = tiles.TileAt(rect.x, y);
        for (int x = rect.x; x < rect.x + rect.width;) {
            const PixelRect tile = tiles.TileAt(x, y);
            const PixelRect part = PixelRect_Intersect(tile, rect);
            if (!AllOpaque(rect, pixels, static_cast<size_t>(pixel_bytes), part)) {
                tiles.Mark(part);
            } else if (part == tile) {
                tiles.Unmark(tile);
            }
            x = tile.x + tile.width;
        }
        y = row_tile.y + row_tile.height;
    }
}

PixelRect Vertices_TexelBounds(std::span<const SpriteVertex> vertices, const PixelRect& size) {
    if (vertices.empty()) return {};
    float u0 = vertices[0].u, u1 = u0, v0 = vertices[0].v, v1 = v0;
    for (const SpriteVertex& v : vertices) {
        u0 = std::min(u0, v.u);
        u1 = std::max(u1, v.u);
        v0 = std::min(v0, v.v);
        v1 = std::max(v1, v.v);
    }
    const auto texel = [](float t, int extent) {
        return std::clamp(std::floor(static_cast<double>(t) * extent), -1.0, static_cast<double>(extent));
    };
    const int x0 = static_cast<int>(texel(u0, size.width)) - 1,
              x1 = static_cast<int>(texel(u1, size.width)) + 2;
    const int y0 = static_cast<int>(texel(v0, size.height)) - 1,
              y1 = static_cast<int>(texel(v1, size.height)) + 2;
    return PixelRect_Intersect({x0, y0, x1 - x0, y1 - y0}, size);
}

} // namespace vornak::gpu
