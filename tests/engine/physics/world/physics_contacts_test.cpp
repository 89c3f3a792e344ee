/*
 * Steps a box on a wide ground, or puts contact records on the stack by hand, and checks which
 * collision events run and what they can ask about the contact. Update fills the stack during its
 * sub-steps and then dispatches it; DispatchCollisions runs the dispatch alone. Events show up in
 * the trace and, through callbacks, in locals captured by reference. The last two cases use
 * PhysicsContactStack without a world.
 */
#include <string>

#include "engine/core/report/console.h"
#include "tests/engine/physics/world/physics_world_fixture.h"

namespace vornak::test {
namespace {

/// A box of object 0 resting on static ground of object 1; object 0 has a collision event with 1.
class PhysicsContactsTest : public PhysicsWorldTest {
  protected:
    // The box spans y 85 to 95 and the ground 95 to 105, so they touch at y 95 from the start and
    // need no gravity to meet. onHit runs in the box's event; null leaves that event with its
    // trace entry alone.
    void Scene(std::function<void(CInstance*)> onHit, bool sensorGround = false) {
        Object(0, -1, {{EV_COLLISION, On(EV_COLLISION, 1, std::move(onHit))}});
        Object(1, -1, {{EV_COLLISION, On(EV_COLLISION, 0)}});
        LoadWithPairs();
        m_box = Spawn(0, 100, 90);
        m_ground = Spawn(1, 100, 100);
        m_world->BindFixture(Box(5, 5, 1), m_box, 0, 0);
        PhysicsFixtureDef ground = Box(50, 5, 0);
        ground.sensor = sensorGround;
        m_world->BindFixture(ground, m_ground, 0, 0);
        m_world->SetGravity(0, 0);
        ClearTrace();
    }

