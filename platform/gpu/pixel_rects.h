#pragma once

#include "platform/gpu/gpu.h"

#include <algorithm>
#include <cstdint>

// Rectangle arithmetic of the device's bookkeeping of where draws and clears land.
namespace vornak::gpu {

inline bool PixelRect_IsEmpty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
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

} // namespace vornak::gpu
