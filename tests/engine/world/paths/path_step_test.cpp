/*
 * Checks one step of an instance along a path: where it lands, what is left of its path state and
 * what the step returns. The fixture's room serves a straight 100-unit line as path 0, and
 * Follower sets the path state by hand, so a step can begin at a chosen position without calling
 * PathStart. Positions are fractions of the path from 0 to 1, and the path's offset is added to
 * the start point (50, 50).
 */
#include "engine/world/paths/path_step.h"

#include <gtest/gtest.h>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

class PathStepTest : public ::testing::Test {
  protected:
    // With a length of 100 and scale 1, a speed of 10 moves the position by 0.1, which keeps the
    // expected values easy to work out.
    PathStepTest() { m_room.paths[0] = std::make_unique<test::LinePath>(0, 0, 100, 0); }

    /// An instance on path 0 at `position` with `speed`, scale 1, starting at (50, 50).
    std::unique_ptr<CInstance> Follower(float position, float speed, std::int32_t endAction) {
        auto instance = std::make_unique<CInstance>(50, 50, 100001, -1, false);
        instance->SetPathIndex(0);
        instance->SetPathPosition(position);
        instance->SetPathSpeed(speed);
        instance->SetPathScale(1);
        instance->SetPathEndAction(endAction);
        // The start point is the origin for the offset: at position 0.6 the instance stands at 50
        // + 60 = 110.
        instance->SetPathStartX(50);
        instance->SetPathStartY(50);
        return instance;
    }

    test::FakeRoom m_room;
};

TEST_F(PathStepTest, EndActionsAtTheEnds) {
    struct Case {
        const char* name;
        float position, speed;
        std::int32_t endAction;
        bool reached;
        float newPosition, newSpeed;
        std::int32_t pathIndex;
        float x, startX;
    };
    // From 0.95 a speed of 10 reaches 1.05. Restart wraps to 0.05 at the old origin, x 55;
    // continue also moves the origin by the path's 100 units, x 155. Reverse reflects 1.02 to 0.98
    // and negates the speed. Stopping clamps the position and sets the path index to -1, but
    // leaves the path speed as it was.
    const Case cases[] = {
        {"middle", 0.5f, 10, 0, false, 0.6f, 10, 0, 110, 50},
        {"stop at the end", 0.95f, 10, 0, true, 1, 10, -1, 150, 50},
        {"stop at the start", 0.05f, -10, 0, true, 0, -10, -1, 50, 50},
        {"restart", 0.95f, 10, 1, true, 0.05f, 10, 0, 55, 50},
        {"continue", 0.95f, 10, 2, true, 0.05f, 10, 0, 155, 150},
        {"continue backwards", 0.05f, -10, 2, true, 0.95f, -10, 0, 45, -50},
        {"reverse", 0.98f, 4, 3, true, 0.98f, -4, 0, 148, 50},
        {"unknown action", 0.95f, 10, 9, true, 1, 10, -1, 150, 50},
    };
    for (const Case& c : cases) {
        auto instance = Follower(c.position, c.speed, c.endAction);
        EXPECT_EQ(CInstance_PathStep(instance.get()), c.reached) << c.name;
        const InstancePathState* state = instance->GetPathState();
        EXPECT_NEAR(state->pathPosition, c.newPosition, 1e-5) << c.name;
        EXPECT_EQ(state->pathSpeed, c.newSpeed) << c.name;
        EXPECT_EQ(state->pathIndex, c.pathIndex) << c.name;
        EXPECT_NEAR(instance->GetX(), c.x, 1e-3) << c.name;
        EXPECT_NEAR(state->pathStartX, c.startX, 1e-3) << c.name;
        EXPECT_EQ(instance->GetY(), 50) << c.name;
        // The path moves the instance directly, so its ordinary speed must read 0 after the step,
        // whatever the path speed is.
        EXPECT_EQ(instance->GetHSpeed(), 0) << c.name;
        EXPECT_EQ(instance->GetSpeed(), 0) << c.name;
    }
}

TEST_F(PathStepTest, OrientationAndScaleTurnAndStretchTheOffset) {
    auto instance = Follower(0, 25, 0);
    instance->SetPathOrientation(90);
    instance->SetPathScale(2);
    CInstance_PathStep(instance.get()); // 25 / (2 * 100) of the path: 12.5 units, doubled, turned up
    EXPECT_NEAR(instance->GetX(), 50, 1e-3);
    // Turned by 90 degrees, the 25-unit offset points up; y grows downwards, so 50 becomes 25.
    EXPECT_NEAR(instance->GetY(), 25, 1e-3);
    EXPECT_NEAR(instance->GetDirection(), 90, 1e-3) << "the direction keeps pointing along the path";
}

TEST_F(PathStepTest, NoPathNoLengthOrNoScaleMeansNoMove) {
    // No path index was set on this instance, so there is nothing to follow and the step returns
    // false.
    auto none = std::make_unique<CInstance>(50, 50, 100001, -1, false);
    EXPECT_FALSE(CInstance_PathStep(none.get()));
    // The scale divides the speed when the position advances, so zero has no usable result; a
    // negative scale is refused as well.
    for (float scale : {0.0f, -1.0f}) {
        auto instance = Follower(0.5f, 10, 0);
        instance->SetPathScale(scale);
        EXPECT_FALSE(CInstance_PathStep(instance.get()));
        EXPECT_EQ(instance->GetX(), 50);
        // An exact comparison is right here, because a refused step must leave the position
        // untouched.
        EXPECT_EQ(instance->GetPathState()->pathPosition, 0.5f);
    }
    // Both ends coincide, so the path has length 0 and a speed cannot be turned into a fraction of
    // it.
    m_room.paths[0] = std::make_unique<test::LinePath>(5, 5, 5, 5);
    auto still = Follower(0.5f, 10, 0);
    EXPECT_FALSE(CInstance_PathStep(still.get()));
    EXPECT_EQ(still->GetX(), 50);
}

} // namespace
} // namespace vornak
