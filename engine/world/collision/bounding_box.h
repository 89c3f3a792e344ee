#pragma once

#include <cstdint>

namespace vornak {

/// Inclusive pixel bounds: a coordinate c lies inside horizontally when left <= c < right + 1.
struct BoundingBox {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;

    bool operator==(const BoundingBox&) const = default;
};

} // namespace vornak
