#pragma once

#include <cstdint>
#include <span>

#include "engine/core/builtins/builtin.h"
#include "engine/world/layers/layer.h"

/// Argument reading shared by the layer families' built-ins (layers, backgrounds, sprites,
/// tilemaps, tiles). Main thread only.
namespace vornak {

class CRoom;

/// False, after reporting "<name>() - wrong number of arguments" as a runtime error, unless
/// `argc` is `expected`.
bool LayerArgs_CountIs(const char* name, std::int32_t argc, std::int32_t expected);
/// False, after reporting `message` as a runtime error, unless `argc` is `expected`.
bool LayerArgs_CountOr(const char* message, std::int32_t argc, std::int32_t expected);

/// The layer named by argument `index` of the room: a string is a name (case-insensitive),
/// anything else a layer id.
CLayer* LayerArgs_Layer(CRoom* room, BuiltinArgs args, std::int32_t index);
/// The element whose id is argument `index` (it becomes the room's last element found).
CLayerElement* LayerArgs_Element(CRoom* room, BuiltinArgs args, std::int32_t index);
/// The element of argument `index` as kind T, or null when missing or of another kind.
template <typename T> T* LayerArgs_ElementAs(CRoom* room, BuiltinArgs args, std::int32_t index) {
    return LayerElement_As<T>(LayerArgs_Element(room, args, index));
}

/// Makes `result` the number.
inline void LayerArgs_SetReal(RValue& result, double value) {
    result = RValue_MakeReal(value);
}

/// Makes `result` a new array of the numbers.
void LayerArgs_SetIdArray(RValue& result, std::span<const std::int32_t> ids);

} // namespace vornak
