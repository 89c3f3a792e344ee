#pragma once

#include <cstdint>

/// Sprites made from a rectangle of a surface. Main thread only.
namespace vornak {

/// sprite_create_from_surface: a new one-frame sprite of the rectangle (x, y, width, height) of
/// the surface, with the origin. With `removeBackground` the pixels of the rectangle's
/// bottom-left colour become transparent; otherwise the surface's own alpha is kept. Edges are
/// not smoothed: `smooth` is only recorded with the sprite. Answers the
/// new index, or -1 (the table unchanged) for a missing surface or an empty or oversized rectangle.
int32_t Sprite_CreateFromSurface(int32_t surface, int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool removeBackground, bool smooth, int32_t originX, int32_t originY);

/// sprite_add_from_surface: the rectangle appended as a frame of a bitmap sprite (resized to the
/// sprite's size; an empty sprite takes the rectangle's). A sprite whose frames live on texture
/// pages has them read back first. False when nothing was added.
bool Sprite_AddFromSurface(int32_t index, int32_t surface, int32_t x, int32_t y, int32_t width,
                           int32_t height, bool removeBackground);

} // namespace vornak
