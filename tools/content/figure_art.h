#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

#include <optional>

namespace vornak::content {

/// A figure facing right in its family's palette, standing on the sprite's origin (or the bottom of
/// the box when the origin is high in it): head, body, arms and legs, posed by the frame number;
/// or, posed as an arm, a piece of its arm a frame.
void FigureArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame);
/// A figure of `family` in `pose` at `frame` of `frames`, facing right with its feet at `feet`,
/// `unit` pixels a sixteenth of its standing height; attacking, its front hand at `hand` (in those
/// units, x to the front and y up from the feet) when given.
void FigureArt_DrawPosed(ArtCanvas& canvas, SpriteFamily family, SpritePose pose, int32_t frame,
                         int32_t frames, Point feet, double unit, const std::optional<Point>& hand = {});
/// A head and shoulders in the family's palette, filling the box.
void FigureArt_DrawPortrait(ArtCanvas& canvas, const Sprite& sprite);

} // namespace vornak::content
