/*
 * Checks the work a room step does between event passes: moving instances between the active and
 * deactivated lists, resorting by depth, freeing destroyed instances, keeping the collision index,
 * and advancing animation and motion. Enter builds and starts a one-room game, then a test changes
 * instances directly and calls the step function it is about. Results are read back as list order
 * through Ids, as index size through IndexedCount, or as the event trace. The pending activation
 * and depth lists are global, so a change made on an instance shows in the room's lists only once
 * the deferred work has run.
 */
#include "tests/engine/world/event_fixture.h"
#include "tests/engine/world/room_world_fixture.h"

#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/rtree.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_state.h"
#include "engine/world/instances/step_instances.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/paths/path.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"

namespace vornak::test {
namespace {

constexpr std::int32_t kSprite = 5;

/// The room system between the passes: one room of instances of object 0 (traced Animation End
/// and End of Path, a 4-frame 8 x 8 sprite) entered through the room switch, with the room
/// services answering for it.
class RoomStepTest : public EventTest {
  protected:
    RoomStepTest() { m_sprites.Add(kSprite, 8, 8).frameCount = 4; }
    // This body runs before m_rooms and the base class are destroyed, so the global lists let go
    // of their instance pointers first, even when a test stopped early on a failed assertion.
    ~RoomStepTest() override {
        Instance_PendingActivations().Clear();
        Instance_PendingDepthChanges().Clear();
    }

    /// Room 0 with `count` instances of object 0 at x = 10 * i, ids 100001 on; object 0 is
    /// solid and kept in the collision index when `solid`, and handles Animation End unless told.
    void Enter(std::int32_t count, bool solid = false, std::int32_t sprite = kSprite,
               bool animationEnd = true) {
        if (animationEnd) {
            Object(0, -1, {{EV_OTHER, On(EV_OTHER, 7)}, {EV_OTHER, On(EV_OTHER, 8)}}, sprite);
        } else {
            Object(0, -1, {{EV_OTHER, On(EV_OTHER, 8)}}, sprite);
        }
        Load();
        // The flags are set after Load has made the object and before Room_StartGame creates the
        // instances, so the instances are already solid and indexed when the room is entered.
        if (solid) Object_Get(0)->flags |= kObjectSolid | kObjectCollisionIndexed;
        RoomRecord room;
        room.name = "r0";
        for (std::int32_t i = 0; i < count; ++i)
            room.instances.push_back(RoomInstance{.x = 10 * i, .objectIndex = 0, .instanceId = 100001 + i});
        Room_LoadAll({room});
        Room_LoadOrder({0});
        Room_StartGame();
        // A failed ASSERT returns from Enter only. The calling test carries on, so it would then
        // dereference a null current room.
        ASSERT_NE(Room_Current(), nullptr);
    }

    // Follows listNext from the head, so the result shows list order as well as membership. Taking
    // off 100000 gives the same short numbers as the trace: id 100002 becomes 2.
    static std::vector<std::int32_t> Ids(const InstanceList& list) {
        std::vector<std::int32_t> ids;
        for (CInstance* instance = list.head; instance != nullptr; instance = instance->listNext)
            ids.push_back(instance->id - 100000);
        return ids;
    }

    // Counts every entry by searching a rectangle far larger than the rooms built here, with a
    // callback that accepts each hit without looking at the instance. A missing tree counts as 0,
    // the same as an empty one.
    static std::int32_t IndexedCount() {
        RTree* tree = Collision_Tree();
        if (tree == nullptr) return 0;
        return tree->Search(
            RTreeRect{-100000, -100000, 100000, 100000}, [](CInstance*, void*) { return true; }, nullptr);
    }

    InstalledRoomWorld m_rooms;
};

TEST_F(RoomStepTest, ActivationChangesReachTheListsAfterThePass) {
    Enter(3);
    CRoom& room = *Room_Current();
    CInstance* second = Instance_FindById(100002);
    // Setting the state and queueing the instance are separate steps. Until Event_ProcessDeferred
    // runs, the instance keeps its place in the active list, so a loop walking that list during a
    // pass is not disturbed.
    CInstance_SetDeactivated(second, true);
    Instance_PendingActivations().AddUnique(second);
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<std::int32_t>{1, 2, 3}))
        << "nothing moves during the pass";
    EXPECT_TRUE(Instance_Marked().activeListDirty && Instance_Marked().deactivatedListDirty);

    Event_ProcessDeferred();
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Ids(room.deactivatedInstances), (std::vector<std::int32_t>{2}));
    EXPECT_NE(second->instanceFlags & kInstanceInDeactivatedList, 0u);
    EXPECT_EQ(Instance_Count(0), 2) << "a deactivated instance leaves its object's lists";
    EXPECT_EQ(Instance_PendingActivations().Count(), 0);

    CInstance_SetDeactivated(second, false);
    Instance_PendingActivations().AddUnique(second);
    // The active list still holds only 1 and 3 here; the third comes from the pending list. Count
    // 3 therefore holds both before and after the deferred move.
    EXPECT_EQ(Instance_Count(0), 3) << "counted through the pending activation list meanwhile";
    Event_ProcessDeferred();
    // Instance 2 does not get its old place back. It is inserted behind the others of the same
    // depth, which turns 1, 2, 3 into 1, 3, 2.
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<std::int32_t>{1, 3, 2}))
        << "back by depth, after equal depths";
    EXPECT_TRUE(room.deactivatedInstances.head == nullptr);
    EXPECT_EQ(Instance_Count(0), 3);
}

