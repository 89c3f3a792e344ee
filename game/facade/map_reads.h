#pragma once

#include <cstdint>

#include "engine/core/code/compiled_function.h"
#include "engine/core/values/rvalue.h"

/// ds_map_find_value beneath the facade's call: the keyframes of every animated instance and the
/// records of every rune of a weapon's stats are read a field at a time, so the call path's
/// set-up around each read is left out, and the hashes of number keys are kept from one read to
/// the next. Main thread only.
namespace vornak::game {

/// Reads key args[1] of map args[0] into `result` (undefined on entry) as ds_map_find_value does,
/// under the data structures' lock and with `reference`'s built-in the running one, so a bad
/// handle is reported as its failure. False, with nothing done, when the general call must run
/// instead: a handle that is no number (the built-in converts it, with its errors), profiling on
/// (the profiler counts every built-in call), or a built-in replaced since it was registered (the
/// replacement may do anything) or never resolved.
bool MapReads_FindValue(const NameIdRecord& reference, RValue* const* args, RValue* result);

/// A number key with its hash worked out once, for a key read over and over.
struct MapNumberKey {
    RValue key;
    uint32_t hash;
};
MapNumberKey MapReads_NumberKey(double key);

/// ds_map_find_value(map, keys[i].key) for `count` (at most 32) keys of map `map` read at once,
/// under one hold of the lock, where the calls would come one after another with nothing between
/// them that writes a map: into results[i] (undefined on entry) what the call would answer, and
/// bit i set in the mask returned. The first key is read as its call reads it, whatever it holds;
/// a later key whose value is more than its bits (Ds_CopiesPlainly: an array, a text) is left
/// undone, bit clear, for its own call at its own point, since a reference taken early would
/// show in the count. 0, with nothing done, when each call must run: a handle that is no number
/// or names no map (the call reports it), or ds_map_find_value not answered beneath its call
/// (MapReads_FindValue's cases).
uint32_t MapReads_FindAhead(const RValue* map, const MapNumberKey* keys, int32_t count, RValue* results);

/// What ds_exists(map, ds_type_map) and then, for a map that exists, ds_map_find_value(map, key)
/// answer, args[0] the map and args[1] the key: into `result` (undefined on entry) the value
/// stored under the key; nothing for a handle that names no map or an absent key. The map is found
/// once, under one hold of the lock, and nothing on the way can fail. False, with nothing done,
/// when the two calls must run instead: a map that is no number (ds_exists converts it, with its
/// errors), or either built-in not answered beneath its own call (the cases above).
bool MapReads_FindIfExists(RValue* const* args, RValue* result);

/// scr_ds_map_get(map, key, default) beneath the facade's call of the script, args its three
/// arguments: into `result` (a number on entry) the value stored under args[1] in map args[0], or
/// a copy of args[2] for an undefined map, a handle that names no map, an absent key or an
/// undefined value, as the script's is_undefined, ds_exists and ds_map_find_value answer them;
/// the map is found once, under one hold of the lock, and nothing on the way can fail. False,
/// with nothing done, when the script must run instead: a map of a kind other than a number or
/// undefined (the built-ins convert it, with their errors), or one of the three built-ins that
/// would not be answered beneath its own call (the cases above and KindTest_Allowed's).
bool MapReads_GetOrDefault(RValue* const* args, RValue* result);

} // namespace vornak::game
