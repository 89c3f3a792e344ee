#pragma once

#include <cstdint>

#include "engine/world/layers/layer.h"
#include "engine/world/tilemaps/tilemap_pixel.h"

/// Operations on a tilemap element's cells: width x height tile-data words, row-major (cell
/// (cx, cy) at cy x width + cx). A map without cells (made 0 wide or 0 high) has no array.
/// Main thread only.
/// Differs from the script: sizes are bounded; a size that is negative or holds more than
/// kTilemapMaxCells cells is refused rather than wrapped to a small array.
namespace vornak {

struct CBackground;
struct LayerTilemap;

constexpr int64_t kTilemapMaxCells = int64_t{1} << 24;

/// True when a map of width x height cells can be made: neither negative and at most
/// kTilemapMaxCells cells.
bool Tilemap_SizeFits(int64_t width, int64_t height);

/// Gives the map a zeroed width x height array (none when either is 0); false, nothing
/// changed, when the size does not fit.
bool Tilemap_CreateCells(CLayerTilemapElement& map, int32_t width, int32_t height);

/// Changes the size to (width, height), each below 2 taken as 1: the first min(width, old
/// width) words of the first min(height, old height) rows are kept, the rest is zero. Nothing
/// happens for the current size; false, nothing changed, when the new size does not fit.
bool Tilemap_Resize(CLayerTilemapElement& map, int32_t width, int32_t height);

inline bool Tilemap_HasCells(const CLayerTilemapElement& map) {
    return !map.cells.empty();
}

/// The word of cell (cx, cy), or null when the cell is outside the map or its array.
inline uint32_t* Tilemap_Cell(CLayerTilemapElement& map, int32_t cx, int32_t cy) {
    if (cx < 0 || cx >= map.width || cy < 0 || cy >= map.height) return nullptr;
    const size_t at = static_cast<size_t>(cy) * static_cast<size_t>(map.width) + static_cast<size_t>(cx);
    return at < map.cells.size() ? &map.cells[at] : nullptr;
}

/// The map's tile mask ANDed with the global tile mask.
uint32_t Tilemap_EffectiveMask(const CLayerTilemapElement& map);

/// True when `word`'s tile index, under the map's effective mask, names a tile of `tileSet`.
bool Tilemap_IndexFits(const CLayerTilemapElement& map, const CBackground& tileSet, uint32_t word);

/// Where the map lies in the room: its position plus its layer's offset, with the tile set's
/// tile size.
TilemapPlacement Tilemap_Placement(const CLayerTilemapElement& map, const CLayer& layer,
                                   const CBackground& tileSet);

} // namespace vornak
