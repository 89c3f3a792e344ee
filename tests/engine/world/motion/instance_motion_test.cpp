/*
 * Pins the motion arithmetic of CInstance, where speed and direction and the horizontal and
 * vertical components describe the same motion and setting one pair recomputes the other. Angles
 * are in degrees and run anticlockwise while y grows downwards, so 90 means a negative vertical
 * speed. ApplyFriction performs one step of friction followed by gravity, and AddMotion adds a
 * vector to the current one. The remaining tests cover when a motion change marks the bounding box
 * and relinks the instance, and the limits of the alarm slots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

class InstanceMotionTest : public ::testing::Test {
  protected:
    // Declared before the instance, so the room exists when the instance is constructed and
    // outlives it.
    test::FakeRoom m_room;
    CInstance m_instance{0, 0, 100001, 0, false};
};

TEST_F(InstanceMotionTest, DirectionAndSpeedFollowTheComponents) {
    struct Case {
        float hspeed, vspeed, direction, speed;
    };
    // The direction is 360 minus the angle of (hspeed, vspeed): for (-3, 4) that angle is 126.87,
    // giving 233.13. In the row with vspeed -1e-6 the tiny angle is snapped to 0.
    const Case cases[] = {
        {0, 3, 270, 3},
        {-1, 0, 180, 1},
        {1, -1, 45, 1.4142135f},
        {1, 1, 315, 1.4142135f},
        {0, -2, 90, 2},
        {0, 0, 0, 0},
        {2, 0, 0, 2},
        {-3, 4, 233.13010f, 5},
        {1, -1e-6f, 0, 1},
        {-1, -1, 135, 1.4142135f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hspeed << ", " << c.vspeed);
        // The cases share one instance, so each row also shows that nothing of the previous motion
        // remains once both components are set.
        m_instance.SetHSpeed(c.hspeed);
        m_instance.SetVSpeed(c.vspeed);
        EXPECT_FLOAT_EQ(m_instance.GetDirection(), c.direction);
        EXPECT_FLOAT_EQ(m_instance.GetSpeed(), c.speed);
    }
}

TEST_F(InstanceMotionTest, ComponentsFollowDirectionAndSpeedSnappedToIntegers) {
    m_instance.SetDirection(90);
    m_instance.SetSpeed(2);
    EXPECT_EQ(m_instance.GetHSpeed(), 0.0f) << "a tiny cosine is snapped to 0";
    EXPECT_EQ(m_instance.GetVSpeed(), -2.0f);
    m_instance.SetDirection(180);
    EXPECT_EQ(m_instance.GetHSpeed(), -2.0f);
    EXPECT_EQ(m_instance.GetVSpeed(), 0.0f);
    // At 30 degrees and speed 2 the components are 2 * cos 30 = 1.732 and -2 * sin 30 = -1.
    m_instance.SetDirection(30);
    EXPECT_FLOAT_EQ(m_instance.GetHSpeed(), 1.7320508f);
    EXPECT_FLOAT_EQ(m_instance.GetVSpeed(), -1.0f);
}

TEST_F(InstanceMotionTest, FrictionSlowsToAStopOverSeveralSteps) {
    m_instance.SetDirection(0);
    m_instance.SetSpeed(3);
    m_instance.friction = 1.25f;
    // 3 - 1.25 = 1.75, then 0.5; the third step would reach -0.75 and is held at 0, and the fourth
    // starts from rest.
    const float expected[] = {1.75f, 0.5f, 0, 0};
    for (float speed : expected) {
        m_instance.ApplyFriction();
        EXPECT_FLOAT_EQ(m_instance.GetSpeed(), speed);
        EXPECT_FLOAT_EQ(m_instance.GetHSpeed(), speed);
        EXPECT_EQ(m_instance.GetVSpeed(), 0.0f);
    }

    m_instance.SetDirection(90);
    // Speed -1 at 90 degrees moves downwards, since vspeed is -sin(90) * -1 = 1. Friction of 0.4
    // leaves -0.6, so vspeed becomes 0.6.
    m_instance.SetSpeed(-1);
    m_instance.friction = 0.4f;
    m_instance.ApplyFriction();
    EXPECT_FLOAT_EQ(m_instance.GetSpeed(), -0.6f) << "a negative speed rises towards 0";
    EXPECT_FLOAT_EQ(m_instance.GetVSpeed(), 0.6f);
}

TEST_F(InstanceMotionTest, FrictionStopsRatherThanReversingAndLeavesRestAlone) {
    m_instance.SetDirection(45);
    m_instance.SetSpeed(0.3f);
    m_instance.friction = 0.5f;
    m_instance.ApplyFriction();
    EXPECT_EQ(m_instance.GetSpeed(), 0.0f);
    EXPECT_EQ(m_instance.GetHSpeed(), 0.0f);
    EXPECT_EQ(m_instance.GetVSpeed(), 0.0f);

    const int relinks = m_room.relinks;
    m_instance.ApplyFriction();
    EXPECT_EQ(m_instance.GetSpeed(), 0.0f);
    // A stop by friction keeps the direction, whereas setting both components to 0 gives direction
    // 0.
    EXPECT_EQ(m_instance.GetDirection(), 45.0f);
    EXPECT_EQ(m_room.relinks, relinks) << "nothing changed, nothing recomputed";
}

TEST_F(InstanceMotionTest, GravityAccumulatesAlongItsDirection) {
    m_instance.gravity = 0.5f;
    // No gravity direction is set, so the downward pull shows the default of 270. It also acts on
    // an instance at rest, unlike friction.
    const float falling[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (float vspeed : falling) {
        m_instance.ApplyFriction();
        EXPECT_FLOAT_EQ(m_instance.GetVSpeed(), vspeed);
        // The components keep the residue of cos(270 degrees); direction and speed are snapped.
        EXPECT_NEAR(m_instance.GetHSpeed(), 0.0f, 1e-6f);
        EXPECT_EQ(m_instance.GetDirection(), 270.0f);
        EXPECT_FLOAT_EQ(m_instance.GetSpeed(), vspeed);
    }
    // Gravity now adds to hspeed alone, and the vspeed of 2 gathered so far stays.
    m_instance.gravityDirection = 0;
    m_instance.ApplyFriction();
    EXPECT_FLOAT_EQ(m_instance.GetHSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(m_instance.GetVSpeed(), 2.0f);
}

TEST_F(InstanceMotionTest, FrictionAndGravityTogetherMatchADoublePrecisionModel) {
    m_instance.SetDirection(0);
    m_instance.SetSpeed(2);
    m_instance.friction = 0.1f;
    m_instance.gravity = 0.2f;
    double hspeed = 2, vspeed = 0, speed = 2, direction = 0;
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        // The order matters: friction shortens the speed along the old direction, then gravity is
        // added, then speed and direction are recomputed. The first step gives components (1.9,
        // 0.2), speed 1.9105 and direction 353.99.
        speed -= 0.1;
        hspeed = std::cos(direction * M_PI / 180) * speed;
        vspeed = -std::sin(direction * M_PI / 180) * speed;
        vspeed += 0.2;
        speed = std::hypot(hspeed, vspeed);
        // vspeed stays positive throughout, so atan2 lies between 0 and 180 degrees and the result
        // needs no wrapping.
        direction = 360 - std::atan2(vspeed, hspeed) * 180 / M_PI;
        m_instance.ApplyFriction();
        EXPECT_NEAR(m_instance.GetHSpeed(), hspeed, 1e-4);
        EXPECT_NEAR(m_instance.GetVSpeed(), vspeed, 1e-4);
        EXPECT_NEAR(m_instance.GetSpeed(), speed, 1e-4);
        EXPECT_NEAR(m_instance.GetDirection(), direction, 1e-3);
    }
}

TEST_F(InstanceMotionTest, AddMotionCombinesWithTheCurrentMotion) {
    m_instance.AddMotion(90, 2);
    EXPECT_NEAR(m_instance.GetHSpeed(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m_instance.GetVSpeed(), -2.0f);
    EXPECT_EQ(m_instance.GetDirection(), 90.0f);
    // The sum is (2, -2), which has length 2.828427 and direction 45.
    m_instance.AddMotion(0, 2);
    EXPECT_FLOAT_EQ(m_instance.GetDirection(), 45.0f);
    EXPECT_FLOAT_EQ(m_instance.GetSpeed(), 2.828427f);
    m_instance.AddMotion(225, 2.828427f);
    EXPECT_EQ(m_instance.GetSpeed(), 0.0f) << "opposite motion cancels, snapped to rest";
}

TEST_F(InstanceMotionTest, MotionChangesMarkTheBoxOutOfDateOnlyWhenSomethingChanges) {
    // An instance of a solid object: the collision lists keep it, so a change relinks it.
    m_room.AddObject(1).flags = kObjectSolid;
    CInstance instance(0, 0, 100002, 1, false);
    // Cleared by hand, so that finding the flag set later can only be due to a setter.
    instance.instanceFlags &= ~kInstanceBoxOutOfDate;
    const int relinks = m_room.relinks;
    instance.SetSpeed(0);
    instance.SetVSpeed(0);
    EXPECT_EQ(m_room.relinks, relinks);
    EXPECT_EQ(instance.instanceFlags & kInstanceBoxOutOfDate, 0u);
    instance.SetVSpeed(1);
    EXPECT_NE(instance.instanceFlags & kInstanceBoxOutOfDate, 0u);
    EXPECT_GT(m_room.relinks, relinks);
}

TEST_F(InstanceMotionTest, AlarmsOutsideTheTwelveReadMinusOneAndIgnoreWrites) {
    for (int i = 0; i < kInstanceAlarmCount; ++i)
        EXPECT_EQ(m_instance.GetAlarm(i), -1);
    // 11 is the last valid slot and 12 the first beyond it; the final read of slot 0 shows that
    // neither stray write landed there.
    m_instance.SetAlarm(11, 30);
    m_instance.SetAlarm(12, 5);
    m_instance.SetAlarm(-1, 5);
    EXPECT_EQ(m_instance.GetAlarm(11), 30);
    EXPECT_EQ(m_instance.GetAlarm(12), -1);
    EXPECT_EQ(m_instance.GetAlarm(-1), -1);
    EXPECT_EQ(m_instance.GetAlarm(0), -1);
}

} // namespace
} // namespace vornak
