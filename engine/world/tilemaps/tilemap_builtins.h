#pragma once

namespace vornak {

/// Registers the tilemap element built-ins (layer_tilemap_* and tilemap_*, up to and with
/// tilemap_clear) in their registration order. The mask and frame built-ins are registered
/// with the tile-data words (tile_word_builtins.h).
void Builtins_RegisterTilemaps();

} // namespace vornak
