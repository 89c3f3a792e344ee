/*
 * Checks how a physics world divides a frame into steps and keeps instances and their bodies in
 * line. BindFixture gives an instance its body, Update steps the world and writes the result back
 * to the instance, and the tests compare the two sides. Instances are placed in pixels and
 * degrees, bodies in metres and radians, so expected values are converted by kScale.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/engine/physics/world/physics_world_fixture.h"

namespace vornak::test {
namespace {

struct SubStepCase {
    std::int32_t updateSpeed;
    std::int32_t frameRate;
    std::vector<float> steps;
};

// The steps add up to one frame, 1 / frameRate. At 90 updates and 60 frames the ratio is 1.5: one
// full step of 1/90 and a half step of 0.5/90, together 1/60. A frame rate of 0 gives no step
// instead of a division by zero.
TEST(PhysicsSubSteps, FollowTheRatioOfUpdateSpeedToFrameRate) {
    const SubStepCase cases[] = {
        {60, 60, {1.0f / 60}},
        {120, 60, {1.0f / 120, 1.0f / 120}},
        {90, 60, {1.0f / 90, 0.5f / 90}},
        {30, 60, {0.5f / 30}},
        {60, 0, {}},
    };
    for (const SubStepCase& c : cases) {
        std::vector<float> steps;
        PhysicsWorld_ForEachSubStep(c.updateSpeed, c.frameRate, [&](float dt) { steps.push_back(dt); });
        ASSERT_EQ(steps.size(), c.steps.size()) << c.updateSpeed << "/" << c.frameRate;
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], c.steps[i], 1e-7f);
    }
}

TEST_F(PhysicsWorldTest, DynamicBodiesFallAndWriteBackWhilePausedWorldsStayPut) {
    Object(0, -1, {});
    Load();
    CInstance* box = Spawn(0, 100, 100);
    ASSERT_EQ(m_world->BindFixture(Box(5, 5, 1), box, 0, 0), 0);
    EXPECT_EQ(Body(box)->Body()->GetType(), b2_dynamicBody);

    m_world->SetPaused(true);
    m_world->Update(60, false);
    EXPECT_FLOAT_EQ(box->GetY(), 100);

    m_world->SetPaused(false);
    m_world->Update(60, false);
    EXPECT_GT(box->GetY(), 100);
    // The previous position is the one from before the step, and it is kept in metres.
    EXPECT_FLOAT_EQ(Body(box)->PreviousY(), 100 * kScale);

    const float before = box->GetY();
    // A frame rate of 0 runs no step, so the box must not move.
    m_world->Update(0, false);
    EXPECT_FLOAT_EQ(box->GetY(), before);
}

TEST_F(PhysicsWorldTest, WriteBackTurnsTheOffsetWithTheBody) {
    Object(0, -1, {});
    Load();
    CInstance* block = Spawn(0, 0, 0);
    m_world->BindFixture(Box(5, 5, 0), block, 3, 4);
    // The engine angle +90 degrees is image_angle -90.
    Body(block)->Body()->SetTransform(b2Vec2(1, 2), std::numbers::pi_v<float> / 2);
    m_world->Update(60, false);
    // The body is at (10, 20) in pixels. Turned by +90 degrees, the offset (3, 4) becomes (-4, 3),
    // which gives (6, 23). The density of 0 makes the body static, so the step itself does not
    // move it.
    EXPECT_NEAR(block->GetX(), 10 - 4, 1e-4);
    EXPECT_NEAR(block->GetY(), 20 + 3, 1e-4);
    EXPECT_NEAR(std::fmod(block->GetImageAngle() + 360, 360), 270, 1e-3);
}

TEST_F(PhysicsWorldTest, BindingWithAnOffsetPlacesTheOriginByTheImageAngle) {
    Object(0, -1, {});
    Load();
    CInstance* block = Spawn(0, 50, 50);
    block->SetImageAngle(90);
    m_world->BindFixture(Box(5, 5, 0), block, 10, 0);
    // Image angle 90 is -90 in the engine, which turns the offset (10, 0) into (0, -10). The
    // origin is the instance position less that, (50, 60), the reverse of the write-back.
    const b2Vec2 origin = Body(block)->Body()->GetPosition();
    EXPECT_NEAR(origin.x / kScale, 50, 1e-3);
    EXPECT_NEAR(origin.y / kScale, 60, 1e-3);
}

TEST_F(PhysicsWorldTest, OnlyNonZeroGravityWakesSleepingBodies) {
    Object(0, -1, {});
    Load();
    CInstance* box = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), box, 0, 0);
    b2Body* body = Body(box)->Body();
    body->SetAwake(false);
    // Box2D does not apply gravity to sleeping bodies, so a new pull has to wake them, while zero
    // gravity gives no reason to.
    m_world->SetGravity(0, 0);
    EXPECT_FALSE(body->IsAwake());
    m_world->SetGravity(0, 1);
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(PhysicsWorldTest, TheFirstFixtureDecidesTheBodyType) {
    Object(0, -1, {});
    Load();
    CInstance* block = Spawn(0);
    m_world->BindFixture(Box(5, 5, 0), block, 0, 0);
    // The result is the fixture's index on the body. Density 1 would have made a dynamic body had
    // this fixture come first.
    EXPECT_EQ(m_world->BindFixture(Box(2, 2, 1), block, 0, 0), 1);
    EXPECT_EQ(Body(block)->Body()->GetType(), b2_staticBody);
}

TEST_F(PhysicsWorldTest, AnInstanceMarkedForDestructionLosesItsBodyBeforeTheStep) {
    Object(0, -1, {});
    Load();
    CInstance* box = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), box, 0, 0);
    box->instanceFlags |= kInstanceMarkedForDestroy;
    m_world->Update(60, false);
    EXPECT_EQ(box->physicsBody, nullptr);
    EXPECT_EQ(m_world->Engine().GetBodyCount(), 0);
}

TEST_F(PhysicsWorldTest, DestroyingTheWorldUnlinksTheBodies) {
    Object(0, -1, {});
    Load();
    CInstance* box = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), box, 0, 0);
    // The instance outlives the world, so its link must be cleared or it would dangle.
    m_world.reset();
    EXPECT_EQ(box->physicsBody, nullptr);
}

TEST_F(PhysicsWorldTest, ACopiedWorldKeepsTheSettingsAndHoldsNothing) {
    Object(0, -1, {});
    Load();
    m_world->SetGravity(1, 2);
    m_world->SetIterations(4);
    m_world->BindFixture(Box(5, 5, 1), Spawn(0), 0, 0);
    const auto copy = PhysicsWorld::CopyFrom(*m_world);
    EXPECT_EQ(copy->Engine().GetBodyCount(), 0);
    EXPECT_EQ(copy->Iterations(), 4);
    EXPECT_FLOAT_EQ(copy->Engine().GetGravity().y, 2);
    EXPECT_FLOAT_EQ(copy->PixelToMetreScale(), kScale);
}

} // namespace
} // namespace vornak::test
