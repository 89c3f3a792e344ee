#pragma once

#include <cstdint>

#include "engine/ds/ds_list.h"

/// The ds_list_* built-ins and the list operations other subsystems call. Game thread.
namespace vornak {

/// Registers every ds_list_* built-in by name.
void Ds_RegisterListBuiltins();

/// The list of an index; null after the bad-handle error.
CDS_List* DS_GetList(std::int32_t index);
/// A new empty list by the create rule; its index.
std::int32_t DS_ListCreateAt();
/// Appends a 64-bit integer value; a bad index is the bad-handle error.
void DS_ListAddValue(std::int32_t index, std::int64_t value);
/// Appends the map index as a number marked as naming a map.
void DS_ListAddMap(std::int32_t index, std::int32_t map);
/// Empties the list (nested marked structures go too); its slot stays in use.
void DS_ListDestroy(std::int32_t index);

} // namespace vornak
