/*
 * Sweeps down the sorted top and bottom edges of the input. In each band between neighbouring
 * edges it gathers the rectangles that span the band, merges their horizontal spans, then grows
 * the output rectangle above or opens a new one. The working storage is arrays sized by
 * kMaxCoveredRects, hence the check on entry. A result of 0 stands both for nothing to cover and
 * for a cover that does not fit.
 */
#include "platform/gpu/rect_cover.h"

#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <array>

namespace vornak::gpu {

namespace {

struct Span {
    int left, right;
    friend bool operator==(const Span&, const Span&) = default;
};

} // namespace

size_t PixelRects_DisjointCover(std::span<const PixelRect> rects, int join_gap, std::span<PixelRect> out) {
    if (rects.size() > kMaxCoveredRects) return 0;
    std::array<int, 2 * kMaxCoveredRects> edges;
    size_t edge_count = 0;
    for (const PixelRect& r : rects) {
        if (PixelRect_IsEmpty(r)) continue;
        edges[edge_count++] = r.y;
        edges[edge_count++] = r.y + r.height;
    }
    std::sort(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(edge_count));
    edge_count = static_cast<size_t>(
        std::unique(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(edge_count)) - edges.begin());
    std::array<Span, kMaxCoveredRects> above, band;
    std::array<size_t, kMaxCoveredRects> open; // the rectangle each span of the band above grows
    size_t above_count = 0, count = 0;
    for (size_t e = 0; e + 1 < edge_count; ++e) {
        // No input edge lies strictly between top and bottom, so a rectangle either spans the
        // whole band or misses it.
        const int top = edges[e], bottom = edges[e + 1];
        size_t spans = 0;
        for (const PixelRect& r : rects)
            if (!PixelRect_IsEmpty(r) && r.y <= top && r.y + r.height >= bottom)
                band[spans++] = {r.x, r.x + r.width};
        std::sort(band.begin(), band.begin() + static_cast<std::ptrdiff_t>(spans),
                  [](const Span& a, const Span& b) { return a.left < b.left; });
        size_t merged = 0;
        for (size_t s = 0; s < spans; ++s) {
            // With a join_gap of 0, spans 0 to 4 and 4 to 9 become 0 to 9; the max keeps a wide
            // span from shrinking when it contains the next.
            if (merged > 0 && band[s].left <= band[merged - 1].right + join_gap)
                band[merged - 1].right = std::max(band[merged - 1].right, band[s].right);
            else
                band[merged++] = band[s];
        }
        std::array<size_t, kMaxCoveredRects> grown;
        for (size_t s = 0; s < merged; ++s) {
            const Span* match = std::find(above.begin(), above.begin() + above_count, band[s]);
            if (match != above.begin() + above_count) {
                grown[s] = open[static_cast<size_t>(match - above.begin())];
                out[grown[s]].height += bottom - top;
                continue;
            }
            // Entries already written to out stay there, so the caller must go by the returned
            // number.
            if (count == out.size()) return 0;
            grown[s] = count;
            out[count++] = {band[s].left, top, band[s].right - band[s].left, bottom - top};
        }
        above = band;
        open = grown;
        above_count = merged;
    }
    return count;
}

} // namespace vornak::gpu
