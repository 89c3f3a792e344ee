/*
 * Turns a decoded RGBA image into collision data: the tight box around its opaque pixels, or a
 * mask with one byte per pixel. A pixel counts as opaque when its alpha is strictly above the
 * tolerance. The box-based mask kinds ignore alpha and test pixel centres against the box instead.
 */
#include "engine/gfx/sprites/sprite_mask.h"

#include <algorithm>

namespace vornak {

namespace {

uint8_t AlphaAt(const RgbaImage& bitmap, uint32_t x, uint32_t y) {
    return bitmap.pixels[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3];
}

/// Whether the centre of pixel (x, y) lies in the shape inscribed in `box`.
bool InShape(MaskKind kind, const BoundingBox& box, int32_t x, int32_t y) {
    if (x < box.left || x > box.right || y < box.top || y > box.bottom) return false;
    if (kind == MaskKind::Rectangle) return true;
    // Box edges are inclusive, hence the + 1: a box from 0 to 3 has centre 2 and radius 2, so
    // pixel 0 (centre 0.5) gives dx = -0.75. A pixel that passed the range test proves the box is
    // not inverted, so both radii are at least 0.5.
    const double cx = (box.left + box.right + 1) * 0.5, cy = (box.top + box.bottom + 1) * 0.5;
    const double rx = (box.right - box.left + 1) * 0.5, ry = (box.bottom - box.top + 1) * 0.5;
    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    if (kind == MaskKind::Ellipse) return dx * dx + dy * dy <= 1.0;
    return std::abs(dx) + std::abs(dy) <= 1.0;
}

} // namespace

bool Bitmap_OpaqueRect(const RgbaImage& bitmap, uint8_t tolerance, BoundingBox* box) {
    // The edges start inverted, so the first opaque pixel sets all four; `right` still at -1 means
    // none was found.
    int64_t left = bitmap.width, top = bitmap.height, right = -1, bottom = -1;
    for (uint32_t y = 0; y < bitmap.height; ++y) {
        for (uint32_t x = 0; x < bitmap.width; ++x) {
            if (AlphaAt(bitmap, x, y) <= tolerance) continue;
            left = std::min<int64_t>(left, x);
            right = std::max<int64_t>(right, x);
            top = std::min<int64_t>(top, y);
            bottom = std::max<int64_t>(bottom, y);
        }
    }
    if (right < 0) return false;
    *box = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom)};
    return true;
}

void SpriteMask_Build(SpriteMask* mask, const RgbaImage& bitmap, MaskKind kind, uint8_t tolerance,
                      const BoundingBox& box, const SpriteMask* base) {
    mask->width = static_cast<int32_t>(bitmap.width);
    mask->height = static_cast<int32_t>(bitmap.height);
    // The bytes are cleared before `base` is read, so `base` must be a different mask from `mask`.
    mask->bits.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    // Solid prefers a non-empty `stored`, so a view left here would hide the new bytes.
    mask->stored = {};
    const bool addBase = base != nullptr && base->width == mask->width && base->height == mask->height;
    for (int32_t y = 0; y < mask->height; ++y) {
        for (int32_t x = 0; x < mask->width; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(mask->width) + static_cast<size_t>(x);
            const bool solid = kind == MaskKind::Precise ? AlphaAt(bitmap, static_cast<uint32_t>(x),
                                                                   static_cast<uint32_t>(y)) > tolerance
                                                         : InShape(kind, box, x, y);
            mask->bits[at] = (solid || (addBase && base->Solid(x, y))) ? 1 : 0;
        }
    }
}

} // namespace vornak
