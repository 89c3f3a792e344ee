#include "engine/app/room_pass_world.h"

#include "engine/world/room.h"
#include "engine/world/room_switch.h"

namespace vornak {

void RoomPassWorld::StartFirstRoom() { Room_StartGame(); }

void RoomPassWorld::GotoRoom(int32_t index) { Room_Switch(index); }

void RoomPassWorld::LeaveRoomForGameEnd() { Room_Leave(true); }

void RoomPassWorld::FreeRooms() { Room_FreeLiveRooms(); }

int32_t* RoomPassWorld::CurrentRoomSpeed() {
    CRoom* room = Room_Current();
    return room != nullptr ? &room->speed : nullptr;
}

} // namespace vornak
