/*
 * Creates, resizes and measures the cell array of a tilemap element, keeping width, height and the
 * row-major cells in step. Creation and resizing both pass through Tilemap_SizeFits before they
 * change the map.
 */
#include "engine/world/tilemaps/tilemap.h"

#include "engine/world/layers/background_table.h"
#include "engine/world/tilemaps/tile_word.h"

#include <algorithm>
#include <vector>

namespace vornak {

bool Tilemap_SizeFits(int64_t width, int64_t height) {
    // Each side is bounded before the product is taken, so the 64-bit multiplication cannot
    // overflow. 4096 x 4096 is exactly the limit and fits; 4096 x 4097 does not.
    return width >= 0 && height >= 0 && width <= kTilemapMaxCells && height <= kTilemapMaxCells &&
           width * height <= kTilemapMaxCells;
}

bool Tilemap_CreateCells(CLayerTilemapElement& map, int32_t width, int32_t height) {
    if (!Tilemap_SizeFits(width, height)) return false;
    map.width = width;
    map.height = height;
    map.cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return true;
}

bool Tilemap_Resize(CLayerTilemapElement& map, int32_t width, int32_t height) {
    // Compared before the sides are raised to 1, so a 0 x 0 map asked for 0 x 0 stays without
    // cells.
    if (width == map.width && height == map.height) return true;
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!Tilemap_SizeFits(width, height)) return false;
    std::vector<uint32_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const int32_t rows = std::min(height, map.height), columns = std::min(width, map.width);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            // Words are copied cell by cell since the row length changes: going from 3 to 5
            // columns, cell (1, 2) moves from position 7 to 11.
            if (const uint32_t* word = Tilemap_Cell(map, x, y))
                cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = *word;
        }
    }
    map.width = width;
    map.height = height;
    map.cells = std::move(cells);
    return true;
}

uint32_t Tilemap_EffectiveMask(const CLayerTilemapElement& map) {
    return map.tileMask & Layer_System().globalTileMask;
}

bool Tilemap_IndexFits(const CLayerTilemapElement& map, const CBackground& tileSet, uint32_t word) {
    // The mask is applied before the index is taken: under mask 0xFF, word 0x105 counts as tile 5.
    return static_cast<int64_t>(TileWord_Index(word & Tilemap_EffectiveMask(map))) < tileSet.tileCount;
}

TilemapPlacement Tilemap_Placement(const CLayerTilemapElement& map, const CLayer& layer,
                                   const CBackground& tileSet) {
    return {map.x + layer.x, map.y + layer.y, tileSet.tileWidth, tileSet.tileHeight, map.width, map.height};
}

} // namespace vornak
