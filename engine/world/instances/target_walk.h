#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {

/// The instance a single-instance target names: self for -1, other for -2, the instance for an
/// id; null for every other target and for a missing id.
inline CInstance* Target_Single(CInstance* self, CInstance* other, std::int32_t target) {
    if (target == kTargetSelf) return self;
    if (target == kTargetOther) return other;
    if (target >= kFirstInstanceId) return Instance_FindById(target);
    return nullptr;
}

/// Calls visit(instance) for every instance the target names that is neither marked nor
/// deactivated, in iteration order: self (-1), other (-2), the room's active list (-3), an
/// instance id, or an object's descendant-inclusive list. A visit that answers a bool stops
/// the walk by answering false. The successor is read before each visit, so the visit may move
/// the instance in the room's list. Answers the number visited.
template <typename Visit>
std::int32_t Target_ForEachActive(CInstance* self, CInstance* other, std::int32_t target, Visit&& visit) {
    std::int32_t visited = 0;
    // Answers false to stop.
    auto consider = [&](CInstance* instance) {
        if (instance == nullptr || !Instance_IsActive(instance)) return true;
        ++visited;
        if constexpr (std::is_same_v<decltype(visit(instance)), bool>) {
            return visit(instance);
        } else {
            visit(instance);
            return true;
        }
    };
    if (target == kTargetAll) {
        InstanceList* list = Rooms().Room_InstanceList();
        for (CInstance* instance = list != nullptr ? list->head : nullptr; instance != nullptr;) {
            CInstance* next = instance->listNext;
            if (!consider(instance)) break;
            instance = next;
        }
    } else if (target >= 0 && target < kFirstInstanceId) {
        Targets().Object_ForEachInstance(
            target,
            [](CInstance* instance, void* context) {
                return (*static_cast<decltype(consider)*>(context))(instance);
            },
            &consider);
    } else {
        consider(Target_Single(self, other, target));
    }
    return visited;
}

} // namespace vornak
