/*
 * Checks how objects with collision events are given category bits and masks, and how two fixture
 * filters decide whether they collide. Objects are declared first and LoadWithPairs then loads
 * them, so the events must be in place before it runs. Slots are handed out as instances receive
 * bodies, which makes the order of the BindFixture calls part of each expected value.
 */
#include <string>

#include "engine/core/report/error_report.h"
#include "engine/core/strings/shared_string.h"
#include "tests/engine/physics/world/physics_world_fixture.h"

namespace vornak::test {
namespace {

using PhysicsCategoriesTest = PhysicsWorldTest;

// The category indexes a slot, so a body that was given none, with category -1, must not be
// passed.
std::uint32_t MaskOf(PhysicsWorld& world, const PhysicsBody* body) {
    return world.Categories().Slot(body->Category()).mask;
}

TEST_F(PhysicsCategoriesTest, PartnersLinkTheirMasksInTheOrderTheyGetBodies) {
    Object(0, -1, {{EV_COLLISION, On(EV_COLLISION, 1)}});
    Object(1, -1, {});
    LoadWithPairs();
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(1);
    m_world->BindFixture(Box(5, 5, 1), a, 0, 0);
    EXPECT_EQ(Body(a)->Category(), 0);
    // The partner has no body yet, so there is no bit to put in the mask.
    EXPECT_EQ(MaskOf(*m_world, Body(a)), 0u);
    m_world->BindFixture(Box(5, 5, 1), b, 0, 0);
    EXPECT_EQ(Body(b)->Category(), 1);
    // One event on object 0 links both sides: a gets bit 1 << 1 = 2 and b gets 1 << 0 = 1.
    EXPECT_EQ(MaskOf(*m_world, Body(a)), 2u);
    EXPECT_EQ(MaskOf(*m_world, Body(b)), 1u);
    // The earlier body's fixtures were refiltered with the new mask.
    EXPECT_EQ(PhysicsFixture_Filter(Body(a)->FindFixture(0))->maskBits, 2u);
}

TEST_F(PhysicsCategoriesTest, AnObjectCollidingWithItselfHoldsItsOwnBit) {
    Object(0, -1, {{EV_COLLISION, On(EV_COLLISION, 0)}});
    LoadWithPairs();
    CInstance* a = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), a, 0, 0);
    EXPECT_EQ(MaskOf(*m_world, Body(a)), 1u);
}

TEST_F(PhysicsCategoriesTest, AChildSharesItsParentsSlotUnlessItHasEventsOfItsOwn) {
    Object(0, -1, {{EV_COLLISION, On(EV_COLLISION, 3)}});
    Object(1, 0, {});
    Object(2, 0, {{EV_COLLISION, On(EV_COLLISION, 2)}});
    Object(3, -1, {});
    LoadWithPairs();
    CInstance* parent = Spawn(0);
    CInstance* child = Spawn(1);
    CInstance* extra = Spawn(2);
    for (CInstance* instance : {parent, child, extra})
        m_world->BindFixture(Box(5, 5, 1), instance, 0, 0);
    EXPECT_EQ(Body(child)->Category(), Body(parent)->Category());
    // Object 2 adds a collision event to those it inherits, so sharing the parent's slot would
    // give it the wrong partners.
    EXPECT_NE(Body(extra)->Category(), Body(parent)->Category());
}

TEST_F(PhysicsCategoriesTest, TheThirtyThirdRepresentativeIsReportedAndTouchesNothing) {
    // Object 33 has a collision event with each of 0 .. 32, which are unrelated.
    std::vector<std::pair<std::int32_t, ObjectEvent>> events;
    for (std::int32_t i = 0; i <= 32; ++i) {
        Object(i, -1, {});
        events.emplace_back(EV_COLLISION, On(EV_COLLISION, i));
    }
    Object(33, -1, events);
    LoadWithPairs();
    // The masks have 32 bits, one per slot, and these instances use them all up.
    for (std::int32_t i = 0; i < 32; ++i)
        m_world->BindFixture(Box(1, 1, 1), Spawn(i), 0, 0);
    CInstance* last = Spawn(32);
    m_world->BindFixture(Box(1, 1, 1), last, 0, 0);
    EXPECT_EQ(Body(last)->Category(), -1);
    const PhysicsFixtureFilter* filter = PhysicsFixture_Filter(Body(last)->FindFixture(0));
    // With no bits and no mask, the filter matches no partner.
    EXPECT_EQ(filter->categoryBits, 0u);
    EXPECT_EQ(filter->maskBits, 0u);
    ASSERT_NE(Error_Last(), nullptr);
    EXPECT_THAT(std::string(Error_Last()->text),
                ::testing::HasSubstr("Unable to assign a collision category for object obj32."));
}

// Each filter lists its category bits, mask bits and group, in that order.
struct FilterCase {
    PhysicsFixtureFilter a, b;
    bool collide;
};

TEST(PhysicsFilter, GroupsComeBeforeTheMasks) {
    const FilterCase cases[] = {
        {{1, 2, 0}, {2, 1, 0}, true},    {{1, 2, 0}, {2, 0, 0}, false}, {{0, 0, 3}, {0, 0, 3}, true},
        {{1, 2, -3}, {2, 1, -3}, false}, {{1, 2, 3}, {2, 1, 4}, true},  {{0, 0, 3}, {0, 0, 4}, false},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(PhysicsFilter_ShouldCollide(c.a, c.b), c.collide) << c.a.group << " " << c.b.group;
        EXPECT_EQ(PhysicsFilter_ShouldCollide(c.b, c.a), c.collide);
    }
}

} // namespace
} // namespace vornak::test
