#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game/facade/number_kind.h"
#include "game/facade/script_constants.h"

/// The keys of the dialogue model's maps (all int64) and the test for a value that names a map.
namespace vornak::game {

namespace dialog_key {
/// DialogVerse: its array of lines.
inline constexpr int64_t kLines = 0;
/// DialogVerseEntry: the verse, the verse that follows it, its actor and its choice array.
inline constexpr int64_t kVerse = 0;
inline constexpr int64_t kGoto = 1;
inline constexpr int64_t kActor = 2;
inline constexpr int64_t kChoices = 3;
/// DialogChoice: its text, the verse it leads to, its visibility callback and its actions.
inline constexpr int64_t kText = 0;
inline constexpr int64_t kChoiceGoto = 1;
inline constexpr int64_t kVisibility = 2;
inline constexpr int64_t kActions = 3;
} // namespace dialog_key

/// The map key `key` as the scripts write it, an int64.
inline Value DialogKey(int64_t key) {
    return Value::Int64(key);
}

/// ds_exists(value, ds_type_map) for a value that is a number; any other kind names no map.
inline bool Dialog_IsMap(const GameCode& code, const Value& value) {
    return NumberKind_IsNumberOrBool(value) && code.Call(builtin::ds_exists, value, kDsTypeMap);
}

/// entry[? key] of a dialogue map.
inline Value Dialog_Find(const GameCode& code, const Value& map, int64_t key) {
    return code.Call(builtin::ds_map_find_value, map, DialogKey(key));
}

/// ds_map_exists(map, key) of a dialogue map.
inline bool Dialog_Has(const GameCode& code, const Value& map, int64_t key) {
    return bool{code.Call(builtin::ds_map_exists, map, DialogKey(key))};
}

/// Walks a map as the scripts do: the size taken once, from ds_map_find_first on with
/// ds_map_find_next, giving each key's value to `visit`.
template <typename Visit> void Dialog_ForEachValue(const GameCode& code, const Value& map, Visit&& visit) {
    const Value count = code.Call(builtin::ds_map_size, map);
    Value key = code.Call(builtin::ds_map_find_first, map);
    for (int32_t i = 0; Value(i) < count; ++i) {
        visit(code.Call(builtin::ds_map_find_value, map, key));
        key = code.Call(builtin::ds_map_find_next, map, key);
    }
}

} // namespace vornak::game
