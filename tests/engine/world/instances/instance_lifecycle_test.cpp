/*
 * Drives the destruction, changing, counting and distance search of instances, with a fixture that
 * records each event performed. Destruction performs events and marks the instance, which stays
 * readable but drops out of the counts. The marks are kept in global state, so the fixture clears
 * them both before and after a test.
 */
#include "engine/world/instances/instance_lifecycle.h"

#include <gtest/gtest.h>

#include "engine/core/report/error_report.h"
#include "tests/engine/world/collision_fixture.h"

namespace vornak {
namespace {

// Sprites and objects are numbered separately, so kBox and kB can both be 1.
constexpr std::int32_t kBox = 1;
constexpr std::int32_t kA = 0;
constexpr std::int32_t kB = 1;

class InstanceLifecycleTest : public test::CollisionFixture {
  protected:
    InstanceLifecycleTest() {
        m_sprites.Add(kBox, 10, 10);
        AddObject(kA);
        AddObject(kB);
        // Both objects have all four events, so one that is absent from the performed list was
        // skipped by the code under test and not for want of a handler.
        for (std::int32_t object : {kA, kB})
            for (std::int32_t type : {EV_CREATE, EV_DESTROY, EV_CLEANUP, EV_PRE_CREATE})
                m_events.events.insert({object, type, 0});
        Instance_Marked() = MarkedInstances{};
    }
    ~InstanceLifecycleTest() override { Instance_Marked() = MarkedInstances{}; }

    std::vector<std::int32_t> Types() const {
        std::vector<std::int32_t> types;
        for (const auto& performed : m_events.performed)
            types.push_back(performed.type);
        return types;
    }
};

TEST_F(InstanceLifecycleTest, DestroyRunsItsEventsOnceAndMarks) {
    CInstance* a = Spawn(kA, 0, 0, kBox);
    Instance_DestroyWithEvents(a);
    // The second call finds the instance marked and returns without events or another count.
    Instance_DestroyWithEvents(a);
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{EV_DESTROY, EV_CLEANUP}));
    EXPECT_NE(a->instanceFlags & kInstanceMarkedForDestroy, 0u);
    EXPECT_EQ(Instance_Marked().count, 1);
    EXPECT_TRUE(Instance_Marked().activeListDirty);
    EXPECT_EQ(Instance_Count(kA), 0);
}

TEST_F(InstanceLifecycleTest, ChangeRunsOldDestroyThenNewCreateAndSkipsTheSameObject) {
    CInstance* a = Spawn(kA, 0, 0, kBox);
    // Changing to the object it already has performs nothing, even with events requested.
    Instance_Change(a, kA, true);
    EXPECT_TRUE(m_events.performed.empty());
    Instance_Change(a, kB, true);
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{EV_DESTROY, EV_CLEANUP, EV_PRE_CREATE, EV_CREATE}));
    EXPECT_EQ(a->GetObjectIndex(), kB);
    // Cleared first, so that the flag read below can come only from the change to object 42, which
    // does not exist. The failed change leaves the object as it was.
    Error_SetOccurred(false);
    Instance_Change(a, 42, true);
    EXPECT_TRUE(Error_Occurred());
    EXPECT_EQ(a->GetObjectIndex(), kB);
    Error_ResetState();
}

TEST_F(InstanceLifecycleTest, PositionDestroyTakesOnlyInstancesUnderThePoint) {
    CInstance* a = Spawn(kA, 0, 0, kBox);
    CInstance* b = Spawn(kB, 50, 50, kBox);
    // The 10 by 10 box at the origin covers (5, 5); the one at (50, 50) does not.
    Position_Destroy(5, 5);
    EXPECT_NE(a->instanceFlags & kInstanceMarkedForDestroy, 0u);
    EXPECT_EQ(b->instanceFlags & kInstanceMarkedForDestroy, 0u);
    Position_Change(55, 55, kA, false);
    EXPECT_EQ(b->GetObjectIndex(), kA);
}

TEST_F(InstanceLifecycleTest, CountsAndNearestFurthest) {
    CInstance* a1 = Spawn(kA, 0, 0, kBox);
    CInstance* a2 = Spawn(kA, 10, 0, kBox);
    CInstance* b = Spawn(kB, -10, 0, kBox);
    EXPECT_EQ(Instance_Count(kTargetAll), 3);
    EXPECT_EQ(Instance_Count(kA), 2);
    EXPECT_EQ(Instance_Count(b->id), 1);
    EXPECT_EQ(Instance_Count(77), 0);
    // From x = 5, a1 at 0 and a2 at 10 are both 5 away, while b at -10 is 15 away.
    EXPECT_EQ(Instance_Nearest(5, 0, kA), a1) << "a tie goes to the first in list order";
    EXPECT_EQ(Instance_Nearest(5, 0, kTargetAll), a1);
    EXPECT_EQ(Instance_Furthest(5, 0, kTargetAll), b);
    // The search takes an object or kTargetAll but not an instance id, unlike Instance_Count
    // above.
    EXPECT_EQ(Instance_Nearest(5, 0, a2->id), nullptr);
    a1->instanceFlags |= kInstanceDeactivated;
    EXPECT_EQ(Instance_Nearest(5, 0, kA), a2);
    EXPECT_EQ(Instance_Count(kTargetAll), 2);
}

} // namespace
} // namespace vornak
