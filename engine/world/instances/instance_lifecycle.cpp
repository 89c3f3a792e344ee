/*
 * Changes, destroys, counts and measures distances to instances. Destroying has two phases: the
 * events run and the instance is flagged and counted in Instance_Marked, but it stays linked until
 * the room frees it, so a walk in progress keeps valid pointers. Counting and the distance
 * searches share two walks, the active list for kTargetAll and the per-object walk for an object
 * index, and test what they visit with Instance_IsActive, because being listed does not prove an
 * instance is still in play.
 */
#include "engine/world/instances/instance_lifecycle.h"

#include <string>
#include <type_traits>

#include "engine/core/report/error_report.h"
#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

/// Visits the room's active list, reading each successor before the visit (the visit may
/// change the instance's place in the list).
template <typename Visit> void ForEachActiveListed(Visit&& visit) {
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr;) {
        CInstance* next = instance->listNext;
        visit(instance);
        instance = next;
    }
}

// Fits any callable to the plain function pointer and context that Object_ForEachInstance takes:
// the captureless lambda casts the context back and calls it. Visit is deduced as a reference for
// a named callable such as `consider`, and a pointer to a reference is not allowed, hence
// remove_reference_t.
template <typename Visit> void ForEachObjectInstance(std::int32_t objectIndex, Visit&& visit) {
    Targets().Object_ForEachInstance(
        objectIndex,
        [](CInstance* instance, void* context) {
            (*static_cast<std::remove_reference_t<Visit>*>(context))(instance);
            return true;
        },
        &visit);
}

// Counts the entries that have this object and also pass `counts`; each test adds 0 or 1, and a
// null list counts as empty.
template <typename Counts>
std::int32_t CountWithObject(const InstanceArray* list, std::int32_t objectIndex, Counts counts) {
    std::int32_t count = 0;
    if (list == nullptr) return 0;
    for (std::int32_t i = 0; i < list->Count(); ++i) {
        const CInstance* instance = (*list)[i];
        count += instance->GetObjectIndex() == objectIndex && counts(instance);
    }
    return count;
}

/// Differs from the script: pending activations count only while out of the object lists
/// (activated in this step and still in the deactivated list); there every pending entry counted,
/// so instances deactivated in this step were counted as present.
bool ActivatedNotYetListed(const CInstance* instance) {
    return Instance_IsActive(instance) && (instance->instanceFlags & kInstanceInDeactivatedList) != 0;
}

/// The candidate with the best squared distance by `better` (strictly), from `start`.
template <typename Better>
CInstance* Extreme(float x, float y, std::int32_t target, float start, Better better) {
    CInstance* best = nullptr;
    float bestDistance = start;
    auto consider = [&](CInstance* instance) {
        if (!Instance_IsActive(instance)) return;
        const float dx = x - instance->GetX();
        const float dy = y - instance->GetY();
        // Squared distances sort in the same order as real ones, so no square root is needed: an
        // offset of (3, 4) gives 25.
        const float distance = dx * dx + dy * dy;
        if (better(distance, bestDistance)) {
            best = instance;
            bestDistance = distance;
        }
    };
    if (target == kTargetAll) {
        ForEachActiveListed(consider);
    } else if (target >= 0 && target < kFirstInstanceId) {
        ForEachObjectInstance(target, consider);
    }
    return best;
}

/// Reports a missing object and answers false; true when the object exists.
bool ObjectExistsForChange(std::int32_t objectIndex) {
    if (Rooms().Object_GetByIndex(objectIndex) != nullptr) return true;
    const std::string message = "Asking to change into non-existing object: " + std::to_string(objectIndex);
    Error_ShowFatal(message.c_str(), false);
    return false;
}

} // namespace

MarkedInstances& Instance_Marked() {
    static MarkedInstances marked;
    return marked;
}

// Each call adds one to the count, even for an instance already marked, so callers must mark an
// instance once. Instance_DestroyWithEvents ensures this with kInstanceDestroyDone.
void Instance_MarkForRemoval(CInstance* instance) {
    instance->instanceFlags |= kInstanceMarkedForDestroy;
    ++Instance_Marked().count;
}

