#pragma once

namespace vornak {

/// Registers the layer_tile_* built-ins of legacy tile elements in their registration order.
void Builtins_RegisterLayerTiles();

} // namespace vornak
