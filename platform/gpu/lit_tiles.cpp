#include "platform/gpu/lit_tiles.h"

#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vornak::gpu {

namespace {

constexpr int kWordBits = 64;

int TileSide(int size) {
    return std::max(LitTiles::kTileSide, (size + LitTiles::kMaxTiles - 1) / LitTiles::kMaxTiles);
}

/// Bits first .. last (inclusive) of one word, counted from the word's first bit `base`.
uint64_t WordBits(int first, int last, int base) {
    const int from = std::max(first - base, 0), to = std::min(last - base, kWordBits - 1);
    if (to < from) return 0;
    const int count = to - from + 1;
    const uint64_t ones = count >= kWordBits ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return ones << from;
}

template <typename Row> void SetBits(Row& row, int first, int last) {
    for (int word = first / kWordBits; word <= last / kWordBits; ++word)
        row[static_cast<size_t>(word)] |= WordBits(first, last, word * kWordBits);
}

template <typename Row> void ClearBits(Row& row, int first, int last) {
    for (int word = first / kWordBits; word <= last / kWordBits; ++word)
        row[static_cast<size_t>(word)] &= ~WordBits(first, last, word * kWordBits);
}

template <typename Row> bool AnyBits(const Row& row, int first, int last) {
    for (int word = first / kWordBits; word <= last / kWordBits; ++word)
        if ((row[static_cast<size_t>(word)] & WordBits(first, last, word * kWordBits)) != 0) return true;
    return false;
}

/// The first set bit of `row` at `from` or after, or `end` when none lies before it.
template <typename Row> int NextSet(const Row& row, int from, int end) {
    for (int word = from / kWordBits; word * kWordBits < end; ++word) {
        const uint64_t bits = row[static_cast<size_t>(word)] & WordBits(from, end - 1, word * kWordBits);
        if (bits != 0) return std::min(word * kWordBits + std::countr_zero(bits), end);
    }
    return end;
}

// More than the rasterizer's snapping moves a vertex, far less than the half pixel between a
// pixel's centre and its edges.
constexpr double kSnapSlack = 1.0 / 64;

/// The whole pixels, from `first` up to `end` and within [from, to), that what spans [low, high]
/// on one axis can reach: those whose centres it holds, or, grown, those it touches and `grow`
/// more.
void PixelSpan(double low, double high, int grow, int from, int to, int& first, int& end) {
    const double a = grow > 0 ? std::floor(low) - grow : std::ceil(low - 0.5 - kSnapSlack);
    const double b = grow > 0 ? std::ceil(high) + grow : std::floor(high - 0.5 + kSnapSlack) + 1;
    first = static_cast<int>(std::max(a, double(from)));
    end = static_cast<int>(std::min(b, double(to)));
}

template <typename Row> Row Inverted(const Row& row) {
    Row inverted;
    for (size_t word = 0; word < row.size(); ++word)
        inverted[word] = ~row[word];
    return inverted;
}

/// Bit b: block b, the `grain` bits from b * grain on, holds a set bit of `row` within
/// [first, end).
template <typename Row> Row BlockRow(const Row& row, int first, int end, int grain) {
    Row blocks{};
    if (grain == 1) {
        SetBits(blocks, first, end - 1);
        for (size_t word = 0; word < row.size(); ++word)
            blocks[word] &= row[word];
        return blocks;
    }
    for (int block = first / grain; block * grain < end; ++block)
        if (AnyBits(row, std::max(block * grain, first), std::min(block * grain + grain, end) - 1))
            blocks[static_cast<size_t>(block / kWordBits)] |= uint64_t{1} << (block % kWordBits);
    return blocks;
}

/// The x extent of the triangle where it lies between the rows y0 and y1 (y0 <= y1); false when
/// it does not reach them.
bool SlabExtent(const std::array<double, 3>& xs, const std::array<double, 3>& ys, double y0, double y1,
                double& left, double& right) {
    left = 1e300, right = -1e300;
    const auto add = [&](double x) { left = std::min(left, x), right = std::max(right, x); };
    for (size_t i = 0; i < 3; ++i) {
        if (ys[i] >= y0 && ys[i] <= y1) add(xs[i]);
        const size_t j = (i + 1) % 3;
        // Where the edge from vertex i to vertex j crosses either row.
        for (const double y : {y0, y1}) {
            if ((ys[i] < y) == (ys[j] < y) || ys[i] == ys[j]) continue;
            add(xs[i] + (y - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i]));
        }
    }
    return left <= right;
}

} // namespace

LitTiles::LitTiles(int width, int height)
    : m_width(width), m_height(height), m_tile_width(TileSide(width)), m_tile_height(TileSide(height)) {}

void LitTiles::Mark(const PixelRect& rect) {
    const PixelRect r = PixelRect_Intersect(rect, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(r)) return;
    const int first = r.x / m_tile_width, last = (r.x + r.width - 1) / m_tile_width;
    for (int row = r.y / m_tile_height; row <= (r.y + r.height - 1) / m_tile_height; ++row)
        SetBits(m_rows[static_cast<size_t>(row)], first, last);
}

