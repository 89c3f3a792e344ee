#pragma once

#include <cstdint>

#include "engine/world/instance.h"
#include "engine/world/instance_targets.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"

/// The stamped walk shared by the event passes. Main thread only.
namespace vornak {

/// Reads the pass stamp and advances it; instances constructed from now on carry a larger stamp.
std::uint64_t Event_NextStamp();

/// Whether a pass with stamp `stamp` visits the instance: not marked, not deactivated, and not
/// created during the pass.
inline bool Event_Visits(const CInstance* instance, std::uint64_t stamp) {
    return Instance_IsActive(instance) && instance->creationPass <= stamp;
}

/// Calls visit(instance) for each own instance of each object of the list (type, subtype), objects
/// in ascending index and instances in the order they were added. Walks by index: handlers may
/// create instances (appended, then skipped by the stamp) and rebuild the lists.
template <typename Visit>
void Event_WalkListed(std::int32_t type, std::int32_t subtype, std::uint64_t stamp, Visit&& visit) {
    const std::vector<std::int32_t>& objects = ObjectLists_Get(type, subtype);
    for (std::size_t o = 0; o < objects.size(); ++o) {
        const CObject* object = Object_Get(objects[o]);
        if (object == nullptr) continue;
        for (std::size_t i = 0; i < object->ownInstances.size(); ++i) {
            CInstance* instance = object->ownInstances[i];
            if (Event_Visits(instance, stamp)) visit(instance);
        }
    }
}

} // namespace vornak