void Instance_Change(CInstance* instance, std::int32_t objectIndex, bool performEvents) {
    if (!ObjectExistsForChange(objectIndex) || objectIndex == instance->GetObjectIndex()) return;
    EventServices& events = Events();
    // A change made from within the instance's own Destroy event finds the flag already set, so
    // Destroy and Clean Up do not run a second time.
    if (performEvents && (instance->instanceFlags & kInstanceDestroyDone) == 0) {
        events.Event_Perform(instance, instance, EV_DESTROY, 0);
        events.Event_Perform(instance, instance, EV_CLEANUP, 0);
    }
    instance->ChangeObject(objectIndex);
    if (performEvents) {
        events.Event_Perform(instance, instance, EV_PRE_CREATE, 0);
        events.Event_Perform(instance, instance, EV_CREATE, 0);
    }
}

void Position_Change(float x, float y, std::int32_t objectIndex, bool performEvents) {
    // Checked once up front, so a missing object is reported once, not for every instance under
    // the point, and even when none is there.
    if (!ObjectExistsForChange(objectIndex)) return;
    ForEachActiveListed([&](CInstance* instance) {
        if (CInstance_CollisionPoint(instance, x, y, true))
            Instance_Change(instance, objectIndex, performEvents);
    });
}

void Instance_DestroyWithEvents(CInstance* instance) {
    if ((instance->instanceFlags & kInstanceDestroyDone) != 0) return;
    // Set before the events, so a Destroy event that destroys its own instance returns at the test
    // above instead of recursing.
    instance->instanceFlags |= kInstanceDestroyDone;
    Events().Event_Perform(instance, instance, EV_DESTROY, 0);
    Events().Event_Perform(instance, instance, EV_CLEANUP, 0);
    Instance_MarkForRemoval(instance);
    MarkedInstances& marked = Instance_Marked();
    // Read after the events, so a deactivation made by them selects the right list.
    if ((instance->instanceFlags & kInstanceDeactivated) != 0) {
        marked.deactivatedListDirty = true;
    } else {
        marked.activeListDirty = true;
    }
}

void Position_Destroy(float x, float y) {
    ForEachActiveListed([&](CInstance* instance) {
        if (CInstance_CollisionPoint(instance, x, y, true)) Instance_DestroyWithEvents(instance);
    });
}

std::int32_t Instance_Count(std::int32_t target) {
    std::int32_t count = 0;
    if (target == kTargetAll) {
        ForEachActiveListed([&](CInstance* instance) { count += Instance_IsActive(instance); });
        return count;
    }
    if (target >= kFirstInstanceId) {
        const CInstance* instance = Instance_FindById(target);
        return instance != nullptr && Instance_IsActive(instance) ? 1 : 0;
    }
    if (Rooms().Object_GetByIndex(target) == nullptr) return 0;
    ForEachObjectInstance(target, [&](CInstance* instance) { count += Instance_IsActive(instance); });
    // Adds instances on their way into the object: 3 active ones, 1 pending change and 1 pending
    // activation give 5. Pending changes are counted without an activity test.
    return count +
           CountWithObject(&Instance_PendingObjectChanges(), target, [](const CInstance*) { return true; }) +
           CountWithObject(Event_Room().PendingActivations(), target, ActivatedNotYetListed);
}

CInstance* Instance_Nearest(float x, float y, std::int32_t target) {
    // The start is the largest finite float, so a squared distance that overflows to infinity is
    // never chosen.
    return Extreme(x, y, target, 3.4028235e38f, [](float d, float best) { return d < best; });
}

CInstance* Instance_Furthest(float x, float y, std::int32_t target) {
    // The start lies below any squared distance, so an instance exactly at the point, at distance
    // 0, can still be chosen.
    return Extreme(x, y, target, -1.0f, [](float d, float best) { return d > best; });
}

} // namespace vornak
