#pragma once

#include "platform/gpu/gpu.h"

#include <algorithm>
#include <cstdint>

// Rectangle arithmetic of the device's bookkeeping of where draws and clears land.
namespace vornak::gpu {

inline bool PixelRect_IsEmpty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
}

/// Its pixels; none for an empty rectangle.
inline int64_t PixelRect_Area(const PixelRect& r) {
    return PixelRect_IsEmpty(r) ? 0 : int64_t{r.width} * r.height;
}

/// The overlap of a and b; the sums are taken wide, as viewports may reach far off the target.
inline PixelRect PixelRect_Intersect(const PixelRect& a, const PixelRect& b) {
    const int64_t x0 = std::max<int64_t>(a.x, b.x), y0 = std::max<int64_t>(a.y, b.y);
    const int64_t x1 = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t y1 = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

/// The smallest rectangle holding a and b (both inside one target).
inline PixelRect PixelRect_Bounds(const PixelRect& a, const PixelRect& b) {
    if (PixelRect_IsEmpty(a)) return b;
    if (PixelRect_IsEmpty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The smallest rectangle holding what of `a` lies outside `b`.
inline PixelRect PixelRect_DifferenceBounds(const PixelRect& a, const PixelRect& b) {
    const PixelRect cut = PixelRect_Intersect(a, b);
    if (PixelRect_IsEmpty(cut)) return a;
    const bool all_columns = cut.x == a.x && cut.width == a.width;
    const bool all_rows = cut.y == a.y && cut.height == a.height;
    if (all_columns && all_rows) return {};
    // Only a cut through the whole of one side leaves less of the other.
    const auto remaining = [](int start, int length, int cut_start, int cut_length, int& out_start,
                              int& out_length) {
        const int end = start + length, cut_end = cut_start + cut_length;
        const int first = cut_start > start ? start : cut_end;
        const int last = cut_end < end ? end : cut_start;
        out_start = first;
        out_length = last - first;
    };
    PixelRect left = a;
    if (all_columns) remaining(a.y, a.height, cut.y, cut.height, left.y, left.height);
    if (all_rows) remaining(a.x, a.width, cut.x, cut.width, left.x, left.width);
    return left;
}

} // namespace vornak::gpu
