#pragma once

#include <cstdint>

#include "engine/world/layers/layer.h"
#include "engine/world/rooms/room_settings.h"

/// Drawing the background elements of layers and the background slots of rooms without layers
/// for the draw pass. Main thread only.
namespace vornak {

/// Draws a visible background element over the current view's visible region: its sprite's
/// frame at the layer's offset with the sprite's origin taken as (0, 0), repeated across the
/// region horizontally and vertically as it is tiled, scaled by its own scales or, when
/// stretched, by the room size over the sprite size; blended with its colour and alpha. An
/// element whose sprite does not exist fills the region with its colour at its alpha.
void LayerBackground_Draw(const CLayerBackgroundElement& background, const CLayer& layer, int32_t roomWidth,
                          int32_t roomHeight);

/// Draws a visible slot's background resource over the current view's visible region from the
/// slot's position, repeated as it is tiled, scaled by its scales, with its blend and alpha.
/// Nothing when the background does not exist or has no size.
void RoomBackground_Draw(const RoomBackgroundSlot& slot);

/// The part (left, top, width, height) of background resource `index`'s image drawn with its
/// top-left corner at (x, y), scaled, with a 24-bit colour and alpha; nothing when the
/// background does not exist or has no image.
void Background_DrawPart(int32_t index, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, uint32_t colour, float alpha);

} // namespace vornak
