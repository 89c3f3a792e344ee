#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game_content.h"

/// What the shadow scripts share: the shadow handler's variables, read by object, and map
/// look-ups that answer a fallback for a missing key.
namespace vornak::game::shadow_maps {

inline Value Handler(const GameCode& code, int32_t slot) {
    return code.On(obj::obj_shadow_handler, slot);
}

/// The value under `key` in `map`, or `fallback` when missing.
inline Value FindIn(const GameCode& code, const Value& map, const Value& key, const Value& fallback) {
    const Value value = code.Call(builtin::ds_map_find_value, map, key);
    return value.kind() == KIND_UNDEFINED ? fallback : value;
}

/// The value under `key` in the handler's map `mapSlot`, or `fallback` when missing.
inline Value FindOr(const GameCode& code, int32_t mapSlot, const Value& key, const Value& fallback) {
    return FindIn(code, Handler(code, mapSlot), key, fallback);
}

} // namespace vornak::game::shadow_maps
