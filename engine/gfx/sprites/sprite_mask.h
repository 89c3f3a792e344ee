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
/// read from the game data views the data's own bytes (the game data outlives every sprite made
/// from it), so a level's large masks are held once; a mask built at run time holds its bytes.
struct SpriteMask {
    int32_t width = 0;
    int32_t height = 0;

  private:
    std::vector<uint8_t> m_own; ///< before `bits`, which may view it

  public:
    std::span<const uint8_t> bits;

    SpriteMask() = default;
    SpriteMask(int32_t w, int32_t h, std::span<const uint8_t> stored) : width(w), height(h), bits(stored) {}
    SpriteMask(int32_t w, int32_t h, std::vector<uint8_t> own)
        : width(w), height(h), m_own(std::move(own)), bits(m_own) {}
    SpriteMask(const SpriteMask& other)
        : width(other.width), height(other.height), m_own(other.m_own), bits(other.ViewOfCopy(m_own)) {}
    SpriteMask& operator=(const SpriteMask& other) {
        if (this != &other) *this = SpriteMask(other);
        return *this;
    }
    // A moved vector keeps its buffer, so the view stays valid.
    SpriteMask(SpriteMask&&) noexcept = default;
    SpriteMask& operator=(SpriteMask&&) noexcept = default;

    /// False outside the mask.
    bool Solid(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    }

  private:
    /// `bits` for a copy whose own bytes are `copied`.
    std::span<const uint8_t> ViewOfCopy(const std::vector<uint8_t>& copied) const {
        return bits.data() == m_own.data() ? std::span<const uint8_t>(copied) : bits;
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
