#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

// The blessing cards' placeholder art: the card's body, its level marks, its faces and the trim of
// the row of card slots.
namespace vornak::content {

/// Whether the part is one of a blessing card's or of its slot row's.
bool CardArt_Has(SpritePart part);
/// Draws `frame` of the sprite as `part`; `own` is the frame's own glyph, if it has one (a face's
/// sign and colour).
void CardArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame, SpritePart part,
                  const FrameGlyph* own);

} // namespace vornak::content
