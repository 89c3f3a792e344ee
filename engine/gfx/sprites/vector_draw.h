#pragma once

#include "engine/gfx/sprites/vector_sprite.h"

#include <array>
#include <cstdint>
#include <span>

/// Drawing vector sprite frames: their placed shapes turned into triangles of the vertex batch,
/// with anti-aliased fringes and the placed objects' colour transforms. Main thread only; the
/// point tables are shared work space, so the drawing is not re-entrant.
namespace vornak {

class CSprite;

/// The gradient square -16384..16384 mapped onto 0..1.
inline VectorMatrix GradientSquare() {
    VectorMatrix m;
    m.m[0][0] = m.m[1][1] = 1.0f / 32768.0f;
    m.m[3][0] = m.m[3][1] = 0.5f;
    return m;
}

/// What a frame drawing hands the shape emitter for one placed shape.
struct VectorShapeRequest {
    const VectorItem* shape = nullptr;
    /// The items of the shape's sprite, where bitmap fills find their bitmaps.
    std::span<const VectorItem> items;
    /// The sprite's texture-page entries, where fills of block version 8 on find their textures.
    std::span<const TexturePageEntry> pageEntries;
    /// Object to screen: x' = m00 x + m10 y + m30, y' = m01 x + m11 y + m31.
    VectorMatrix transform;
    float fringeScale = 1.0f;
    /// Gradient coordinates to the gradient texture's 0..1: the gradient square, -16384..16384
    /// twentieths on both axes.
    VectorMatrix gradientSpace = GradientSquare();
    bool antiAlias = true;
    /// Solid fills and lines drawn with `solidTexture` at the texel (solidU, solidV) instead of
    /// untextured vertices.
    bool texturedSolids = false;
    int32_t solidTexture = -1;
    float solidU = 0, solidV = 0;
    /// Red, green, blue, alpha; 0..255 taken as 8.8 fixed point.
    std::array<int32_t, 4> fillScale{256, 256, 256, 256};
    std::array<int32_t, 4> fringeColourScale{256, 256, 256, 0};
    std::array<int32_t, 4> multiplier{256, 256, 256, 256};
    std::array<int32_t, 4> addend{};
    std::array<int32_t, 4> fringeAddend{};
};

/// The largest point count a subshape may have to be drawn.
constexpr size_t kVectorMaxPoints = 65536;

/// Emits one shape; answers the number of triangles emitted. Subshapes with more than
/// kVectorMaxPoints points or fringe vectors are skipped with a console line. Gradient and bitmap
/// fills are textured: a point's texture coordinate is the fill's matrix (then, for gradients, the
/// gradient space; for bitmaps, the texture's size) applied to the untransformed point, brought
/// onto the fill's texture-page entry when it has one. A fill without its texture draws nothing;
/// one whose texture page is not available ends its style group.
int32_t Vector_DrawShape(const VectorShapeRequest& request);

/// Draws frame `frame` of a vector sprite: its placed shapes in order, in twentieths of a pixel,
/// placed by the sprite's origin, the scale, the angle (degrees, counter-clockwise on screen) and
/// the position, tinted by `colour` (24-bit) and `alpha`. An object with a clip depth is not drawn:
/// it masks the objects after it up to that depth, through the stencil (VectorClipStack).
void Vector_DrawFrame(const CSprite& sprite, int32_t frame, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha);

} // namespace vornak
