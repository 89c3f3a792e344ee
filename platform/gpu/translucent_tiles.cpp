#include "platform/gpu/translucent_tiles.h"

#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vornak::gpu {

namespace {

/// Whether every texel of `part` (inside `rect`, whose pixels of `bytes` each start at `pixels`)
/// has an alpha of `alpha`.
bool AllOfAlpha(const PixelRect& rect, const uint8_t* pixels, size_t bytes, const PixelRect& part,
                uint8_t alpha) {
    for (int y = part.y; y < part.y + part.height; ++y) {
        const uint8_t* row = pixels + (static_cast<size_t>(y - rect.y) * static_cast<size_t>(rect.width) +
                                       static_cast<size_t>(part.x - rect.x)) *
                                          bytes;
        for (int x = 0; x < part.width; ++x)
            if (row[static_cast<size_t>(x) * bytes + bytes - 1] != alpha) return false;
    }
    return true;
}

/// Marks the tiles whose part in `rect` holds a texel of another alpha than `alpha`, and unmarks
/// those wholly in `rect` that hold none.
void RecordTiles(LitTiles& tiles, const PixelRect& rect, const uint8_t* pixels, int pixel_bytes,
                 uint8_t alpha) {
    for (int y = rect.y; y < rect.y + rect.height;) {
        const PixelRect row_tile = tiles.TileAt(rect.x, y);
        for (int x = rect.x; x < rect.x + rect.width;) {
            const PixelRect tile = tiles.TileAt(x, y);
            const PixelRect part = PixelRect_Intersect(tile, rect);
            if (!AllOfAlpha(rect, pixels, static_cast<size_t>(pixel_bytes), part, alpha)) {
                tiles.Mark(part);
            } else if (part == tile) {
                tiles.Unmark(tile);
            }
            x = tile.x + tile.width;
        }
        y = row_tile.y + row_tile.height;
    }
}

} // namespace

void TranslucentTiles_Record(LitTiles& tiles, const PixelRect& rect, const uint8_t* pixels, int pixel_bytes) {
    RecordTiles(tiles, rect, pixels, pixel_bytes, 0xFF);
}

void VisibleTiles_Record(LitTiles& tiles, const PixelRect& rect, const uint8_t* pixels, int pixel_bytes) {
    RecordTiles(tiles, rect, pixels, pixel_bytes, 0);
}

PixelRect LitTiles_LargestUnmarked(const LitTiles& tiles, const PixelRect& within) {
    // The tiles' edges along each axis, cut to `within`.
    std::array<int, LitTiles::kMaxTiles + 1> xs, ys;
    size_t columns = 0, rows = 0;
    for (int x = within.x; x < within.x + within.width;
         x = tiles.TileAt(x, within.y).x + tiles.TileAt(x, within.y).width)
        xs[columns++] = x;
    for (int y = within.y; y < within.y + within.height;
         y = tiles.TileAt(within.x, y).y + tiles.TileAt(within.x, y).height)
        ys[rows++] = y;
    xs[columns] = within.x + within.width;
    ys[rows] = within.y + within.height;
    // Row by row, the pixels of unmarked tiles straight above each column (itself included), and
    // the largest rectangle under that skyline: each column's height spans the columns around it
    // that are no lower.
    std::array<int, LitTiles::kMaxTiles> height{};
    std::array<size_t, LitTiles::kMaxTiles + 1> rising;
    PixelRect best;
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns; ++c) {
            const PixelRect tile{xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]};
            height[c] = tiles.AnyMarked(tile) ? 0 : height[c] + tile.height;
        }
        size_t depth = 0;
        for (size_t c = 0; c <= columns; ++c) {
            const int h = c < columns ? height[c] : 0;
            while (depth > 0 && height[rising[depth - 1]] >= h) {
                const int top = height[rising[--depth]];
                const int left = depth > 0 ? xs[rising[depth - 1] + 1] : xs[0];
                const PixelRect found{left, ys[r + 1] - top, xs[c] - left, top};
                if (int64_t{found.width} * found.height > int64_t{best.width} * best.height) best = found;
            }
            rising[depth++] = c;
        }
    }
    return best;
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
