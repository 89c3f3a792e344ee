#pragma once

#include <cstdint>
#include <string_view>

/// Creating instances of an object in the current room, at a depth or on a layer, with their
/// Pre-Create and Create events. Main thread only.
namespace vornak {

class CInstance;

/// The last instance id given; a new instance takes the next one. Set from the game data's
/// header when the game loads.
std::int32_t Instance_LastId();
void Instance_SetLastId(std::int32_t id);

/// A new instance of `objectIndex` at (x, y) with `depth` (placed on the layer for its depth);
/// null, with a reported error, when the object does not exist, and null without a room.
CInstance* Instance_CreateDepth(std::int32_t objectIndex, float x, float y, float depth);
/// A new instance on the current room's layer `layerId`, taking its depth; a missing layer
/// prints "Specified layer does not exist" to the debug console and gives null.
CInstance* Instance_CreateLayer(std::int32_t objectIndex, float x, float y, std::int32_t layerId);
/// As Instance_CreateLayer with the layer found by name (case-insensitive); a missing layer is
/// the runtime error "instance_create_layer :: specified layer "<name>" does not exist".
CInstance* Instance_CreateLayerByName(std::int32_t objectIndex, float x, float y, std::string_view layerName);

} // namespace vornak
