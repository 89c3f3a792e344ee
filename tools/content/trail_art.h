#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

namespace vornak::content {

/// A weapon's swing as it sweeps past: a crescent about a pivot left of the frame's middle, bowed
/// to the right (the game turns and mirrors it to the attack), bright along its outer edge where
/// the blade passed and fading inwards, its ends tapering away. A single frame shows the whole
/// arc; over the frames of an animation the blade goes down it from the top, its wake behind it
/// fading and following, each frame fainter.
void TrailArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame);

} // namespace vornak::content
