#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

namespace vornak::content {

/// A journal page's picture, filling its frame: a landscape in the sprite's own colour inside a
/// dark frame, and on its ground what the page is about: the figure of the sprite's `family` in its
/// `pose` (when it names one) and its `glyph` in gold, side by side, or either alone in the middle.
void PictureArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame);

} // namespace vornak::content
