#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

namespace vornak::content {

/// Draws a frame of a sprite whose role is neither figure nor portrait nor unset: projectiles as
/// bright discs, effects as translucent soft shapes, props as outlined blocks or rounded shapes,
/// interactables and icons with a glyph, panels as the piece of a window, bar, backdrop or blessing
/// card each frame is, loading screens as a sky over a horizon, tiles as a low-contrast texture,
/// the rest as a plainly coloured frame.
void RoleArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame);

} // namespace vornak::content
