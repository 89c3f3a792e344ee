#include "tests/engine/world/event_fixture.h"
#include "tests/engine/world/room_world_fixture.h"

#include "engine/app/frame/room_pass_world.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"

namespace vornak::test {
namespace {

/// The room world's own passes over a room of two 8 x 8 instances of object 0, which has a
/// collision event with itself: one at x = 0 moving right by 4 a step, one at rest at x = 20.
class RoomPassStepTest : public EventTest {
  protected:
    RoomPassStepTest() {
        m_sprites.Add(5, 8, 8);
        Object(0, -1, {{EV_COLLISION, On(EV_COLLISION, 0)}}, 5);
        Load();
        RoomRecord room;
        room.name = "r0";
        room.instances = {RoomInstance{.x = 0, .objectIndex = 0, .instanceId = 100001},
                          RoomInstance{.x = 20, .objectIndex = 0, .instanceId = 100002}};
        Room_LoadAll({room});
        Room_LoadOrder({0});
        m_world.StartFirstRoom();
        Room_Current()->activeInstances.head->SetHSpeed(4);
    }
    ~RoomPassStepTest() override { m_world.FreeRooms(); }

    /// The step's own order for these passes: prepare, motion, collision.
    void Step() {
        (void)m_world.PrepareInstances();
        (void)m_world.MotionPass(false);
        m_world.RunPass(StepPass::Collision);
    }

    InstalledRoomWorld m_rooms;
    RoomPassWorld m_world;
};

TEST_F(RoomPassStepTest, MotionThenCollisionRaisesTheEventsOnceTheyMeet) {
    Step();
    Step();
    Step();
    EXPECT_EQ(Trace(), "") << "x = 12: the boxes 12..19 and 20..27 do not touch";
    Step();
    EXPECT_EQ(Trace(), "1:4.0 2:4.0") << "x = 16: both get the event, the mover first";
    ClearTrace();
    Room_Current()->activeInstances.head->SetHSpeed(0);
    Step();
    EXPECT_EQ(Trace(), "1:4.0 2:4.0") << "a lasting contact is found again";
}

TEST_F(RoomPassStepTest, MarkedInstancesAreFreedByTheRemovePass) {
    CInstance* first = Room_Current()->activeInstances.head;
    Instance_MarkForRemoval(first);
    m_world.RunPass(StepPass::RemoveMarked);
    EXPECT_EQ(Room_Current()->activeInstances.count, 1);
}

} // namespace
} // namespace vornak::test
