#pragma once

#include <cstdint>

#include "engine/world/layers/layer.h"

/// Drawing the sprite, tilemap and legacy tile elements of layers, and single tiles. Vertices
/// go into the vertex batch at the drawing depth GR_Depth; the draw pass sets the depth per
/// layer. Main thread only.
///
/// A tile is the tile set's image for the tile's index at the animation frame, cut from the
/// tile set's grid (columns of tileWidth x tileHeight images, each inside an output border).
/// Its mirror bit flips it left-right and its flip bit top-bottom; then its rotate bit turns
/// it a quarter turn clockwise about its cell's centre.
namespace vornak {

struct CBackground;

/// Draws tile-data word `word` of `tileSet` with its cell's top-left corner at (x, y): nothing
/// for an empty word or an index that is not below the tile count.
void Tile_Draw(const CBackground& tileSet, uint32_t word, int64_t frame, float x, float y, uint32_t colour,
               float alpha);

/// Draws the map's cells (under its effective tile mask) with its top-left corner at (x, y), at
/// the frame of its animation position; cells outside the visible region are skipped. Nothing
/// when its tile set does not exist.
void Tilemap_Draw(const CLayerTilemapElement& map, float x, float y);

/// The draw_tile and draw_tilemap operations: one tile, or one map at (x, y), drawn at once at
/// `depth` (the drawing depth is restored afterwards).
void Draw_Tile(int32_t tileSet, uint32_t word, float frame, float x, float y, float depth);
void Draw_Tilemap(const CLayerTilemapElement& map, float x, float y, float depth);

/// Installs the drawing above as the layer drawing services of the draw_tile and draw_tilemap
/// built-ins (graphics start-up).
void LayerElementDraw_InstallServices();

/// What the layer draw pass calls for each element kind: the element at its position plus the
/// layer's offset. A sprite element whose sprite does not exist, an invisible tile and a tile
/// whose background does not exist draw nothing.
void LayerSprite_Draw(const CLayerSpriteElement& sprite, const CLayer& layer);
void LayerTilemap_Draw(const CLayerTilemapElement& map, const CLayer& layer);
void LayerTile_Draw(const CLayerTileElement& tile, const CLayer& layer);

} // namespace vornak