void LitTiles::MarkTriangle(const std::array<double, 3>& xs, const std::array<double, 3>& ys,
                            const PixelRect& within, int grow) {
    const PixelRect w = PixelRect_Intersect(within, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(w)) return;
    int top = 0, bottom = 0;
    PixelSpan(std::min({ys[0], ys[1], ys[2]}), std::max({ys[0], ys[1], ys[2]}), grow, w.y, w.y + w.height,
              top, bottom);
    // A pixel of rows [y0, y1) that the triangle reaches has its centre in it, or within `grow`
    // of it grown, so within the triangle's extent between those rows' centres (or `grow` past
    // their edges).
    for (int y0 = top; y0 < bottom;) {
        const int y1 = std::min((y0 / m_tile_height + 1) * m_tile_height, bottom);
        const double slab_top = grow > 0 ? double(y0) - grow : y0 + 0.5 - kSnapSlack;
        const double slab_bottom = grow > 0 ? double(y1) + grow : y1 - 0.5 + kSnapSlack;
        double left = 0, right = 0;
        int x0 = 0, x1 = 0;
        if (SlabExtent(xs, ys, slab_top, slab_bottom, left, right)) {
            PixelSpan(left, right, grow, w.x, w.x + w.width, x0, x1);
            if (x1 > x0) Mark({x0, y0, x1 - x0, y1 - y0});
        }
        y0 = y1;
    }
}

void LitTiles::MarkRectangle(double left, double top, double right, double bottom, const PixelRect& within) {
    const PixelRect w = PixelRect_Intersect(within, {0, 0, m_width, m_height});
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    PixelSpan(left, right, 0, w.x, w.x + w.width, x0, x1);
    PixelSpan(top, bottom, 0, w.y, w.y + w.height, y0, y1);
    if (x1 > x0 && y1 > y0) Mark({x0, y0, x1 - x0, y1 - y0});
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
    for (int row = first_row; row < end_row; ++row)
        ClearBits(m_rows[static_cast<size_t>(row)], first_column, end_column - 1);
}

bool LitTiles::AnyMarked(const PixelRect& rect) const {
    const PixelRect r = PixelRect_Intersect(rect, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(r)) return false;
    const int first = r.x / m_tile_width, last = (r.x + r.width - 1) / m_tile_width;
    for (int row = r.y / m_tile_height; row <= (r.y + r.height - 1) / m_tile_height; ++row)
        if (AnyBits(m_rows[static_cast<size_t>(row)], first, last)) return true;
    return false;
}

PixelRect LitTiles::TileAt(int x, int y) const {
    return PixelRect_Intersect(
        {x / m_tile_width * m_tile_width, y / m_tile_height * m_tile_height, m_tile_width, m_tile_height},
        {0, 0, m_width, m_height});
}

LitTiles::Row LitTiles::RowsUnion(int first, int last) const {
    Row row{};
    for (int r = first; r <= last; ++r)
        for (size_t word = 0; word < row.size(); ++word)
            row[word] |= m_rows[static_cast<size_t>(r)][word];
    return row;
}

size_t LitTiles::Runs(const PixelRect& within, std::span<PixelRect> out, int min_side) const {
    const PixelRect w = PixelRect_Intersect(within, {0, 0, m_width, m_height});
    if (PixelRect_IsEmpty(w) || !AnyMarked(w)) return 0;
    const int side = std::min(m_tile_width, m_tile_height);
    for (int grain = std::max(1, (min_side + side - 1) / side); grain <= kMaxTiles; grain *= 2)
        if (const size_t count = GrainRuns(w, out, grain); count > 0) return count;
    return 0;
}

size_t LitTiles::GrainRuns(const PixelRect& w, std::span<PixelRect> out, int grain) const {
    // While the rows are gathered a run is held in tile blocks: x and y its first column and
    // row, width and height its last.
    const int first_column = w.x / m_tile_width, end_column = (w.x + w.width - 1) / m_tile_width + 1;
    const int first_row = w.y / m_tile_height, last_row = (w.y + w.height - 1) / m_tile_height;
    const int first_block = first_column / grain, end_block = (end_column - 1) / grain + 1;
    // The runs that end on the block row before, and those that go on to this one.
    std::array<uint32_t, kMaxTiles> runs_a, runs_b;
    uint32_t *open = runs_a.data(), *still_open = runs_b.data();
    size_t open_count = 0, count = 0;
    for (int block_row = first_row / grain; block_row <= last_row / grain; ++block_row) {
        const Row blocks = BlockRow(RowsUnion(std::max(block_row * grain, first_row),
                                              std::min(block_row * grain + grain - 1, last_row)),
                                    first_column, end_column, grain);
        size_t still_count = 0, below = 0;
        for (int first = NextSet(blocks, first_block, end_block); first < end_block;) {
            const int end = NextSet(Inverted(blocks), first, end_block);
            const int last = end - 1;
            while (below < open_count && out[open[below]].x < first)
                ++below;
            if (below < open_count && out[open[below]].x == first && out[open[below]].width == last) {
                out[open[below]].height = block_row;
                still_open[still_count++] = open[below++];
            } else {
                if (count == out.size()) return 0;
                out[count] = {first, block_row, last, block_row};
                still_open[still_count++] = static_cast<uint32_t>(count++);
            }
            first = NextSet(blocks, end, end_block);
        }
        std::swap(open, still_open);
        open_count = still_count;
    }
    const int block_width = grain * m_tile_width, block_height = grain * m_tile_height;
    for (size_t i = 0; i < count; ++i) {
        PixelRect& run = out[i];
        run = PixelRect_Intersect({run.x * block_width, run.y * block_height,
                                   (run.width - run.x + 1) * block_width,
                                   (run.height - run.y + 1) * block_height},
                                  w);
    }
    return count;
}

} // namespace vornak::gpu
