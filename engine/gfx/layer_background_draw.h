#pragma once

#include <cstdint>

#include "engine/world/layer.h"

/// Drawing the background elements of layers for the draw pass. Main thread only.
namespace vornak {

/// Draws a visible background element over the current view's visible region: its sprite's
/// frame at the layer's offset with the sprite's origin taken as (0, 0), repeated across the
/// region horizontally and vertically as it is tiled, scaled by its own scales or, when
/// stretched, by the room size over the sprite size; blended with its colour and alpha. An
/// element whose sprite does not exist fills the region with its colour at its alpha.
void LayerBackground_Draw(const CLayerBackgroundElement& background, const CLayer& layer, int32_t roomWidth,
                          int32_t roomHeight);

} // namespace vornak
