#pragma once

#include "engine/data/png_codec.h"
#include "engine/world/collision/bounding_box.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vornak {

/// Mask kinds of sprite_collision_mask.
enum class MaskKind : int32_t { Precise = 0, Rectangle = 1, Ellipse = 2, Diamond = 3 };

/// One frame's collision mask: width x height bytes, row-major, 1 where the pixel is solid. A mask
/// built at run time owns its bytes (`bits`); one stored in the game data is read where it lies
/// (`stored`, which outlives the sprites): its pages load only when a collision first reads them.
struct SpriteMask {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits;
    std::span<const uint8_t> stored;

    /// False outside the mask.
    bool Solid(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const uint8_t* bytes = stored.empty() ? bits.data() : stored.data();
        return bytes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    }
};

/// The extent of the pixels whose alpha is above `tolerance`; false (box untouched) when none is.
bool Bitmap_OpaqueRect(const RgbaImage& bitmap, uint8_t tolerance, BoundingBox* box);

/// Fills `mask` (sized to the bitmap) for the kind: precise takes the pixels whose alpha is above
/// `tolerance`, the other kinds fill the rectangle `box`, the ellipse or the diamond inscribed in
/// it. With `base` (same size) its solid bytes are added.
void SpriteMask_Build(SpriteMask* mask, const RgbaImage& bitmap, MaskKind kind, uint8_t tolerance,
                      const BoundingBox& box, const SpriteMask* base);

} // namespace vornak