TEST_F(RoomStepTest, AFreedInstanceLeavesEveryPendingListAndItsRoomList) {
    Enter(3);
    CRoom& room = *Room_Current();
    CInstance* second = Instance_FindById(100002);
    CInstance_SetDeactivated(second, true);
    Instance_PendingActivations().AddUnique(second);
    // Puts the instance on the second pending list too, so that freeing it has to clear both.
    second->SetDepth(-5);
    ASSERT_TRUE(Instance_PendingDepthChanges().Contains(second));
    Instance_DestroyWithEvents(second);
    Room_RemoveMarkedInstances(room);
    EXPECT_EQ(Instance_PendingActivations().Count(), 0);
    EXPECT_EQ(Instance_PendingDepthChanges().Count(), 0);
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Instance_FindById(100002), nullptr);
    Event_ProcessDeferred(); // nothing left that points at the freed instance
    EXPECT_EQ(room.activeInstances.count, 2);
}

// SetDepth leaves the order alone until the deferred work runs. The list is then sorted by rising
// depth: 3 at -1, the untouched 2, and 1 at 1.
TEST_F(RoomStepTest, DepthChangesResortTheActiveListAfterThePass) {
    Enter(3);
    CRoom& room = *Room_Current();
    Instance_FindById(100003)->SetDepth(-1);
    Instance_FindById(100001)->SetDepth(1);
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<std::int32_t>{1, 2, 3}));
    Event_ProcessDeferred();
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<std::int32_t>{3, 2, 1}));
}

TEST_F(RoomStepTest, EnteringARoomIndexesItsSolidInstancesAndLeavingEmptiesTheIndex) {
    Enter(3, true);
    EXPECT_EQ(IndexedCount(), 3);
    for (CInstance* instance = Room_Current()->activeInstances.head; instance != nullptr;
         instance = instance->listNext)
        EXPECT_NE(instance->instanceFlags & kInstanceInCollisionTree, 0u);
    Room_Leave(false);
    EXPECT_EQ(IndexedCount(), 0);
}

TEST_F(RoomStepTest, MoreThan250RemovalsRebuildTheIndexOnceInsteadOfUpdatingIt) {
    // The two sizes sit on either side of kRoomMassRemoval. With 250 removed, the tree is updated
    // entry by entry and the sentinel stays, giving 2 + 1 = 3 entries. With 251, it is rebuilt
    // from the instances left, giving 2.
    for (const std::int32_t removed : {250, 251}) {
        SCOPED_TRACE(removed);
        Enter(removed + 2, true);
        // An entry no instance owns survives updates of the tree but not a rebuild.
        int sentinel = 0;
        // The pointer refers to an int, not an instance, so it must never be dereferenced.
        // IndexedCount respects this because its callback ignores the argument. The rectangle lies
        // at negative coordinates, away from the row of instances that starts at x = 0.
        Collision_Tree()->Insert(RTreeRect{-50, -50, -40, -40}, reinterpret_cast<CInstance*>(&sentinel));
        std::int32_t marked = 0;
        // The loop reads listNext after destroying the instance, which relies on destruction only
        // marking it. It stays linked until Room_RemoveMarkedInstances runs.
        for (CInstance* instance = Room_Current()->activeInstances.head; marked < removed;
             instance = instance->listNext, ++marked)
            Instance_DestroyWithEvents(instance);
        Room_RemoveMarkedInstances(*Room_Current());
        EXPECT_EQ(IndexedCount(), removed <= kRoomMassRemoval ? 3 : 2)
            << "the two left are indexed either way";
        EXPECT_EQ(Instance_Marked().count, 0);
        // The next round calls Enter again, which defines object 0 and loads room 0 anew, so
        // everything from this round has to go first.
        Room_FreeLiveRooms();
        Room_FreeAll();
        Object_FreeAll();
    }
}

