/*
 * Switches instances between active and deactivated in two stages. The operations first gather
 * candidates into one shared vector, then flip each chosen instance's deactivated flag and queue
 * it as pending, leaving the room's linked lists untouched. Room_ApplyActivation later walks both
 * lists and moves each instance whose flag disagrees with the list it sits in. Between the two
 * stages flag and list may differ, so a non-empty pending queue makes the gathering functions read
 * both lists.
 */
#include "engine/world/instances/instance_activation.h"

#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/target_walk.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {
namespace {

constexpr std::uint32_t kMarked = kInstanceMarkedForDestroy;

bool IsMarked(const CInstance* instance) {
    return (instance->instanceFlags & kMarked) != 0;
}
bool IsDeactivated(const CInstance* instance) {
    return (instance->instanceFlags & kInstanceDeactivated) != 0;
}

// Queues the instance even when its flag is already clear. The queue then counts as non-empty, and
// later gathers in the step read both lists.
void Activate(CInstance* instance) {
    Instance_PendingActivations().AddUnique(instance);
    CInstance_SetDeactivated(instance, false);
}

void Deactivate(CInstance* instance) {
    Instance_PendingActivations().AddUnique(instance);
    CInstance_SetDeactivated(instance, true);
}

/// Gathering space reused by every walk: the visits change flags and the pending list, never
/// the room lists, but a walk copies first so that the order is the one at the start.
std::vector<CInstance*>& GatheredForActivation() {
    // One vector serves every caller and is emptied on each call, so a second gather started while
    // the first result is still being iterated would wipe it. Use one result fully before asking
    // for another.
    static std::vector<CInstance*> instances;
    instances.clear();
    return instances;
}

void AppendList(std::vector<CInstance*>& out, const InstanceList* list) {
    // A null list adds nothing, which is how the walks cope with having no current room.
    for (CInstance* instance = list != nullptr ? list->head : nullptr; instance != nullptr;
         instance = instance->listNext) {
        out.push_back(instance);
    }
}

/// The instances activation looks at: the deactivated list, and while changes are pending
/// the active list too (it still holds the instances deactivated in this step).
const std::vector<CInstance*>& ActivationCandidates(const RoomInstanceLists& lists) {
    std::vector<CInstance*>& out = GatheredForActivation();
    AppendList(out, lists.deactivated);
    if (Instance_PendingActivations().Count() > 0) AppendList(out, lists.active);
    return out;
}

/// The instances deactivation looks at: the active ones with neither flag, and while changes
/// are pending the deactivated list's instances that were activated in this step.
const std::vector<CInstance*>& DeactivationCandidates(const RoomInstanceLists& lists) {
    std::vector<CInstance*>& out = GatheredForActivation();
    AppendList(out, lists.active);
    if (Instance_PendingActivations().Count() > 0) AppendList(out, lists.deactivated);
    // Needed because either list can hold unsuitable instances: the active list those switched off
    // earlier in the step, the deactivated list those still asleep.
    std::erase_if(out, [](const CInstance* instance) { return !Instance_IsActive(instance); });
    return out;
}

/// The region [left, left + width] x [top, top + height].
struct Region {
    float left, top, right, bottom;
    Region(float l, float t, float w, float h) : left(l), top(t), right(l + w), bottom(t + h) {}

    bool BoxOutside(const BoundingBox& box) const {
        // The comparisons are strict, so touching edges count as inside. With left 10 and width
        // 20, right is 30: a box whose left is 30 touches the region, one whose left is 31 lies
        // outside.
        return bottom < static_cast<float>(box.top) || top > static_cast<float>(box.bottom) ||
               right < static_cast<float>(box.left) || left > static_cast<float>(box.right);
    }
    bool PointOutside(float x, float y) const { return x < left || x > right || y < top || y > bottom; }
};

/// Gives self back its activity after a "not me" deactivation.
void KeepSelf(CInstance* self) {
    if (self != nullptr && !IsMarked(self)) Activate(self);
}

} // namespace

void CInstance_SetDeactivated(CInstance* instance, bool deactivated) {
    const bool was = IsDeactivated(instance);
    // Runs while the deactivated flag is still set, and only for a real change from deactivated to
    // active.
    if (was && !deactivated) Rooms().Instance_RelinkFlaggedLists(instance);
    if (deactivated) {
        instance->instanceFlags |= kInstanceDeactivated;
    } else {
        instance->instanceFlags &= ~kInstanceDeactivated;
    }
    // Setting the state an instance already has leaves both dirty marks alone.
    if (was != deactivated) {
        Instance_Marked().activeListDirty = true;
        Instance_Marked().deactivatedListDirty = true;
    }
}

RoomInstanceLists Activation_CurrentRoomLists() {
    CRoom* room = Room_Current();
    if (room == nullptr) return {};
    return {&room->activeInstances, &room->deactivatedInstances, room};
}

InstanceArray& Instance_PendingActivations() {
    static InstanceArray pending;
    return pending;
}

void Instance_ActivateAll(const RoomInstanceLists& lists) {
    for (CInstance* instance : ActivationCandidates(lists)) {
        // The flag test matters because the candidates can include the whole active list, most of
        // which may never have been switched off.
        if (IsDeactivated(instance) && !IsMarked(instance)) Activate(instance);
    }
}

