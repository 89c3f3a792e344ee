/*
 * Checks which collision events a step delivers and where the instances stand afterwards. Sprites
 * and events are fakes: m_events.events lists which object has an event for which other object,
 * and m_events.performed collects the calls that were made. A moving test must call BeginStep,
 * then Move, then Collision_DoEvents, because a solid collision puts the mover back at the
 * position that BeginStep saved.
 */
#include "engine/world/collision/collision_events.h"

#include <gtest/gtest.h>

#include "tests/engine/world/collision_fixture.h"

namespace vornak {
namespace {

constexpr std::int32_t kBox = 1;
constexpr std::int32_t kA = 0;
constexpr std::int32_t kB = 1;
constexpr std::int32_t kWall = 2;

class CollisionEventsTest : public test::CollisionFixture {
  protected:
    // Only the wall is solid, so only pairs with it take the path that moves an instance back. The
    // 10 by 10 sprite covers x to x + 9.
    CollisionEventsTest() {
        m_sprites.Add(kBox, 10, 10);
        AddObject(kA, kObjectInCollisionEvents);
        AddObject(kB, kObjectInCollisionEvents);
        AddObject(kWall, kObjectSolid | kObjectInCollisionEvents);
    }

    /// Starts a step: the previous positions become the current ones.
    void BeginStep() {
        for (CInstance* instance : m_all) {
            instance->xprevious = instance->GetX();
            instance->yprevious = instance->GetY();
        }
    }
    /// Moves by the speeds, as the motion pass does.
    void Move(CInstance* instance) {
        instance->SetPosition(instance->GetX() + instance->GetHSpeed(),
                              instance->GetY() + instance->GetVSpeed());
    }
    using Performed = test::FakeEvents::Performed;
};

TEST_F(CollisionEventsTest, OnlyTheObjectWithTheEventHearsOfTheCollision) {
    // The key reads: object kA has a collision event for object kB. There is no key the other way
    // round, so b gets no call although the boxes 0..9 and 5..14 overlap.
    m_events.events.insert({kA, EV_COLLISION, kB});
    CInstance* a = Spawn(kA, 0, 0, kBox);
    CInstance* b = Spawn(kB, 5, 5, kBox);
    Collision_DoEvents();
    EXPECT_EQ(m_events.performed, (std::vector<Performed>{{a, b, EV_COLLISION, kB}}));
}

TEST_F(CollisionEventsTest, RestingContactsKeepReceivingEventsEveryStep) {
    m_events.events.insert({kA, EV_COLLISION, kB});
    m_events.events.insert({kB, EV_COLLISION, kA});
    Spawn(kA, 0, 0, kBox);
    Spawn(kB, 5, 5, kBox);
    for (int step = 1; step <= 3; ++step) {
        Collision_DoEvents();
        // The record is not cleared between steps, so the count grows by two each time: 2, 4, 6,
        // and 8 after the fourth call below.
        EXPECT_EQ(m_events.performed.size(), 2u * step) << "step " << step;
    }
    CInstance* far = Spawn(kB, 500, 500, kBox);
    (void)far;
    Collision_DoEvents();
    EXPECT_EQ(m_events.performed.size(), 8u) << "a distant instance adds no pair";
}

TEST_F(CollisionEventsTest, SolidCollisionsGoBackRunTheEventsAndStepAgain) {
    m_events.events.insert({kA, EV_COLLISION, kWall});
    CInstance* mover = Spawn(kA, 0, 0, kBox);
    CInstance* wall = Spawn(kWall, 20, 0, kBox);
    mover->SetHSpeed(8);
    std::vector<float> positionsAtEvent;
    // Notes where the mover stands while its event runs, which its final position alone would not
    // show.
    m_events.onPerform = [&](CInstance* self, CInstance*, std::int32_t, std::int32_t) {
        positionsAtEvent.push_back(self->GetX());
    };
    BeginStep();
    Move(mover); // 8: the boxes 8..17 and 20..29 are apart
    Collision_DoEvents();
    EXPECT_TRUE(m_events.performed.empty());
    BeginStep();
    Move(mover); // 16: overlapping
    Collision_DoEvents();
    ASSERT_EQ(m_events.performed.size(), 1u);
    EXPECT_EQ(positionsAtEvent, std::vector<float>{8}) << "the event runs at the previous position";
    // From 8 the speed of 8 leads to 16 again, where the box 16..25 meets the wall's 20..29.
    EXPECT_EQ(mover->GetX(), 8) << "stepping again collides, so it goes back once more";
    EXPECT_EQ(wall->GetX(), 20);

    m_events.onPerform = [&](CInstance* self, CInstance*, std::int32_t, std::int32_t) { self->SetHSpeed(1); };
    BeginStep();
    mover->SetHSpeed(8);
    Move(mover);
    Collision_DoEvents();
    // The move to 16 is undone to 8, the event sets the speed to 1, and the second step ends at 9.
    // The box 9..18 stops short of the wall at 20.
    EXPECT_EQ(mover->GetX(), 9) << "the event slowed it, so the second step fits";
}

TEST_F(CollisionEventsTest, DestroyedAndDeactivatedInstancesAreNotPaired) {
    m_events.events.insert({kA, EV_COLLISION, kB});
    CInstance* a = Spawn(kA, 0, 0, kBox);
    CInstance* b = Spawn(kB, 5, 5, kBox);
    b->instanceFlags |= kInstanceDeactivated;
    Collision_DoEvents();
    b->instanceFlags &= ~kInstanceDeactivated;
    a->instanceFlags |= kInstanceMarkedForDestroy;
    // At 6 the boxes still overlap, so only the destroy mark on a can keep the pair from an event.
    b->SetPosition(6, 6);
    Collision_DoEvents();
    EXPECT_TRUE(m_events.performed.empty());
}

} // namespace
} // namespace vornak