TEST_F(RoomStepTest, AnimationWrapsOnceAndFiresAnimationEnd) {
    struct Case {
        std::int32_t sprite;
        float speed;
        std::int32_t steps;
        float index;
        std::string trace;
        bool animationEnd = true;
    };
    // At speed 0.5, 7 steps reach 3.5, still below the 4 frames; the eighth reaches 4.0, wraps to
    // 0 and fires one event. Speed -1 goes from 0 to -1 and wraps up to 3. Without a handler, 9
    // steps still give 4.5 - 4 = 0.5.
    const Case cases[] = {
        {kSprite, 0.5f, 7, 3.5f, ""},
        {kSprite, 0.5f, 8, 0.0f, "1:7.7"},
        {kSprite, -1.0f, 1, 3.0f, "1:7.7"},
        {-1, 1.0f, 2, 2.0f, "1:7.7 1:7.7"}, // no sprite: 0 frames, every step wraps
        {-1, 0.5f, 3, 1.5f, "", false},     // and with no handler the index moves all the same
        {kSprite, 0.5f, 9, 0.5f, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Enter(1, false, c.sprite, c.animationEnd);
        ClearTrace();
        CInstance* instance = Instance_FindById(100001);
        instance->imageSpeed = c.speed;
        for (std::int32_t i = 0; i < c.steps; ++i)
            Run_PrepareInstances(AnimationClock{});
        EXPECT_FLOAT_EQ(instance->imageIndex, c.index);
        EXPECT_EQ(Trace(), c.trace);
        Room_FreeLiveRooms();
        Room_FreeAll();
        Object_FreeAll();
    }
}

TEST_F(RoomStepTest, Version2AnimationUsesTheSpritePlaybackSpeed) {
    Enter(1);
    CInstance* instance = Instance_FindById(100001);
    m_sprites.sprites[kSprite].playbackSpeed = 15;
    instance->imageSpeed = 0.5f;
    // With this clock the sprite's own speed counts: 15 / 60 * 0.5 = 0.125 frames a step. The
    // default clock used in the other tests adds imageSpeed as it is.
    Run_PrepareInstances(AnimationClock{true, 60});
    EXPECT_FLOAT_EQ(instance->imageIndex, 0.125f) << "15 frames a second at 60 steps, at half speed";
    // Type 1 takes the playback speed as frames per step, so the step rate drops out: 0.125 + 15 *
    // 0.5 = 7.625, less 4 frames is 3.625.
    m_sprites.sprites[kSprite].playbackSpeedType = 1;
    Run_PrepareInstances(AnimationClock{true, 60});
    EXPECT_FLOAT_EQ(instance->imageIndex, 3.625f) << "15 frames a step at half speed, wrapped once";
}

TEST_F(RoomStepTest, PrepareKeepsPreviousPositionsAndMotionMovesAlongSpeedAndPath) {
    Enter(2);
    CInstance* mover = Instance_FindById(100001);
    CInstance* follower = Instance_FindById(100002);
    mover->SetHSpeed(3);
    mover->friction = 1;
    const std::int32_t path = Path_Add();
    Path_Get(path)->AddPoint(0, 0, 100);
    Path_Get(path)->AddPoint(8, 0, 100);
    Path_Get(path)->SetClosed(false);
    // The follower stands at x = 10, yet it is expected at 4 and then 8, the path's own
    // coordinates. The path is 8 long and the speed 4, so each motion pass covers half of it.
    follower->PathStart(path, 4, 1, 0, false, 0);

    const InstancesPrepared found = Run_PrepareInstances(AnimationClock{});
    EXPECT_TRUE(found.anyPath);
    EXPECT_FALSE(found.anyTimeline);
    EXPECT_EQ(mover->xprevious, 0);
    ClearTrace();
    Run_MotionPass();
    // Friction 1 takes the speed from 3 to 2 before the move; moving first would give 3.
    EXPECT_EQ(mover->GetX(), 2) << "friction first, then the move";
    EXPECT_EQ(follower->GetX(), 4);
    EXPECT_EQ(Trace(), "");
    // Preparing again stores where the first motion pass ended, x = 4 and path position 0.5,
    // before the second pass changes them.
    Run_PrepareInstances(AnimationClock{});
    EXPECT_EQ(follower->xprevious, 4);
    EXPECT_FLOAT_EQ(follower->GetPathState()->pathPositionPrevious, 0.5f);
    ClearTrace();
    Run_MotionPass();
    EXPECT_EQ(follower->GetX(), 8);
    EXPECT_EQ(Trace(), "2:7.8") << "End of Path when the path ends";
    EXPECT_EQ(follower->GetPathState()->pathIndex, -1);
    Path_FreeAll();
}

TEST_F(RoomStepTest, ImageIndexFollowsAChangedSkeletonFrameCount) {
    Enter(1);
    m_sprites.sprites[kSprite].kind = kSpriteKindSkeleton;
    CInstance* instance = Instance_FindById(100001);
    // The instance got its sprite while it was still a plain one. Going through -1 makes the next
    // call a real change of sprite, which creates the skeleton.
    instance->SetSpriteIndex(-1);
    instance->SetSpriteIndex(kSprite);
    ASSERT_NE(instance->skeleton, nullptr);
    auto& skeleton = static_cast<FakeSkeleton&>(*instance->skeleton);
    instance->imageIndex = 6;
    skeleton.frame = 6;
    EXPECT_EQ(CInstance_GetImageIndex(instance), 6) << "the first read remembers 24 frames";
    skeleton.frames = 12;
    // The read rescales the index to the new count, 6 * 12 / 24 = 3, and writes it to the skeleton
    // as well. It also remembers 12, or the next read would halve the index again.
    EXPECT_EQ(CInstance_GetImageIndex(instance), 3);
    EXPECT_EQ(skeleton.frame, 3);
    EXPECT_EQ(CInstance_GetImageIndex(instance), 3) << "unchanged count, unchanged index";
}

} // namespace
} // namespace vornak::test
