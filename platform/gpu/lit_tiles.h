#pragma once

#include "platform/gpu/pixel_rect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vornak::gpu {

/// Which coarse tiles of a target may hold a pixel whose alpha draws took away from 0 since its
/// last clear: a finer record than one bounding rectangle, so that a layer with a few things drawn
/// far apart is sampled only around them. Tiles are 32 pixels a side, or wider on targets too
/// large for 64 of them along a side.
class LitTiles {
  public:
    static constexpr int kMaxTiles = 64;
    static constexpr int kTileSide = 32;

    LitTiles() = default;
    /// None lit, on a width x height target.
    LitTiles(int width, int height);

    /// The tiles `rect` touches may be lit.
    void Mark(const PixelRect& rect);
    /// The tiles wholly inside `rect` are not lit.
    void Unmark(const PixelRect& rect);
    /// Whether any tile `rect` touches may be lit.
    bool AnyMarked(const PixelRect& rect) const;
    /// The tile that holds pixel (x, y), cut to the target.
    PixelRect TileAt(int x, int y) const;
    /// Disjoint rectangles, within `within`, that hold every lit tile's pixels there: a run of lit
    /// tiles along a row of tiles, joined with the runs over the same columns in the rows below.
    /// Fills `out` and gives their number, or nothing when they do not fit.
    size_t Runs(const PixelRect& within, std::span<PixelRect> out) const;

  private:
    int m_width = 0, m_height = 0;
    int m_tile_width = kTileSide, m_tile_height = kTileSide;
    std::array<uint64_t, kMaxTiles> m_rows{}; ///< bit c of row r: tile (c, r) may be lit
};

} // namespace vornak::gpu
