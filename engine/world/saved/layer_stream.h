#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/buffers/buffer_value_stream.h"
#include "engine/world/layers/layer.h"

/// A layer's record in a saved game: its settings and its background, tilemap, sprite and tile
/// elements (instance elements come back with the instances; particle systems are not kept).
/// Reading checks the record and touches nothing; building adds the layer to a room with its
/// saved id. Main thread only.
namespace vornak {

class CRoom;

struct SavedSpriteElement {
    std::int32_t sprite = -1;
    float imageSpeed = 1;
    std::int32_t speedType = 0;
    float xscale = 1, yscale = 1, angle = 0;
    std::uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    float x = 0, y = 0;
};

struct SavedTilemapElement {
    std::int32_t tileSet = -1;
    std::string name;
    float x = 0, y = 0;
    std::int32_t width = 0, height = 0;
    float animationPosition = 0;
    std::vector<std::uint32_t> cells;
    std::uint32_t tileMask = 0;
};

struct SavedTileElement {
    bool visible = false;
    std::int32_t sprite = -1;
    float x = 0, y = 0;
    std::int32_t regionWidth = 0, regionHeight = 0;
    float xscale = 1, yscale = 1, spareReal = 0;
    std::uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    std::int32_t regionLeft = 0, regionTop = 0;
};

struct SavedLayer {
    std::int32_t id = -1;
    std::string name;
    std::int32_t depth = 0;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
    bool visible = true;
    bool dynamic = false;
    std::int32_t beginScript = -1, endScript = -1, shader = -1;
    std::vector<CBackgroundData> backgrounds;
    std::vector<SavedTilemapElement> tilemaps;
    std::vector<SavedSpriteElement> sprites;
    std::vector<SavedTileElement> tiles;
};

/// Writes the room's layers: their count, then each layer in list order.
bool Layer_SaveRoomLayers(CRoom& room, BufferValueWriter& out);
/// Reads the count and the layers; every count (a tilemap's cells included) is checked against
/// what remains. False with `error` saying why.
bool Layer_ReadRoomLayers(BufferValueReader& in, std::vector<SavedLayer>* layers, std::string* error);
/// Adds the layers to the room with their saved ids; later run-time layers take ids above them.
void Layer_BuildRoomLayers(CRoom& room, std::vector<SavedLayer>& layers);

} // namespace vornak
