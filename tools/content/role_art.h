#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

namespace vornak::content {

/// Draws a frame of a sprite whose role has no art of its own (figures, portraits, pictures and
/// trails do): projectiles as bright discs, effects as translucent soft shapes, held weapons as
/// their solid glyph lying along the frame, props as outlined blocks or rounded shapes,
/// interactables and icons with a glyph, panels as the piece of a window, bar, backdrop or
/// blessing card each frame is, loading screens as a landscape, tiles as a
/// low-contrast texture, font-like sprites as their frame's digit.
void RoleArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame);
/// A sky in the colour of `index` over a horizon and the ground, filling the canvas.
void RoleArt_Landscape(ArtCanvas& canvas, int32_t index);

} // namespace vornak::content
