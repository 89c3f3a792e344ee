#include "engine/world/room_world_services.h"

#include "engine/world/instance.h"
#include "engine/world/instance_activation.h"
#include "engine/world/room.h"
#include "engine/world/room_requests.h"
#include "engine/world/room_switch.h"

namespace vornak {
namespace {

bool Holds(const InstanceList& list, const CInstance* instance) {
    return instance->listPrevious != nullptr || instance->listNext != nullptr || list.head == instance;
}

} // namespace

void RoomWorldServices::CInstance_RemoveFromRoomLists(CInstance* instance) {
    CRoom* room = Room_Current();
    if (room == nullptr) return;
    // Only the list that holds it: an instance in neither (a kept copy) is left alone. An
    // instance (de)activated in this step stays in its list until the change is applied.
    const bool deactivated = (instance->instanceFlags & kInstanceInDeactivatedList) != 0;
    InstanceList& list = deactivated ? room->deactivatedInstances : room->activeInstances;
    if (Holds(list, instance)) InstanceList_Remove(&list, instance);
}

InstanceList* RoomWorldServices::Room_InstanceList() {
    CRoom* room = Room_Current();
    return room != nullptr ? &room->activeInstances : nullptr;
}

const InstanceArray* RoomWorldServices::PendingActivations() { return &Instance_PendingActivations(); }

void RoomWorldServices::ApplyActivation() { Room_ApplyActivation(Activation_CurrentRoomLists()); }

std::int32_t RoomWorldServices::PendingRoom() const { return Room_PendingRoom(); }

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