    CInstance* m_box = nullptr;
    CInstance* m_ground = nullptr;
};

// An update speed of 120 at 60 frames gives two sub-steps, each adding a manifold of two points: 2
// manifolds, 4 points, yet one pair of events. The callback takes the counts because the stack is
// empty again once Update returns.
TEST_F(PhysicsContactsTest, SubStepsOfOneFrameEndInOneRecordWithAManifoldEach) {
    std::int32_t points = -1, manifolds = -1;
    Scene([&](CInstance* self) {
        points = m_world->GetCollisionPointCount(self);
        manifolds = m_world->CurrentContact()->manifoldCount;
    });
    m_world->SetUpdateSpeed(120);
    m_world->Update(60, false);
    EXPECT_EQ(Trace(), "1:4.1 2:4.0");
    EXPECT_EQ(manifolds, 2);
    EXPECT_EQ(points, 4);
    EXPECT_EQ(m_world->Contacts().Count(), 0);
    EXPECT_EQ(m_world->GetCollisionPointCount(m_box), 0);
}

TEST_F(PhysicsContactsTest, PointsAreNumberedAcrossTheManifolds) {
    float x = 0, y = 0, nx = 0, ny = 0;
    bool third = true, fifth = true, normal = false;
    Scene([&](CInstance* self) {
        // Two manifolds of two points are numbered 0 to 3, so 2 opens the second manifold and 4 is
        // out of range. The normal is given even for INT32_MIN.
        third = m_world->GetCollisionPoint(self, 2, &x, &y);
        fifth = m_world->GetCollisionPoint(self, 4, &x, &y);
        normal = m_world->GetCollisionNormal(self, INT32_MIN, &nx, &ny);
        // Reads point 2 again so that x and y hold it whatever the refused call for point 4 did to
        // them.
        m_world->GetCollisionPoint(self, 2, &x, &y);
    });
    m_world->SetUpdateSpeed(120);
    m_world->Update(60, false);
    EXPECT_TRUE(third);
    EXPECT_FALSE(fifth);
    ASSERT_TRUE(normal);
    EXPECT_NEAR(std::abs(ny), 1, 1e-4);
    // The second manifold's first point lies on the face the box rests on, in pixels.
    EXPECT_NEAR(y, 95, 0.5);
}

TEST_F(PhysicsContactsTest, ASensorRaisesEventsOnlyWhenTheOverlapBegins) {
    Scene(nullptr, true);
    m_world->Update(60, false);
    EXPECT_EQ(Trace(), "1:4.1 2:4.0");
    ClearTrace();
    m_world->Update(60, false);
    EXPECT_EQ(Trace(), "");
}

TEST_F(PhysicsContactsTest, TheSecondEventStillRunsAfterTheFirstMarksAnInstance) {
    Scene([](CInstance* self) { self->instanceFlags |= kInstanceMarkedForDestroy; });
    // A second fixture on the box makes two different fixture pairs, hence two records instead of
    // one record with two manifolds.
    m_world->BindFixture(Box(2, 2, 1), m_box, 0, 0);
    const PhysicsContactRecord::WorldManifold world{};
    const b2Manifold manifold{};
    b2Fixture* ground = Body(m_ground)->FindFixture(0);
    m_world->Contacts().Add(ground, Body(m_box)->FindFixture(0), manifold, world);
    m_world->Contacts().Add(Body(m_box)->FindFixture(1), ground, manifold, world);
    m_world->DispatchCollisions();
    // The last record runs first; the earlier one involves the marked box and is skipped.
    EXPECT_EQ(Trace(), "1:4.1 2:4.0");
}

TEST_F(PhysicsContactsTest, AFixtureRemovedByTheFirstEventIsGoneFromTheRecordOfTheSecond) {
    bool boxBodyGone = false, fixtureCleared = false;
    // This destroys the box's body in the middle of a dispatch, so the record has to drop its
    // pointer to the dead fixture before the ground's event reads it.
    Object(0, -1, {{EV_COLLISION, On(EV_COLLISION, 1, [](CInstance* self) { self->physicsBody.reset(); })}});
    Object(1, -1, {{EV_COLLISION, On(EV_COLLISION, 0, [&](CInstance* self) {
                        const PhysicsContactRecord* record = m_world->CurrentContact();
                        boxBodyGone = Body(m_box) == nullptr;
                        fixtureCleared = record->fixtureA == nullptr || record->fixtureB == nullptr;
                        EXPECT_EQ(m_world->GetCollisionPointCount(self), record->PointCount());
                    })}});
    LoadWithPairs();
    m_box = Spawn(0, 100, 90);
    m_ground = Spawn(1, 100, 100);
    m_world->BindFixture(Box(5, 5, 1), m_box, 0, 0);
    m_world->BindFixture(Box(50, 5, 0), m_ground, 0, 0);
    m_world->Contacts().Add(Body(m_box)->FindFixture(0), Body(m_ground)->FindFixture(0), b2Manifold{},
                            PhysicsContactRecord::WorldManifold{});
    m_world->DispatchCollisions();
    EXPECT_EQ(Trace(), "1:4.1 2:4.0");
    EXPECT_TRUE(boxBodyGone);
    EXPECT_TRUE(fixtureCleared);
}

TEST(PhysicsContactStack, GrowsByTenAndWarnsPastEightManifolds) {
    PhysicsContactStack stack;
    b2Manifold manifold{};
    manifold.pointCount = 1;
    PhysicsContactRecord::WorldManifold world{};
    // Stand-in addresses: the stack compares fixtures and never reads them.
    alignas(8) static char storage[128];
    const auto fixture = [&](std::intptr_t i) { return reinterpret_cast<b2Fixture*>(&storage[i]); };
    for (std::intptr_t i = 0; i < 11; ++i)
        stack.Add(fixture(i), fixture(i + 100), manifold, world);
    EXPECT_EQ(stack.Capacity(), 20);
    // The swapped order still matches record 0, which is offered 1 + 9 = 10 manifolds and keeps 8.
    for (int i = 0; i < 9; ++i)
        stack.Add(fixture(100), fixture(0), manifold, world);
    EXPECT_EQ(stack.At(0).manifoldCount, 8);
    // Forget nulls the pointer but keeps the record: 11 records less the one popped below leave
    // 10.
    stack.Forget(fixture(100));
    EXPECT_EQ(stack.At(0).fixtureB, nullptr);
    PhysicsContactRecord last;
    ASSERT_TRUE(stack.Pop(&last));
    EXPECT_EQ(last.fixtureA, fixture(10));
    EXPECT_EQ(stack.Count(), 10);
}

TEST(PhysicsContactStack, EveryPairKeepsOneRecordAcrossManyPairsAndFrames) {
    PhysicsContactStack stack;
    const b2Manifold manifold{};
    const PhysicsContactRecord::WorldManifold world{};
    alignas(8) static char storage[256];
    const auto fixture = [&](std::intptr_t i) { return reinterpret_cast<b2Fixture*>(&storage[i]); };
    for (int frame = 0; frame < 2; ++frame) {
        // Neighbouring pairs share a fixture, so matching on one fixture alone would merge
        // different pairs.
        for (std::intptr_t i = 0; i < 120; ++i)
            stack.Add(fixture(i), fixture(i + 1), manifold, world);
        for (std::intptr_t i = 0; i < 120; ++i)
            stack.Add(fixture(i + 1), fixture(i), manifold, world);
        ASSERT_EQ(stack.Count(), 120);
        for (std::int32_t i = 0; i < stack.Count(); ++i) {
            EXPECT_EQ(stack.At(i).manifoldCount, 2) << i;
            EXPECT_EQ(stack.At(i).fixtureA, fixture(i));
        }
        PhysicsContactRecord record;
        // Without emptying the stack, the second frame would find the old pairs and reach 4
        // manifolds where 2 are expected.
        while (stack.Pop(&record)) {
        }
    }
    EXPECT_EQ(stack.Capacity(), 120);
}

} // namespace
} // namespace vornak::test
