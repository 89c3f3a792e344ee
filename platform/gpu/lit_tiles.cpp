#include "platform/gpu/lit_tiles.h"

#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <bit>

namespace vornak::gpu {

namespace {

int TileSide(int size) {
    return std::max(LitTiles::kTileSide, (size + LitTiles::kMaxTiles - 1) / LitTiles::kMaxTiles);
}

/// Bits first .. last (inclusive).
uint64_t ColumnBits(int first, int last) {
    const int count = last - first + 1;
    const uint64_t ones = count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return ones << first;
}

} // namespace

LitTiles::LitTiles(int width, int height)
    : m_width(width), m_height(height), m_tile_width(TileSide(width)), m_tile_height(TileSide(height)) {}

void LitTiles::Mark(const PixelRect& rect) {
    const PixelRect r = PixelRect_Intersect(rect, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(r)) return;
    const uint64_t bits = ColumnBits(r.x / m_tile_width, (r.x + r.width - 1) / m_tile_width);
    for (int row = r.y / m_tile_height; row <= (r.y + r.height - 1) / m_tile_height; ++row)
        m_rows[static_cast<size_t>(row)] |= bits;
}

void LitTiles::Unmark(const PixelRect& rect) {
    const PixelRect r = PixelRect_Intersect(rect, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(r)) return;
    // The last tile along a side may be cut short by the target's edge.
    const auto whole = [](int start, int length, int side, int size, int& first, int& end) {
        first = (start + side - 1) / side;
        end = start + length >= size ? (size + side - 1) / side : (start + length) / side;
    };
    int first_column = 0, end_column = 0, first_row = 0, end_row = 0;
    whole(r.x, r.width, m_tile_width, m_width, first_column, end_column);
    whole(r.y, r.height, m_tile_height, m_height, first_row, end_row);
    if (end_column <= first_column) return;
    const uint64_t keep = ~ColumnBits(first_column, end_column - 1);
    for (int row = first_row; row < end_row; ++row)
        m_rows[static_cast<size_t>(row)] &= keep;
}

bool LitTiles::AnyMarked(const PixelRect& rect) const {
    const PixelRect r = PixelRect_Intersect(rect, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(r)) return false;
    const uint64_t bits = ColumnBits(r.x / m_tile_width, (r.x + r.width - 1) / m_tile_width);
    for (int row = r.y / m_tile_height; row <= (r.y + r.height - 1) / m_tile_height; ++row)
        if ((m_rows[static_cast<size_t>(row)] & bits) != 0) return true;
    return false;
}

PixelRect LitTiles::TileAt(int x, int y) const {
    return PixelRect_Intersect(
        {x / m_tile_width * m_tile_width, y / m_tile_height * m_tile_height, m_tile_width, m_tile_height},
        {0, 0, m_width, m_height});
}

size_t LitTiles::Runs(const PixelRect& within, std::span<PixelRect> out) const {
    const PixelRect w = PixelRect_Intersect(within, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(w)) return 0;
    struct Run {
        int first_column, last_column, first_row, last_row;
    };
    std::array<Run, kMaxTiles> runs;
    const size_t capacity = std::min(out.size(), runs.size());
    size_t count = 0;
    const uint64_t columns = ColumnBits(w.x / m_tile_width, (w.x + w.width - 1) / m_tile_width);
    for (int row = w.y / m_tile_height; row <= (w.y + w.height - 1) / m_tile_height; ++row) {
        uint64_t bits = m_rows[static_cast<size_t>(row)] & columns;
        while (bits != 0) {
            const int first = std::countr_zero(bits);
            const int last = first + std::countr_one(bits >> first) - 1;
            bits &= ~ColumnBits(first, last);
            Run* below = std::find_if(
                runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(count), [&](const Run& run) {
                    return run.last_row == row - 1 && run.first_column == first && run.last_column == last;
                });
            if (below != runs.begin() + static_cast<std::ptrdiff_t>(count)) {
                below->last_row = row;
                continue;
            }
            if (count == capacity) return 0;
            runs[count++] = {first, last, row, row};
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const Run& run = runs[i];
        const PixelRect tiles{run.first_column * m_tile_width, run.first_row * m_tile_height,
                              (run.last_column - run.first_column + 1) * m_tile_width,
                              (run.last_row - run.first_row + 1) * m_tile_height};
        out[i] = PixelRect_Intersect(tiles, w);
    }
    return count;
}

} // namespace vornak::gpu
