#pragma once

#include <cstdint>

#include "engine/core/hash/int_hash_map.h"

namespace vornak {

class CInstance;

/// The map from instance id to instance (512 buckets, whose order walks over instances follow).
/// The room system inserts and removes through the functions below, which also keep the look-up
/// index (instance_id_index.h); main thread only. The map does not own the instances.
IntHashMap<CInstance*>& InstanceIdMap();

/// Appends the instance under `id` (an id already present is not looked for).
void InstanceIdMap_Insert(std::int32_t id, CInstance* instance);
/// Removes the first node with `id`; false when there is none.
bool InstanceIdMap_Remove(std::int32_t id);

/// The instance of the first node with `id`, or null.
CInstance* Instance_FindById(std::int32_t id);

/// At shutdown: deletes every instance left in the map, in bucket order, and empties it; then
/// the retired instances kept for references (instance_reference.h).
void Instance_FreeAll();

} // namespace vornak
