#pragma once

#include <cstdint>

#include "engine/core/int_hash_map.h"

namespace vornak {

class CInstance;

/// The map from instance id to instance (512 buckets). The room system inserts and removes;
/// main thread only.
IntHashMap<CInstance>& InstanceIdMap();

/// The instance with `id`, or null.
CInstance* Instance_FindById(std::int32_t id);

/// At shutdown: deletes every instance left in the map, in bucket order, and empties it.
void Instance_FreeAll();

} // namespace vornak
