/*
 * Connects target numbers with instances and object names. Object walks go through one installed
 * TargetLists set, which Targets() hands out. The base class builds its first-instance and count
 * answers on the virtual walk, so a set that overrides only the walk gets both.
 */
#include "engine/world/instances/instance_targets.h"

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {
namespace {

/// Differs from the script: ancestor walks are bounded. Object trees are shallow; a deeper chain
/// can only be a cycle in corrupt data.
constexpr int kMaxAncestorDepth = 256;

ObjectTargetLists g_defaultLists;
TargetLists* g_lists = &g_defaultLists;

} // namespace

void TargetLists::Object_ForEachInstance(std::int32_t, InstanceVisitFn, void*) {}

CInstance* TargetLists::Object_FirstInstance(std::int32_t objectIndex) {
    CInstance* first = nullptr;
    Object_ForEachInstance(
        objectIndex,
        [](CInstance* instance, void* raw) {
            *static_cast<CInstance**>(raw) = instance;
            // Ends the walk at the first instance; if nothing is visited, the result stays null.
            return false;
        },
        &first);
    return first;
}

std::int32_t TargetLists::Object_CountInstancesUpTo(std::int32_t objectIndex, std::int32_t limit) {
    struct Count {
        std::int32_t seen;
        std::int32_t limit;
    } count{0, limit};
    Object_ForEachInstance(
        objectIndex,
        [](CInstance*, void* raw) {
            auto* counting = static_cast<Count*>(raw);
            // With limit 3 and ten instances, the fourth visit stops the walk and the answer is 4,
            // which tells "more than 3" from "exactly 3".
            return ++counting->seen <= counting->limit;
        },
        &count);
    return count.seen;
}

const InstanceArray* TargetLists::Room_PendingList(std::int32_t) {
    return nullptr;
}

TargetLists* Target_SetLists(TargetLists* lists) {
    TargetLists* previous = g_lists;
    // Never null, so Targets() can dereference it unchecked. The set is not owned and must outlive
    // its installation.
    g_lists = lists != nullptr ? lists : &g_defaultLists;
    // The defaults are reported as null, so passing the answer back in restores the earlier set.
    return previous == &g_defaultLists ? nullptr : previous;
}

TargetLists& Targets() {
    return *g_lists;
}

bool Instance_IsOfObject(const CInstance* instance, std::int32_t objectIndex) {
    std::int32_t index = instance->GetObjectIndex();
    // Starts at the instance's own object, then climbs by parent index; a negative index ends the
    // chain.
    for (int depth = 0; depth < kMaxAncestorDepth && index >= 0; ++depth) {
        if (index == objectIndex) return true;
        const CObject* object = Rooms().Object_GetByIndex(index);
        if (object == nullptr) return false;
        index = object->parentIndex;
    }
    return false;
}

const char* Object_GetName(std::int32_t objectIndex) {
    const CObject* object = Rooms().Object_GetByIndex(objectIndex);
    // Points into the object's own string, so it must not be kept beyond that object or a change
    // of its name.
    return object != nullptr ? object->name.c_str() : "<undefined>";
}

const char* Object_NameOfTarget(std::int32_t target) {
    if (target == kTargetAll) {
        CInstance* first = Room_FirstActiveInstance();
        if (first == nullptr) {
            g_variableLookup.instanceNotFound = true;
            return "<unknown_object>";
        }
        return Object_GetName(first->GetObjectIndex());
    }
    if (target >= 0 && target < kFirstInstanceId) return Object_GetName(target);
    if (target >= kFirstInstanceId) {
        const CInstance* instance = Instance_FindById(target);
        // Only marked instances are refused; a deactivated one still gives its object's name.
        if (instance != nullptr && (instance->instanceFlags & kInstanceMarkedForDestroy) == 0) {
            return Object_GetName(instance->GetObjectIndex());
        }
    }
    return "<unknown_object>";
}

} // namespace vornak
