#pragma once

namespace vornak {

/// Registers the tile-mask and frame built-ins (tilemap_set_global_mask, tilemap_get_global_mask,
/// tilemap_set_mask, tilemap_get_mask, tilemap_get_frame) and the tile_set_* and tile_get_*
/// built-ins of tile-data words, in that order.
void Builtins_RegisterTileData();

} // namespace vornak
