#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The ds_map_* built-ins (the machine-bound save aside) and the map operations compiled code
/// and other subsystems call. Each takes DsMutex for its whole run, so any thread may use them.
namespace vornak {

/// Registers every ds_map_* built-in except the four secure ones.
void Ds_RegisterMapBuiltins();

/// The entry compiled code calls for ds_map_add: true when the pair was added. A bad index is
/// the runtime error "Data structure with index %d, does not exist" (fatal unless soft errors
/// are on, when the answer is false).
bool DS_MapAdd(std::int32_t index, const RValue* key, const RValue* value);

/// A new map of 256 buckets in the first free map slot; its index.
std::int32_t DS_MapFreeSlot();
/// As DS_MapFreeSlot, the index as a real.
double DsMap_Create();

/// Add a string key with a value through the ds_map_add path (a present key keeps its value;
/// a bad index is the bad-handle error). Int is stored as a real, Int64 as a 64-bit integer.
void DsMap_AddReal(std::int32_t index, const char* key, double value);
void DsMap_AddInt(std::int32_t index, const char* key, std::int32_t value);
void DsMap_AddInt64(std::int32_t index, const char* key, std::int64_t value);
void DsMap_AddString(std::int32_t index, const char* key, const char* value);
/// Through the ds_map_add_list path: the value names a nested list.
void DsMap_AddList(std::int32_t index, const char* key, std::int32_t list);
/// Through the ds_map_clear path.
void DsMap_ClearIndex(std::int32_t index);

} // namespace vornak
