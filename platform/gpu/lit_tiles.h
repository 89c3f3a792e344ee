#pragma once

#include "platform/gpu/pixel_rect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vornak::gpu {

/// Which small tiles of a target may hold a pixel whose alpha draws took away from 0 since its
/// last clear: a finer record than one bounding rectangle, so that a layer with a few things drawn
/// far apart is sampled only around them. Tiles are 8 pixels a side, or wider on targets too
/// large for 256 of them along a side.
class LitTiles {
  public:
    static constexpr int kMaxTiles = 256;
    static constexpr int kTileSide = 8;

    LitTiles() = default;
    /// None lit, on a width x height target.
    LitTiles(int width, int height);

    /// The tiles `rect` touches may be lit.
    void Mark(const PixelRect& rect);
    /// The tiles a triangle with these corners (target pixels; all three alike for a point, two
    /// for a line) may light, within `within`: along each row of tiles only the columns the
    /// triangle crosses there. A triangle covers only pixels whose centres lie inside it; points
    /// and lines have a width, and are taken `grow` pixels wider on every side.
    void MarkTriangle(const std::array<double, 3>& xs, const std::array<double, 3>& ys,
                      const PixelRect& within, int grow);
    /// The tiles that the pixels whose centres lie in [left, right] x [top, bottom] (target
    /// pixels) touch, within `within`: what the two triangles of such a rectangle mark.
    void MarkRectangle(double left, double top, double right, double bottom, const PixelRect& within);
    /// The tiles wholly inside `rect` are not lit.
    void Unmark(const PixelRect& rect);
    /// Whether any tile `rect` touches may be lit.
    bool AnyMarked(const PixelRect& rect) const;
    /// The tile that holds pixel (x, y), cut to the target.
    PixelRect TileAt(int x, int y) const;
    /// Disjoint rectangles, within `within`, that hold every lit tile's pixels there: a run of lit
    /// blocks along a row of blocks, joined with the runs over the same columns in the rows below.
    /// Blocks are squares of tiles at least `min_side` pixels a side; when the runs do not fit in
    /// `out` they are taken over blocks twice as wide, and so on. Fills `out` and gives their
    /// number, or nothing when even one block a row does not fit.
    size_t Runs(const PixelRect& within, std::span<PixelRect> out, int min_side = 0) const;

  private:
    static constexpr int kWords = kMaxTiles / 64;
    using Row = std::array<uint64_t, kWords>;

    /// Runs over blocks of `grain` x `grain` tiles, or 0 when they do not fit.
    size_t GrainRuns(const PixelRect& within, std::span<PixelRect> out, int grain) const;
    /// Row `row` of tiles, or the rows `first` .. `last` together.
    Row RowsUnion(int first, int last) const;

    int m_width = 0, m_height = 0;
    int m_tile_width = kTileSide, m_tile_height = kTileSide;
    std::array<Row, kMaxTiles> m_rows{}; ///< bit c of row r: tile (c, r) may be lit
};

} // namespace vornak::gpu
