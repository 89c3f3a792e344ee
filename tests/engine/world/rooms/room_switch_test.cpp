/*
 * Checks which instance events run, and in what order, when a game starts, changes rooms and ends.
 * Build defines the traced objects and three rooms, Room_StartGame enters the first room of the
 * order, and Room_Switch, Room_Leave or a pending request leads on from there. Trace entries read
 * instance:event.subtype, so 2:7.4 is Room Start for instance 2, and tests clear the trace to drop
 * the events of their set-up. Lookups in the id map show which instances outlived a change.
 */
#include "tests/engine/world/rooms/room_world_fixture.h"

#include "engine/core/builtins/random.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"
#include "engine/world/variables/global_builtin_variables.h"

#include <tuple>

namespace vornak::test {
namespace {

/// Objects 0 and 1 trace their create, start, end and clean-up events; object 1 makes its
/// instances persistent in Create. Rooms: 0 {1: obj0, 2: obj1}, 1 {3: obj0}, 2 persistent {4: obj0};
/// the order is 0, 1, 2.
class RoomSwitchTest : public RoomWorldTest {
  protected:
    void Build(std::function<void(CInstance*)> onCreateObject0 = nullptr) {
        auto traced = [this](std::function<void(CInstance*)> create) {
            return std::vector<std::pair<std::int32_t, ObjectEvent>>{
                {EV_PRE_CREATE, On(EV_PRE_CREATE, 0)}, {EV_CREATE, On(EV_CREATE, 0, std::move(create))},
                {EV_OTHER, On(EV_OTHER, 2)},           {EV_OTHER, On(EV_OTHER, 3)},
                {EV_OTHER, On(EV_OTHER, 4)},           {EV_OTHER, On(EV_OTHER, 5)},
                {EV_CLEANUP, On(EV_CLEANUP, 0)}};
        };
        Object(0, -1, traced(std::move(onCreateObject0)));
        // The persistent flag is set by the Create event itself, so an instance of object 1 whose
        // Create never ran is an ordinary one and does not leave its room.
        Object(1, -1, traced([](CInstance* self) { self->instanceFlags |= kInstancePersistent; }));
        Load();
        Room_LoadAll({RoomWithInstances("r0", {{0, 100001}, {1, 100002}}),
                      RoomWithInstances("r1", {{0, 100003}}), RoomWithInstances("r2", {{0, 100004}}, true)});
        Room_LoadOrder({0, 1, 2});
    }
};

TEST_F(RoomSwitchTest, GameStartAndSwitchWithPersistentInstance) {
    Build();
    Room_StartGame();
    // Each instance gets its two create events before the next one is created. Game Start then
    // goes to all instances, and Room Start to all after that.
    EXPECT_EQ(Trace(), "1:14.0 1:0.0 2:14.0 2:0.0 1:7.2 2:7.2 1:7.4 2:7.4");
    ClearTrace();
    Room_Switch(1);
    // Room End runs in the old room before anything is created in the new one. The carried
    // instance 2 comes after the new room's own instance 3 in Room Start.
    EXPECT_EQ(Trace(), "1:7.5 2:7.5 3:14.0 3:0.0 3:7.4 2:7.4") << "the kept instance gets no create events";
    EXPECT_EQ(Instance_FindById(100001), nullptr);
    ASSERT_NE(Instance_FindById(100002), nullptr);
    EXPECT_EQ(Room_CurrentIndex(), 1);
    EXPECT_EQ(Room_Current()->activeInstances.count, 2);
    EXPECT_EQ(Room_LiveTable()[0], nullptr) << "a room that is not persistent is freed when left";
}

TEST_F(RoomSwitchTest, PersistentRoomKeepsItsInstancesAndSkipsCreateOnReturn) {
    Build();
    Room_StartGame();
    Room_Switch(2);
    CInstance* kept = Instance_FindById(100004);
    ASSERT_NE(kept, nullptr);
    // A changed position shows on return that the instance was kept as it was, not created again
    // from the room record.
    kept->SetPosition(77, 5);
    Room_Switch(1);
    EXPECT_EQ(Instance_FindById(100004), nullptr) << "a parked instance leaves the id map";
    ClearTrace();
    Room_Switch(2);
    EXPECT_EQ(Trace(), "3:7.5 2:7.5 4:7.4 2:7.4");
    ASSERT_EQ(Instance_FindById(100004), kept);
    EXPECT_EQ(kept->GetX(), 77);
}

TEST_F(RoomSwitchTest, GameEndRunsRoomEndCleanUpOfPersistentThenGameEnd) {
    Build();
    Room_StartGame();
    ClearTrace();
    Room_GotoChecked(1);
    Room_Leave(true);
    // Instance 2 is cleaned up before Game End but still receives it, so it has to stay alive
    // until that event has run.
    EXPECT_EQ(Trace(), "1:7.5 2:7.5 2:12.0 1:7.3 2:7.3");
    EXPECT_EQ(Room_PendingRoom(), 1) << "the request made before leaving stands";
    EXPECT_EQ(Room_Current(), nullptr);
}

TEST_F(RoomSwitchTest, LeavingARoomCleansUpItsDeactivatedInstancesButNotTheCarriedOne) {
    Build();
    // A global setting, turned off again right after the switch so that it does not reach other
    // tests.
    Room_SetCleanUpOnFree(true);
    Room_StartGame();
    CInstance_SetDeactivated(Instance_FindById(100001), true);
    ClearTrace();
    Room_Switch(1);
    Room_SetCleanUpOnFree(false);
    EXPECT_THAT(Trace(), ::testing::HasSubstr("1:12.0")) << "what the sleeping instance holds is given back";
    EXPECT_THAT(Trace(), ::testing::Not(::testing::HasSubstr("2:12.0"))) << "the persistent one goes on";
}

TEST_F(RoomSwitchTest, GotoInFirstCreateSkipsStartEventsAndSwitchesAtOnce) {
    // Instance 3 in room 1 is also of object 0 and runs this same hook. The flag makes only the
    // first Create ask for the change; otherwise entering room 1 would request room 1 again.
    Build([asked = false](CInstance*) mutable {
        if (!std::exchange(asked, true)) Room_GotoChecked(1);
    });
    Room_StartGame();
    // Instance 2 is not persistent, so its create events do not run while the change is
    // pending; Game Start and Room Start reach nobody in room 0.
    EXPECT_EQ(Trace(), "1:14.0 1:0.0 1:7.5 2:7.5 3:14.0 3:0.0 3:7.4");
    EXPECT_EQ(Room_CurrentIndex(), 1);
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomNone);
}

TEST_F(RoomSwitchTest, EveryGameStartBeginsWithTheStartValuesAndTheSameRandomSequence) {
    Build();
    Room_StartGame();
    const std::uint32_t firstDraw = Random_Next32();
    LegacyGameState& legacy = Legacy_State();
    legacy.score = 250;
    legacy.lives = 3;
    legacy.cursorSprite = 4;
    legacy.transitionKind = 2;
    // Starts over without leaving the room first. The changed values and the random draw above
    // must leave no mark on the second start.
    Room_StartGame();
    EXPECT_EQ(std::tie(legacy.score, legacy.lives, legacy.cursorSprite, legacy.transitionKind),
              std::make_tuple(0, -1, -1, 0));
    EXPECT_EQ(Random_Next32(), firstDraw);
    legacy = LegacyGameState{};
}

TEST_F(RoomSwitchTest, EmptyOrderEntersNoRoom) {
    Build();
    // Empties the order that Build has just loaded, so Room_StartGame finds no first room.
    Room_InitGlobals();
    Room_StartGame();
    EXPECT_EQ(Room_Current(), nullptr);
    EXPECT_EQ(Trace(), "");
}

} // namespace
} // namespace vornak::test
