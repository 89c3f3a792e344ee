/*
 * Steps a particle system next to a Box2D world and checks where the particles end up and how
 * groups keep track of their members. Particles live in one contiguous array, and a group is a
 * range of it given by First and Count, so removing or joining has to move particles and ranges
 * together. The tests build groups with Box and single particles with Particle, advance time with
 * Run, and then read Positions, Velocities or the group itself. Gravity is positive, so a larger y
 * is lower down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/world/physics_particle_system.h"

namespace vornak::test {
namespace {

/// Records the groups the system removes of its own accord.
class RemovedGroups final : public PhysicsParticleGroupListener {
  public:
    void GroupRemoved(PhysicsParticleGroup* group) override { removed.push_back(group); }
    // Holds addresses for comparison; the tests do not read through them, since these groups have
    // been removed.
    std::vector<PhysicsParticleGroup*> removed;
};

/// A particle system of radius 0.1 m in a Box2D world with gravity (0, 10) and a static floor
/// whose top is at y = 10.
class PhysicsParticleSystemTest : public ::testing::Test {
  protected:
    static constexpr float kFloorTop = 10;
    static constexpr float kDt = 1.0f / 60;

    PhysicsParticleSystemTest() {
        m_system.SetRadius(0.1f);
        m_system.SetGroupListener(&m_removed);
        b2BodyDef ground;
        // The box is centred on its body, so half its height of 0.5 is added to bring the top face
        // to kFloorTop.
        ground.position.Set(0, kFloorTop + 0.5f);
        b2PolygonShape floor;
        floor.SetAsBox(20, 0.5f);
        m_world.CreateBody(&ground)->CreateFixture(&floor, 0);
    }

    PhysicsParticleGroup* Box(b2Vec2 at, float halfWidth, float halfHeight,
                              bool destroyAutomatically = true) {
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        PhysicsParticleGroupDef def;
        def.position = at;
        def.shape = &box;
        def.destroyAutomatically = destroyAutomatically;
        return m_system.CreateGroup(def);
    }

    std::int32_t Particle(b2Vec2 at, std::uint32_t flags = 0) {
        PhysicsParticleDef def;
        def.position = at;
        def.flags = flags;
        return m_system.CreateParticle(def);
    }

    // The rigid bodies move first, so each particle step meets the fixtures where they are after
    // the same time step.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            m_world.Step(kDt, 8, 3);
            m_system.Step(m_world, kDt);
        }
    }

    b2World m_world{b2Vec2(0, 10)};
    PhysicsParticleSystem m_system;
    RemovedGroups m_removed;
};

TEST_F(PhysicsParticleSystemTest, LiquidFallsOntoAStaticFixtureStaysAboveItAndSpreads) {
    PhysicsParticleGroup* group = Box(b2Vec2(0, kFloorTop - 1), 0.5f, 0.5f);
    ASSERT_GT(group->Count(), 30);
    Run(240);
    float left = 0, right = 0, lowest = 0;
    for (const b2Vec2& p : m_system.Positions()) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        lowest = std::max(lowest, p.y);
    }
    // A particle of radius 0.1 rests with its centre near 9.9. The two limits, 9.91 and 9.8, allow
    // for a little overlap and a little lift. The block began 1 m wide, so a spread of over 1.5 m
    // means that it flowed.
    EXPECT_LE(lowest, kFloorTop - 0.09f) << "a particle sank into the floor";
    EXPECT_GT(lowest, kFloorTop - 0.2f) << "the liquid did not reach the floor";
    EXPECT_GT(right - left, 1.5f) << "the liquid kept its square shape";
}

TEST_F(PhysicsParticleSystemTest, FastParticlesDoNotPassThroughAThinFixture) {
    b2BodyDef shelfDef;
    shelfDef.position.Set(0, 3);
    b2PolygonShape shelf;
    shelf.SetAsBox(2, 0.01f);
    m_world.CreateBody(&shelfDef)->CreateFixture(&shelf, 0);
    PhysicsParticleDef def;
    def.position.Set(0, 0);
    // At 400 m/s a step of 1/60 s covers about 6.7 m, while the shelf is 0.02 m thick and 3 m
    // away. A test of the end position alone would miss it.
    def.velocity.Set(0, 400);
    m_system.CreateParticle(def);
    Run(10);
    EXPECT_LT(m_system.Positions()[0].y, 3.0f);
}

TEST_F(PhysicsParticleSystemTest, WallParticlesStayPutAndHoldWhatFallsOnThem) {
    // The 15 wall particles take indices 0 to 14, so index i maps back to column i - 7. Their
    // spacing of 0.15 is less than a diameter of 0.2, which leaves no gap to fall through.
    for (int i = -7; i <= 7; ++i)
        Particle(b2Vec2(0.15f * static_cast<float>(i), 5), kParticleWall);
    const std::int32_t dropped = Particle(b2Vec2(0, 4.6f));
    Run(120);
    for (std::int32_t i = 0; i < dropped; ++i) {
        EXPECT_EQ(m_system.Positions()[static_cast<std::size_t>(i)],
                  b2Vec2(0.15f * static_cast<float>(i - 7), 5));
        EXPECT_EQ(m_system.Velocities()[static_cast<std::size_t>(i)], b2Vec2(0, 0));
    }
    EXPECT_LT(m_system.Positions()[static_cast<std::size_t>(dropped)].y, 5.0f);
}

TEST_F(PhysicsParticleSystemTest, ZombiesGoAtTheNextStepAndGroupsKeepTheirRanges) {
    PhysicsParticleGroup* a = Box(b2Vec2(0, 0), 0.2f, 0.2f);
    const std::int32_t loose = Particle(b2Vec2(5, 0));
    PhysicsParticleGroup* b = Box(b2Vec2(8, 0), 0.2f, 0.2f);
    const std::int32_t countA = a->Count(), countB = b->Count(), total = m_system.Count();
    ASSERT_EQ(loose, countA);
    ASSERT_EQ(b->First(), countA + 1);
    // Destroying marks the particle, and the array is compacted in the next step, so Count stays
    // the same until then. One particle leaves group a and the loose one after it goes too, which
    // moves the start of b down by two, from countA + 1 to countA - 1.
    m_system.DestroyParticle(1);
    m_system.DestroyParticle(loose);
    m_system.DestroyParticle(total); // past the end: nothing
    EXPECT_EQ(m_system.Count(), total);
    Run(1);
    EXPECT_EQ(m_system.Count(), total - 2);
    EXPECT_EQ(a->Count(), countA - 1);
    EXPECT_EQ(b->First(), countA - 1);
    EXPECT_EQ(b->Count(), countB);
    EXPECT_NEAR(m_system.Positions()[static_cast<std::size_t>(b->First())].x, 7.85f, 0.05f);
}

TEST_F(PhysicsParticleSystemTest, AnEmptiedGroupIsRemovedAndReportedUnlessItStays) {
    PhysicsParticleGroup* goes = Box(b2Vec2(0, 0), 0.2f, 0.2f);
    PhysicsParticleGroup* stays = Box(b2Vec2(3, 0), 0.2f, 0.2f, false);
    m_system.DestroyParticlesInGroup(goes);
    m_system.DestroyParticlesInGroup(stays);
    Run(1);
    EXPECT_EQ(m_system.Count(), 0);
    // The group made with destroyAutomatically false stays valid with a count of 0 and is not
    // reported.
    EXPECT_EQ(m_removed.removed, std::vector<PhysicsParticleGroup*>{goes});
    EXPECT_EQ(stays->Count(), 0);
}

TEST_F(PhysicsParticleSystemTest, JoiningPutsTheSourceAfterTheTargetAndRemovesIt) {
    PhysicsParticleGroup* target = Box(b2Vec2(0, 0), 0.2f, 0.2f);
    Particle(b2Vec2(5, 0));
    PhysicsParticleGroup* source = Box(b2Vec2(8, 0), 0.2f, 0.2f);
    const std::int32_t countTarget = target->Count(), countSource = source->Count();
    m_system.JoinGroups(target, source);
    EXPECT_EQ(target->First(), 0);
    EXPECT_EQ(target->Count(), countTarget + countSource);
    // The order was target, loose, source. Joining must bring the source forward to keep the
    // target one unbroken range, so the loose particle ends up last. The source's first column
    // lies one spacing left of its centre, at 8 - 0.15 = 7.85.
    EXPECT_NEAR(m_system.Positions()[static_cast<std::size_t>(countTarget)].x, 7.85f, 1e-4f);
    EXPECT_EQ(m_system.Positions().back(), b2Vec2(5, 0));
    EXPECT_TRUE(m_removed.removed.empty());
}

TEST_F(PhysicsParticleSystemTest, GroupMotionComesFromItsMembers) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    PhysicsParticleGroupDef def;
    def.position.Set(2, 1);
    def.linearVelocity.Set(3, -1);
    def.angularVelocity = 2;
    def.shape = &circle;
    const PhysicsParticleGroup* group = m_system.CreateGroup(def);
    // Each particle weighs the square of the 0.15 spacing.
    EXPECT_FLOAT_EQ(group->Mass(), static_cast<float>(group->Count()) * 0.15f * 0.15f);
    // The spin is about the group's position (2, 1), so the centre of mass gains 2 * (1 - centre
    // y) in x wherever the filled grid is not centred on that point.
    EXPECT_NEAR(group->LinearVelocity().x, 3 + 2 * (1 - group->Centre().y), 1e-3f);
    EXPECT_NEAR(group->AngularVelocity(), 2, 1e-3f);
    EXPECT_GT(group->Inertia(), 0);
    m_world.SetGravity(b2Vec2(0, 0));
    Run(1);
    EXPECT_NEAR(group->Angle(), 2 * kDt, 1e-3f);
}

TEST_F(PhysicsParticleSystemTest, TheMaximumCountRefusesMoreParticles) {
    m_system.SetMaxCount(2);
    EXPECT_EQ(Particle(b2Vec2(0, 0)), 0);
    EXPECT_EQ(Particle(b2Vec2(1, 0)), 1);
    EXPECT_EQ(Particle(b2Vec2(2, 0)), -1);
    // The group is still created and returned when the system is full; it just has no members.
    EXPECT_EQ(Box(b2Vec2(0, 0), 1, 1)->Count(), 0);
}

TEST_F(PhysicsParticleSystemTest, ParticlesWithoutASizeMakeEmptyGroupsAndStillFall) {
    for (const float radius : {0.0f, -1.0f}) {
        m_system.SetRadius(radius);
        EXPECT_EQ(Box(b2Vec2(0, 0), 1, 1)->Count(), 0) << radius;
    }
    // The radius is still -1 here, and both particles share one point, so their distance is 0 as
    // well. A NaN position would fail the check below, because NaN compares greater than nothing.
    Particle(b2Vec2(0, 0));
    Particle(b2Vec2(0, 0));
    Run(1);
    EXPECT_GT(m_system.Positions()[0].y, 0);
}

} // namespace
} // namespace vornak::test
