#pragma once

namespace vornak::gpu {

/// A rectangle in pixels of the current target, origin at the top-left corner, y downwards.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace vornak::gpu
