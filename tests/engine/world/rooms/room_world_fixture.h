#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak::test {

/// A room record holding instances given as (object, id).
inline RoomRecord RoomWithInstances(std::string_view name, std::vector<std::pair<int32_t, int32_t>> instances,
                                    bool persistent = false) {
    RoomRecord record;
    record.name = name;
    record.persistent = persistent;
    for (const auto& [object, id] : instances)
        record.instances.push_back(RoomInstance{.objectIndex = object, .instanceId = id});
    return record;
}

/// The event fixture with the room system's own services installed, so that rooms load, start
/// and switch as a game's do.
class RoomWorldTest : public EventTest {
  protected:
    RoomWorldTest()
        : m_previousServices(Room_SetServices(&m_services)), m_previousEventRoom(Event_SetRoom(&m_services)) {
    }
    ~RoomWorldTest() override {
        Room_FreeLiveRooms();
        Room_FreeAll();
        Event_SetRoom(m_previousEventRoom);
        Room_SetServices(m_previousServices);
    }

    RoomWorldServices m_services;
    RoomServices* m_previousServices;
    EventRoom* m_previousEventRoom;
};

} // namespace vornak::test
