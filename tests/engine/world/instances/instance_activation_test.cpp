/*
 * Checks that activation works in two steps: a call changes an instance's flag at once and queues
 * the instance as pending, and Room_ApplyActivation later moves queued instances between the
 * active and the deactivated list. The tests choose instances by object, id, region, or as self
 * and other, read the flags, then mostly apply and read the lists. The pending queue is global, so
 * the fixture empties it before and after each test. The last test installs its own object lists
 * to check counts between the two steps.
 */
#include "engine/world/instances/instance_activation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/objects/event_room.h"
#include "tests/engine/world/mover_scene_fixture.h"

namespace vornak {
namespace {

/// The mover scene with a deactivated list beside the fixture's active list.
class InstanceActivationTest : public test::MoverSceneFixture {
  protected:
    InstanceActivationTest() { Instance_PendingActivations().Clear(); }
    ~InstanceActivationTest() override {
        // The fixture frees instances from its active list.
        while (m_deactivated.head != nullptr) {
            // The head is read afresh on each pass: both lists are linked through listNext, so
            // after the insert the instance's link belongs to the active list and can't lead on
            // through this one.
            CInstance* instance = m_deactivated.head;
            InstanceList_Remove(&m_deactivated, instance);
            InstanceList_InsertByDepth(&m_room.roomList, instance);
        }
        Instance_PendingActivations().Clear();
    }

    static std::vector<CInstance*> Listed(const InstanceList& list) {
        std::vector<CInstance*> out;
        for (CInstance* i = list.head; i != nullptr; i = i->listNext)
            out.push_back(i);
        return out;
    }
    static std::vector<CInstance*> Pending() {
        std::vector<CInstance*> out;
        const InstanceArray& pending = Instance_PendingActivations();
        for (int i = 0; i < pending.Count(); ++i)
            out.push_back(pending[i]);
        return out;
    }
    static bool Deactivated(const CInstance* instance) {
        return (instance->instanceFlags & kInstanceDeactivated) != 0;
    }
    void Apply() { Room_ApplyActivation(m_lists); }

