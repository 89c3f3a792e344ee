#pragma once

#include "platform/gpu/gpu.h"

#include <cstddef>
#include <span>

namespace vornak::gpu {

/// The most rectangles PixelRects_DisjointCover takes.
inline constexpr size_t kMaxCoveredRects = 64;

/// Disjoint rectangles that hold every pixel of `rects` and, between spans of one band less than
/// `join_gap` apart, the pixels between them: the union cut into bands at every top and bottom
/// edge, the spans of each band merged, bands with the same spans as the band above joined to it.
/// Fills `out` and gives their number, or nothing when they do not fit (or more than
/// kMaxCoveredRects are given).
size_t PixelRects_DisjointCover(std::span<const PixelRect> rects, int join_gap, std::span<PixelRect> out);

} // namespace vornak::gpu
