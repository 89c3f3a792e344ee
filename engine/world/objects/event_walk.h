#pragma once

#include <cstdint>
#include <optional>

#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"

/// The stamped walk shared by the event passes. Main thread only.
namespace vornak {

/// Reads the pass stamp and advances it; instances constructed from now on carry a larger stamp.
std::uint64_t Event_NextStamp();

/// Whether a pass with stamp `stamp` visits the instance: not marked, not deactivated, and not
/// created during the pass.
inline bool Event_Visits(const CInstance* instance, std::uint64_t stamp) {
    return (instance->instanceFlags & (kInstanceMarkedForDestroy | kInstanceDeactivated)) == 0 &&
           instance->creationPass <= stamp;
}

/// How many instances ahead a walk asks for the flags' cache line.
constexpr std::size_t kPrefetchAhead = 8;

/// The instance in `slot` (null for a hole), asking for the flags line of the one
/// kPrefetchAhead slots on: instances lie apart in memory, and fetching ahead hides the miss.
inline CInstance* Event_WalkSlot(const ObjectInstanceList& list, std::size_t slot) {
    if (slot + kPrefetchAhead < list.SlotCount()) {
        if (const CInstance* ahead = list.Slot(slot + kPrefetchAhead))
            __builtin_prefetch(&ahead->instanceFlags);
    }
    return list.Slot(slot);
}

/// Differs from the script: the walk goes by index and finds the object and handler again when
/// the change counter moves, so a handler creating instances or changing objects cannot crash a
/// pass. For each own instance of each object of the list (type, subtype), objects in ascending
/// index and instances in the order they were added: when `when(instance)` answers true,
/// performs (type, subtype) on it as Event_Perform does. Walks by slot: handlers may create
/// instances (appended, then skipped by the stamp). The handler is looked up once per object and again
/// only after an event map or the object table changed.
template <typename When>
void Event_PerformListed(std::int32_t type, std::int32_t subtype, std::uint64_t stamp, When&& when) {
    const std::vector<std::int32_t>& objects = ObjectLists_Get(type, subtype);
    if (objects.empty()) return;
    const ObjectListWalk walk;
    for (std::size_t o = 0; o < objects.size(); ++o) {
        const std::int32_t objectIndex = objects[o];
        const CObject* object = Object_Get(objectIndex);
        if (object == nullptr) continue;
        std::uint64_t seen = CEventMap::Changes();
        const CEvent* event = object->events.Find(type, subtype);
        // The object's own handler, and the condition before it, run on each instance inside one
        // scope; any other dispatch leaves it first, so that it nests as it would outside the pass.
        std::optional<EventPassScope> scope;
        for (std::size_t i = 0; i < object->ownInstances.SlotCount(); ++i) {
            CInstance* instance = Event_WalkSlot(object->ownInstances, i);
            if (instance == nullptr || !Event_Visits(instance, stamp)) continue;
            const bool ownHandler = instance->GetObject() == object && event != nullptr;
            if (!ownHandler) {
                scope.reset();
            } else if (!scope) {
                scope.emplace(event, type, subtype);
            }
            if (!when(instance)) continue;
            if (ownHandler) {
                scope->Perform(instance);
                // The run of own instances after it, as the turns above would take them, with
                // the handler and the scope known to stay while the event map does.
                while (CEventMap::Changes() == seen && i + 1 < object->ownInstances.SlotCount()) {
                    CInstance* next = Event_WalkSlot(object->ownInstances, i + 1);
                    if (next != nullptr && Event_Visits(next, stamp)) {
                        if (next->GetObject() != object) break;
                        if (when(next)) scope->Perform(next);
                    }
                    ++i;
                }
            } else if (Event_MayRun(instance, type)) {
                PerformEvent(instance, instance, instance->GetObjectIndex(), type, subtype);
            }
            if (CEventMap::Changes() != seen) {
                seen = CEventMap::Changes();
                scope.reset();
                object = Object_Get(objectIndex);
                if (object == nullptr) break;
                event = object->events.Find(type, subtype);
            }
        }
    }
}

/// Event_PerformListed for every visited instance.
inline void Event_PerformListed(std::int32_t type, std::int32_t subtype, std::uint64_t stamp) {
    Event_PerformListed(type, subtype, stamp, [](const CInstance*) { return true; });
}

} // namespace vornak
