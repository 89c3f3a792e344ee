#pragma once

#include <cstdint>

/// Drawing surfaces as textured quads into the current target, and copying one surface into
/// another. Angles are in degrees; colours are 24-bit, alphas 0..1. A missing surface (or one
/// without a texture) draws nothing. Main thread only.
namespace vornak {

/// White, with the draw alpha.
void Surface_Draw(std::int32_t id, float x, float y);
void Surface_DrawExt(std::int32_t id, float x, float y, float xscale, float yscale, float angle,
                     std::uint32_t colour, float alpha);
/// Nothing when width or height is not above 0 or the surface has no size.
void Surface_DrawStretched(std::int32_t id, float x, float y, float width, float height, std::uint32_t colour,
                           float alpha);
/// False, with the fatal error "Trying to use non-existing surface.", for a missing surface.
bool Surface_DrawPartExt(std::int32_t id, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, std::uint32_t colour, float alpha);
/// The part with corner colours c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
void Surface_DrawGeneral(std::int32_t id, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, float angle, std::uint32_t c1, std::uint32_t c2,
                         std::uint32_t c3, std::uint32_t c4, float alpha);
/// Repeats the surface from (x, y) over the area, along each axis whose tile flag is set.
void Surface_DrawTiled(std::int32_t id, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                       float areaLeft, float areaTop, float areaWidth, float areaHeight, std::uint32_t colour,
                       float alpha);

/// Draws `source` (or its part xs, ys, ws, hs when `part`) into `destination` at (x, y) with
/// blending and depth testing off. False when the destination cannot be made the target.
bool Surface_Copy(std::int32_t destination, float x, float y, std::int32_t source, bool part, float xs,
                  float ys, float ws, float hs);

} // namespace vornak
