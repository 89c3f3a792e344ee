#pragma once

namespace vornak {

/// Registers draw_tilemap and draw_tile, in that order. They draw through the layer drawing
/// services (layer_draw_services.h).
void Builtins_RegisterLayerDraws();

} // namespace vornak
