/*
 * Runs a room world through the start of a game, a room change and the end of the game, checking
 * the current room, its instance count and its speed after each move. The fixture loads the object
 * and room tables that the world reads and installs its own room services, which are process-wide
 * and are handed back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/app/frame/room_pass_world.h"
#include "engine/data/object_chunk.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"

namespace vornak {
namespace {

/// One object without events; room 0 holds two instances of it, room 1 none.
class RoomPassWorldTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so m_services is built before its address is
    // installed; moving it below the two pointers would break that.
    RoomPassWorldTest()
        : m_previousServices(Room_SetServices(&m_services)), m_previousEventRoom(Event_SetRoom(&m_services)) {
        // Objects are loaded before the rooms, whose instances name object 0 by index.
        std::vector<std::optional<ObjectRecord>> objects(1);
        objects[0].emplace().name = "obj_thing";
        Object_LoadAll(objects, false);
        ObjectLists_Rebuild(false);
        std::vector<std::optional<RoomRecord>> rooms(2);
        RoomRecord& first = rooms[0].emplace();
        first.name = "room_first";
        first.speed = 45;
        first.instances = {RoomInstance{.objectIndex = 0, .instanceId = 100001},
                           RoomInstance{.objectIndex = 0, .instanceId = 100002}};
        rooms[1].emplace().name = "room_second";
        Room_LoadAll(rooms);
        Room_LoadOrder({0, 1});
    }
    // Live rooms go before the room and object tables they came from, and the services stay
    // installed until everything is freed.
    ~RoomPassWorldTest() override {
        Room_FreeLiveRooms();
        Room_FreeAll();
        Object_FreeAll();
        Event_SetRoom(m_previousEventRoom);
        Room_SetServices(m_previousServices);
    }

    RoomPassWorld m_world;
    RoomWorldServices m_services;
    RoomServices* m_previousServices;
    EventRoom* m_previousEventRoom;
};

TEST_F(RoomPassWorldTest, RoomCallsSwitchRoomsAndAnswerTheCurrentRoomSpeed) {
    EXPECT_EQ(m_world.CurrentRoomSpeed(), nullptr) << "no room before the game starts";
    m_world.StartFirstRoom();
    ASSERT_NE(Room_Current(), nullptr);
    EXPECT_EQ(Room_CurrentIndex(), 0);
    EXPECT_EQ(Room_Current()->activeInstances.count, 2);
    ASSERT_NE(m_world.CurrentRoomSpeed(), nullptr);
    EXPECT_EQ(*m_world.CurrentRoomSpeed(), 45);

    // Going to room 1 replaces the current room, so its count drops from 2 to 0.
    m_world.GotoRoom(1);
    EXPECT_EQ(Room_CurrentIndex(), 1);
    EXPECT_EQ(Room_Current()->activeInstances.count, 0);

    m_world.LeaveRoomForGameEnd();
    m_world.FreeRooms();
    EXPECT_EQ(Room_Current(), nullptr);
    EXPECT_EQ(m_world.CurrentRoomSpeed(), nullptr);
}

} // namespace
} // namespace vornak
