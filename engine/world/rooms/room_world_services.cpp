/*
 * Answers what instances and event dispatch ask about the current room, and carries out the depth
 * and activation changes queued during a pass. The current room is looked up anew on each call, so
 * nothing here has to be told of a room switch; with no room the answers are null, false or 0.
 * Depth changes gather in a pending list, which ApplyDepthChanges works through and empties.
 */
#include "engine/world/rooms/room_world_services.h"

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_state.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"

#include <vector>

namespace vornak {

RoomWorldServices::RoomWorldServices() : EventRoom(Room_PendingRoomCode()) {}

CPhysicsWorld* RoomWorldServices::Room_PhysicsWorld() {
    CRoom* room = Room_Current();
    return room != nullptr ? room->physicsWorld.get() : nullptr;
}

void RoomWorldServices::CInstance_RemoveFromRoomLists(CInstance* instance) {
    // The qualification picks the free function; the bare name would find this member and recurse
    // without end.
    vornak::CInstance_RemoveFromRoomLists(instance);
    // Whatever the pending lists say, a destroyed instance never stays linked in the room.
    if (CRoom* room = Room_Current()) Room_UnlinkInstance(*room, instance);
}

// Only queues the instance; the active list keeps its order until ApplyDepthChanges runs.
void RoomWorldServices::DepthChanged_AddUnique(CInstance* instance) {
    Instance_PendingDepthChanges().AddUnique(instance);
}

const InstanceArray* RoomWorldServices::PendingActivations() {
    return &Instance_PendingActivations();
}

void RoomWorldServices::ApplyActivation() {
    Room_ApplyActivation(Activation_CurrentRoomLists());
}

bool RoomWorldServices::LayerDepthMode() const {
    return Layer_Version2();
}

void RoomWorldServices::ApplyDepthChanges() {
    InstanceArray& changed = Instance_PendingDepthChanges();
    CRoom* room = Room_Current();
    if (room != nullptr && Layer_Version2()) {
        // Depth orders the layers, not the list: each instance follows to the layer of its depth.
        for (std::int32_t i = 0; i < changed.Count(); ++i)
            Layer_UpdateInstanceDepth(room, changed[i]);
    } else if (room != nullptr) {
        // All out first, then all back in, so each lands among instances already sorted.
        InstanceList& list = room->activeInstances;
        std::vector<CInstance*>& moved = m_depthMoved;
        moved.clear();
        for (std::int32_t i = 0; i < changed.Count(); ++i) {
            CInstance* instance = changed[i];
            // Such an instance is linked in the other list, so its links must not be edited
            // through this one.
            if ((instance->instanceFlags & kInstanceInDeactivatedList) != 0) continue;
            // Null links on both sides mean unlinked, except for the sole entry of a list, which
            // is its head and still has to move.
            if (instance->listPrevious == nullptr && instance->listNext == nullptr && list.head != instance)
                continue;
            InstanceList_Remove(&list, instance);
            moved.push_back(instance);
        }
        // With depths 10, 20, 30 where the last two become 40 and 5, the list would read 10, 40,
        // 5; inserting into that would compare against entries out of order.
        for (CInstance* instance : moved)
            InstanceList_InsertByDepth(&list, instance);
    }
    // Emptied even when there is no room, so changes queued for one room are not applied to the
    // next.
    changed.Clear();
}

// The pointer leads into the room itself, so fetch it again after a room change.
InstanceList* RoomWorldServices::Room_InstanceList() {
    CRoom* room = Room_Current();
    return room != nullptr ? &room->activeInstances : nullptr;
}

InstanceList* RoomWorldServices::Room_DeactivatedList() {
    CRoom* room = Room_Current();
    return room != nullptr ? &room->deactivatedInstances : nullptr;
}

bool RoomWorldServices::RoomIsPersistent() const {
    const CRoom* room = Room_Current();
    return room != nullptr && room->persistent;
}

std::int32_t RoomWorldServices::RoomWidth() const {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->width : 0;
}

std::int32_t RoomWorldServices::RoomHeight() const {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->height : 0;
}

} // namespace vornak