void Instance_ActivateObject(const RoomInstanceLists& lists, CInstance* self, CInstance* other,
                             std::int32_t target) {
    if (target == kTargetAll) {
        Instance_ActivateAll(lists);
    } else if (target == kTargetSelf || target == kTargetOther) {
        // There is no deactivated test here, so an already active self or other is still queued.
        CInstance* instance = target == kTargetSelf ? self : other;
        if (instance != nullptr && !IsMarked(instance)) Activate(instance);
    } else if (target >= kFirstInstanceId) {
        // Ids must be tested before the object branch, since they are also non-negative and would
        // be taken for object indexes. The lookup does not use the passed lists.
        CInstance* instance = Instance_FindById(target);
        if (instance != nullptr && !IsMarked(instance) && IsDeactivated(instance)) Activate(instance);
    } else if (target >= 0) {
        for (CInstance* instance : ActivationCandidates(lists)) {
            if (IsDeactivated(instance) && !IsMarked(instance) && Instance_IsOfObject(instance, target))
                Activate(instance);
        }
    }
}

void Instance_ActivateRegion(const RoomInstanceLists& lists, float left, float top, float width, float height,
                             bool inside) {
    const Region region(left, top, width, height);
    for (CInstance* instance : ActivationCandidates(lists)) {
        if (!IsDeactivated(instance) || IsMarked(instance)) continue;
        // A box left stale by a sprite change would wake (or leave asleep) the wrong instances.
        Rooms().CInstance_ComputeBoundingBox(instance);
        const bool outside = instance->GetMaskSpriteIndex() >= 0
                                 ? region.BoxOutside(instance->GetBoundingBox())
                                 : region.PointOutside(instance->GetX(), instance->GetY());
        // With inside true, a touching instance gives outside false, and false != true activates
        // it. With inside false, the same instance is left asleep.
        if (outside != inside) Activate(instance);
    }
}

void Instance_DeactivateAll(const RoomInstanceLists& lists, CInstance* self, bool notme) {
    for (CInstance* instance : DeactivationCandidates(lists))
        Deactivate(instance);
    // The loop switches self off along with the rest, so it has to be switched back on afterwards;
    // self ends up queued as pending too.
    if (notme) KeepSelf(self);
}

void Instance_DeactivateObject(CInstance* self, CInstance* other, std::int32_t target) {
    // The target walk finishes before the first flag changes, so deactivating one instance cannot
    // affect which others the walk finds.
    std::vector<CInstance*>& chosen = GatheredForActivation();
    Target_ForEachActive(self, other, target, [&](CInstance* instance) { chosen.push_back(instance); });
    for (CInstance* instance : chosen)
        Deactivate(instance);
}

void Instance_DeactivateRegion(const RoomInstanceLists& lists, CInstance* self, float left, float top,
                               float width, float height, bool inside, bool notme) {
    const Region region(left, top, width, height);
    for (CInstance* instance : DeactivationCandidates(lists)) {
        Rooms().CInstance_ComputeBoundingBox(instance);
        if (region.BoxOutside(instance->GetBoundingBox()) != inside) Deactivate(instance);
    }
    // Self is touched only if it is deactivated at this point; when the region missed it, it is
    // not queued.
    if (notme && self != nullptr && IsDeactivated(self)) KeepSelf(self);
}

void Room_ApplyActivation(const RoomInstanceLists& lists) {
    // Emptied before the null check, so the queue does not linger when there is no room. Its
    // entries are not read: the flags alone decide the moves, so an instance switched off and on
    // again within a step stays where it was.
    Instance_PendingActivations().Clear();
    if (lists.active == nullptr || lists.deactivated == nullptr) return;
    RoomServices& rooms = Rooms();
    for (CInstance* instance = lists.deactivated->head; instance != nullptr;) {
        // Saved first, because moving the instance to another list rewrites its links.
        CInstance* next = instance->listNext;
        if (!IsDeactivated(instance)) {
            InstanceList_Remove(lists.deactivated, instance);
            InstanceList_InsertByDepth(lists.active, instance);
            instance->instanceFlags &= ~kInstanceInDeactivatedList;
            if (instance->GetObject() != nullptr) rooms.Object_AddInstance(instance->GetObject(), instance);
            Layer_ReorderInstanceElement(lists.room, instance);
        }
        instance = next;
    }
    // Instances the first loop just inserted are met again here, but their flag is clear, so they
    // stay.
    for (CInstance* instance = lists.active->head; instance != nullptr;) {
        CInstance* next = instance->listNext;
        if (IsDeactivated(instance)) {
            InstanceList_Remove(lists.active, instance);
            InstanceList_Append(lists.deactivated, instance);
            instance->instanceFlags |= kInstanceInDeactivatedList;
            if (instance->GetObject() != nullptr)
                rooms.Object_RemoveInstance(instance->GetObject(), instance);
            // Done after the list move and the flag update, so the layer is reordered against the
            // instance's new state.
            Layer_ReorderInstanceElement(lists.room, instance);
        }
        instance = next;
    }
}

} // namespace vornak
