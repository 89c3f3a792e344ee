/*
 * Holds the one slot through which rooms reach the cameras, with defaults that do nothing and
 * answer -1 where an id is due.
 */
#include "engine/world/rooms/room_cameras.h"

#include "engine/world/objects/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<RoomCameras>& Slot() {
    // Made on the first call, so static initialisers elsewhere can already use it.
    static ServiceSlot<RoomCameras> slot;
    return slot;
}

} // namespace

std::int32_t RoomCameras::CreateFromView(const RoomView&) {
    return -1;
}
std::int32_t RoomCameras::Clone(std::int32_t) {
    return -1;
}
void RoomCameras::SetKeep(std::int32_t, bool) {}
void RoomCameras::MakeStoredCamera(std::int32_t) {}
void RoomCameras::FinishRoomLoading() {}
void RoomCameras::BeginRoom() {}
void RoomCameras::EndRoom() {}

RoomCameras* Room_SetCameras(RoomCameras* cameras) {
    return Slot().Install(cameras);
}

RoomCameras& Room_Cameras() {
    return Slot().Get();
}

} // namespace vornak