    InstanceList m_deactivated;
    RoomInstanceLists m_lists{&m_room.roomList, &m_deactivated};
};

TEST_F(InstanceActivationTest, DeactivateAllButMeChangesFlagsNowAndListsOnApply) {
    CInstance* a = Spawn(kMover, 0, 0, kBox);
    CInstance* b = Spawn(kWall, 20, 0, kBox);
    CInstance* c = Spawn(kCrate, 40, 0, kBox);
    m_room.objectLists[kWall] = {b};
    Instance_DeactivateAll(m_lists, b, true);
    EXPECT_TRUE(Deactivated(a));
    EXPECT_FALSE(Deactivated(b));
    EXPECT_TRUE(Deactivated(c));
    // The exempt b is queued as well. Applying it changes nothing, since its flag is clear and it
    // is already in the active list.
    EXPECT_EQ(Pending(), (std::vector<CInstance*>{a, b, c}));
    EXPECT_EQ(Listed(m_room.roomList).size(), 3u) << "lists change only when applied";
    Apply();
    EXPECT_EQ(Listed(m_room.roomList), (std::vector<CInstance*>{b}));
    EXPECT_EQ(Listed(m_deactivated), (std::vector<CInstance*>{a, c}));
    EXPECT_NE(a->instanceFlags & kInstanceInDeactivatedList, 0u);
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(m_room.objectLists[kMover].empty());
}

TEST_F(InstanceActivationTest, ActivationWithinTheSameStepCancelsOut) {
    CInstance* a = Spawn(kMover, 0, 0, kBox);
    CInstance* b = Spawn(kMover, 20, 0, kBox);
    Instance_DeactivateObject(nullptr, nullptr, kMover);
    EXPECT_TRUE(Deactivated(a) && Deactivated(b));
    Instance_ActivateObject(m_lists, nullptr, nullptr, b->id);
    EXPECT_FALSE(Deactivated(b));
    Apply();
    EXPECT_EQ(Listed(m_room.roomList), (std::vector<CInstance*>{b}));
    EXPECT_EQ(Listed(m_deactivated), (std::vector<CInstance*>{a}));
    // a now stands only in the deactivated list. Activating its object still reaches it there, and
    // b, already active, is not listed twice.
    Instance_ActivateObject(m_lists, nullptr, nullptr, kMover);
    EXPECT_FALSE(Deactivated(a));
    Apply();
    EXPECT_EQ(Listed(m_room.roomList).size(), 2u);
    EXPECT_TRUE(Listed(m_deactivated).empty());
    EXPECT_EQ(a->instanceFlags & kInstanceInDeactivatedList, 0u);
}

TEST_F(InstanceActivationTest, ActivateByIdOrAllSkipsMarkedInstances) {
    CInstance* a = Spawn(kMover, 0, 0, kBox);
    CInstance* b = Spawn(kWall, 20, 0, kBox);
    Instance_DeactivateAll(m_lists, nullptr, false);
    Apply();
    b->instanceFlags |= kInstanceMarkedForDestroy;
    // The id names b directly, yet the mark for destruction wins. kTargetAll below passes over b
    // in the same way while it activates a.
    Instance_ActivateObject(m_lists, nullptr, nullptr, b->id);
    EXPECT_TRUE(Deactivated(b));
    Instance_ActivateObject(m_lists, nullptr, nullptr, kTargetAll);
    EXPECT_FALSE(Deactivated(a));
    EXPECT_TRUE(Deactivated(b));
    b->instanceFlags &= ~kInstanceMarkedForDestroy;
}

TEST_F(InstanceActivationTest, RegionsDecideByBoxOrByPosition) {
    CInstance* in = Spawn(kMover, 10, 10, kBox);      // box 10..19
    CInstance* touching = Spawn(kMover, 50, 0, kBox); // box 50..59 touches the right edge
    CInstance* out = Spawn(kMover, 80, 80, kBox);
    CInstance* point = Spawn(kCrate, 30, 30); // no sprite: its position decides
    // The region spans 0..50 on both axes. A box that starts at 50 still counts as inside, the one
    // at 80 does not.
    Instance_DeactivateRegion(m_lists, nullptr, 0, 0, 50, 50, true, false);
    EXPECT_TRUE(Deactivated(in));
    EXPECT_TRUE(Deactivated(touching));
    EXPECT_FALSE(Deactivated(out));
    EXPECT_TRUE(Deactivated(point));
    Apply();
    // With false as the last argument the call picks what lies outside the region, so the three
    // deactivated instances within it stay as they are.
    Instance_ActivateRegion(m_lists, 0, 0, 50, 50, false);
    EXPECT_TRUE(Deactivated(in));
    EXPECT_TRUE(Deactivated(touching));
    EXPECT_TRUE(Deactivated(point));
    // The region 25..35 holds the position (30, 30) but misses the box 10..19.
    Instance_ActivateRegion(m_lists, 25, 25, 10, 10, true);
    EXPECT_TRUE(Deactivated(in));
    EXPECT_FALSE(Deactivated(point));
    // Here the call picks what lies outside, which would include out, but out is passed as the
    // caller and the last argument exempts it.
    Instance_DeactivateRegion(m_lists, out, 0, 0, 50, 50, false, true);
    EXPECT_FALSE(Deactivated(out)) << "not me";
}

TEST_F(InstanceActivationTest, ARegionMeasuresTheBoxWhereTheInstanceStandsNow) {
    CInstance* moved = Spawn(kMover, 10, 10, kBox);
    Instance_DeactivateRegion(m_lists, nullptr, 0, 0, 50, 50, true, false); // box measured at 10..19
    Apply();
    // The box goes from 10..19 to 200..209, so the region 195..205 meets it and 0..50 no longer
    // does. A box kept from the earlier measurement would give the opposite answers.
    moved->SetPosition(200, 200);
    Instance_ActivateRegion(m_lists, 0, 0, 50, 50, true);
    EXPECT_TRUE(Deactivated(moved)) << "its old box lies in the region, the instance does not";
    Instance_ActivateRegion(m_lists, 195, 195, 10, 10, true);
    EXPECT_FALSE(Deactivated(moved));
}

TEST_F(InstanceActivationTest, SelfAndOtherActivateWhateverTheirState) {
    CInstance* self = Spawn(kMover, 0, 0, kBox);
    CInstance* other = Spawn(kMover, 20, 0, kBox);
    Instance_DeactivateObject(self, other, kTargetOther);
    EXPECT_TRUE(Deactivated(other));
    EXPECT_FALSE(Deactivated(self));
    Instance_ActivateObject(m_lists, self, other, kTargetOther);
    EXPECT_FALSE(Deactivated(other));
    // self was never deactivated, yet it is queued. other has been deactivated and activated again
    // and still appears in the queue once.
    Instance_ActivateObject(m_lists, self, other, kTargetSelf);
    EXPECT_EQ(Pending(), (std::vector<CInstance*>{other, self}));
}

/// Object lists as the room keeps them (apply takes instances out and puts them back), and the
/// pending activations as the room reports them.
class ListedObjects : public TargetLists, public EventRoom {
  public:
    // Both setters return what was installed before, and the destructor puts it back. Neither
    // global is left pointing at this object, which dies at the end of the test body, ahead of the
    // fixture's teardown.
    explicit ListedObjects(test::FakeRoom* room)
        : m_room(room), m_previousLists(Target_SetLists(this)), m_previousRoom(Event_SetRoom(this)) {}
    ~ListedObjects() override {
        Target_SetLists(m_previousLists);
        Event_SetRoom(m_previousRoom);
    }
    void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context) override {
        for (CInstance* instance : m_room->objectLists[objectIndex])
            if (!visit(instance, context)) return;
    }
    const InstanceArray* PendingActivations() override { return &Instance_PendingActivations(); }

  private:
    test::FakeRoom* m_room;
    TargetLists* m_previousLists;
    EventRoom* m_previousRoom;
};

// Until an apply, an instance can be in its object's list with the flag set, or be only in the
// pending array with the flag clear. The count has to leave out the first kind (2 becomes 0) and
// add the second (0 becomes 1).
TEST_F(InstanceActivationTest, CountsFollowTheFlagsBeforeTheListsChange) {
    ListedObjects objects(&m_room);
    CInstance* a = Spawn(kMover, 0, 0);
    Spawn(kMover, 0, 0);
    Instance_DeactivateObject(nullptr, nullptr, kMover);
    EXPECT_EQ(Instance_Count(kMover), 0) << "deactivated in this step";
    Apply();
    EXPECT_EQ(Instance_Count(kMover), 0);
    Instance_ActivateObject(m_lists, nullptr, nullptr, a->id);
    EXPECT_EQ(Instance_Count(kMover), 1) << "activated, not yet back in its object's list";
    Apply();
    EXPECT_EQ(Instance_Count(kMover), 1);
    // a is now in its object's list and among the pending activations too, so simply adding the
    // two sources would give 2.
    Instance_DeactivateObject(nullptr, nullptr, a->id);
    Instance_ActivateObject(m_lists, nullptr, nullptr, a->id);
    EXPECT_EQ(Instance_Count(kMover), 1) << "both in one step: counted once";
}

} // namespace
} // namespace vornak
