#pragma once

#include "engine/world/objects/event_room.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"

namespace vornak::test {

/// The room system's services installed for one test (as the running program installs them);
/// at the end the live and stored rooms are freed and the previous services come back.
class InstalledRoomWorld {
  public:
    InstalledRoomWorld()
        : m_previousServices(Room_SetServices(&services)), m_previousEventRoom(Event_SetRoom(&services)) {}
    ~InstalledRoomWorld() {
        Room_FreeLiveRooms();
        Room_FreeAll();
        Event_SetRoom(m_previousEventRoom);
        Room_SetServices(m_previousServices);
    }
    InstalledRoomWorld(const InstalledRoomWorld&) = delete;
    InstalledRoomWorld& operator=(const InstalledRoomWorld&) = delete;

    RoomWorldServices services;

  private:
    RoomServices* m_previousServices;
    EventRoom* m_previousEventRoom;
};

} // namespace vornak::test
