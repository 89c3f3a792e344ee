/*
 * Runs the step and path planners on real instances in a small scene of 10 by 10 boxes. A step
 * call moves or turns the instance itself; a path call fills a GamePath and must leave the
 * instance as it found it. The potential planner reads settings shared by the whole program, so
 * the fixture sets them before and after each test. Directions are in degrees, counterclockwise,
 * on a y axis that grows downwards.
 */
#include "engine/world/motion/motion_planner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/paths/path.h"
#include "tests/engine/world/mover_scene_fixture.h"

namespace vornak {
namespace {

/// The mover scene with the potential planner's settings at their start values.
class MotionPlannerTest : public test::MoverSceneFixture {
  protected:
    // The arguments are the rotation limit, the rotation step, the look-ahead factor and whether
    // to turn on the spot. They are set again in the destructor, so a test that changes them
    // cannot affect tests outside this fixture.
    MotionPlannerTest() { Motion_SetPotentialSettings(30, 10, 3, true); }
    ~MotionPlannerTest() override { Motion_SetPotentialSettings(30, 10, 3, true); }

    /// A vertical wall of solid blocks at x from y0 to y1.
    void WallAt(float x, float y0, float y1) {
        // The spacing equals the box side, so the blocks touch without a gap; y1 itself gets a
        // block when it lies on the 10 unit raster.
        for (float y = y0; y <= y1; y += 10)
            Spawn(kWall, x, y, kBox);
    }
};

TEST(MotionPointDirection, ZeroIsRightAndNinetyIsUp) {
    // A target above has a smaller y, so (0, -5) gives 90, and (3, 3), right and down, gives 315.
    // Two equal points have no direction and answer 0.
    const double cases[][5] = {{0, 0, 5, 0, 0}, {0, 0, 0, -5, 90}, {0, 0, -5, 0, 180}, {0, 0, 0, 5, 270},
                               {0, 0, 0, 0, 0}, {0, 0, 3, 3, 315}, {1, 1, 0, 0, 135},  {0, 0, -2, 2, 225}};
    for (const auto& c : cases)
        EXPECT_NEAR(Motion_PointDirection(c[0], c[1], c[2], c[3]), c[4], 1e-4);
}

TEST_F(MotionPlannerTest, LinearStepMovesOneStepAndFacesTheGoal) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    // The result says whether the goal was reached. After 4 of 40 units it is false, and the mover
    // faces 270, which is down.
    EXPECT_FALSE(Motion_LinearStep(mover, 0, 40, 4, kTargetAll, false));
    EXPECT_FLOAT_EQ(mover->GetY(), 4);
    EXPECT_FLOAT_EQ(mover->GetDirection(), 270);
    // Only 2 units remain and the step is 4, so the mover lands exactly on the goal instead of
    // passing it.
    EXPECT_TRUE(Motion_LinearStep(mover, 0, 6, 4, kTargetAll, false)) << "within one step: the goal";
    EXPECT_FLOAT_EQ(mover->GetY(), 6);
    EXPECT_TRUE(Motion_LinearStep(mover, 0, 6, 4, kTargetAll, false)) << "already there";
}

TEST_F(MotionPlannerTest, LinearStepOntoABlockedGoalReportsReachedWithoutMoving) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    Spawn(kWall, 14, 0, kBox);
    // At x 6 the mover would cover 6 to 16 and overlap the wall that begins at 14. The answer is
    // still true because the goal is within one step, so true does not prove that the mover stands
    // on the goal.
    EXPECT_TRUE(Motion_LinearStep(mover, 6, 0, 10, kTargetAll, false));
    EXPECT_EQ(mover->GetX(), 0);
}

TEST_F(MotionPlannerTest, CheckAllAndObjectDecideWhatBlocks) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    Spawn(kCrate, 14, 0, kBox);
    // At x 5 the mover would overlap the crate at 14. With kTargetAll the flag chooses between
    // solid instances and all instances; a named object makes its own instances block, solid or
    // not, and leaves others out.
    EXPECT_TRUE(Motion_PlaceIsFree(mover, 5, 0, kTargetAll, false)) << "a crate is not solid";
    EXPECT_FALSE(Motion_PlaceIsFree(mover, 5, 0, kTargetAll, true));
    EXPECT_FALSE(Motion_PlaceIsFree(mover, 5, 0, kCrate, false));
    EXPECT_TRUE(Motion_PlaceIsFree(mover, 5, 0, kWall, false));
}

TEST_F(MotionPlannerTest, LinearPathRecordsTheStepsAndPutsTheInstanceBack) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    mover->SetDirection(45);
    GamePath path;
    // The path starts out closed, and the mover has a direction of its own, to show that the
    // planner opens the path and restores the direction as well as the position.
    path.SetClosed(true);
    ASSERT_TRUE(Motion_LinearPath(mover, &path, 25, 0, 10, kTargetAll, false));
    ASSERT_EQ(path.GetPointCount(), 4);
    // Two full steps of 10, then the remaining 5 to land on the goal.
    const float xs[] = {0, 10, 20, 25};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(path.GetPoint(i), (PathPoint{xs[i], 0, 100}));
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(mover->GetX(), 0);
    EXPECT_EQ(mover->GetDirection(), 45);
}

TEST_F(MotionPlannerTest, LinearPathBlockedAtOnceIsTheStartAlone) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    Spawn(kWall, 12, 0, kBox);
    GamePath path;
    // The first step would already cover 5 to 15 and hit the wall at 12. The result is false, but
    // the path now holds the start point.
    EXPECT_FALSE(Motion_LinearPath(mover, &path, 50, 0, 5, kTargetAll, false));
    ASSERT_EQ(path.GetPointCount(), 1);
    EXPECT_EQ(path.GetPoint(0), (PathPoint{0, 0, 100}));
    EXPECT_EQ(mover->GetX(), 0);
    // A step of 0 could never get nearer to the goal, so it is refused, as is a missing path.
    EXPECT_FALSE(Motion_LinearPath(mover, &path, 50, 0, 0, kTargetAll, false)) << "step 0";
    EXPECT_FALSE(Motion_LinearPath(mover, nullptr, 50, 0, 5, kTargetAll, false));
}

TEST_F(MotionPlannerTest, SettingsAreRaisedToOne) {
    // Each number has a floor of 1, since a rotation step of 0, for one, would never get on to
    // another angle. The flag is stored as given.
    Motion_SetPotentialSettings(0, 0, 0, false);
    const PotentialSettings& s = Motion_GetPotentialSettings();
    EXPECT_EQ(s.maxRotation, 1);
    EXPECT_EQ(s.rotationStep, 1);
    EXPECT_EQ(s.aheadFactor, 1);
    EXPECT_FALSE(s.rotateOnSpot);
}

TEST_F(MotionPlannerTest, PotentialStepTurnsAsideFromABlockAhead) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    Spawn(kWall, 20, 0, kBox);
    mover->SetDirection(0);
    // The look-ahead (15 units) clears the block's rows only from 40 degrees on; downwards
    // (direction - s) is tried first.
    Motion_SetPotentialSettings(30, 10, 3, true);
    EXPECT_FALSE(Motion_PotentialStep(mover, 100, 0, 5, kTargetAll, false));
    EXPECT_EQ(mover->GetX(), 0) << "beyond the rotation limit: no try succeeds";
    // Turning on the spot adds the whole limit to the direction, 0 + 30, even though no move was
    // possible.
    EXPECT_FLOAT_EQ(mover->GetDirection(), 30) << "turned on the spot";
    // The failed step has turned the mover, so it must face 0 again for the next expected angle to
    // hold.
    mover->SetDirection(0);
    Motion_SetPotentialSettings(90, 10, 3, true);
    EXPECT_FALSE(Motion_PotentialStep(mover, 100, 0, 5, kTargetAll, false));
    // The direction may come back as -40 or as 320; adding 360 and taking the remainder makes both
    // 320.
    EXPECT_FLOAT_EQ(std::fmod(mover->GetDirection() + 360, 360), 320);
    EXPECT_NEAR(mover->GetX(), 5 * std::cos(40 * M_PI / 180), 1e-4);
    // 320 degrees points right and down, so y grows: the step of 5 ends near (3.83, 3.21).
    EXPECT_NEAR(mover->GetY(), 5 * std::sin(40 * M_PI / 180), 1e-4);
}

TEST_F(MotionPlannerTest, PotentialStepWithNoWayTurnsOnTheSpotWhenAllowed) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    // The blocks form a closed ring around the mover. A step of 5 would fit inside it; the
    // look-ahead of 3 * 5 = 15 is what hits the ring.
    for (float x = -20; x <= 20; x += 10) {
        Spawn(kWall, x, -20, kBox);
        Spawn(kWall, x, 20, kBox);
    }
    Spawn(kWall, -20, 0, kBox);
    Spawn(kWall, 20, 0, kBox);
    Spawn(kWall, -20, -10, kBox);
    Spawn(kWall, 20, -10, kBox);
    Spawn(kWall, -20, 10, kBox);
    Spawn(kWall, 20, 10, kBox);
    mover->SetDirection(10);
    EXPECT_FALSE(Motion_PotentialStep(mover, 100, 0, 5, kTargetAll, false));
    EXPECT_EQ(mover->GetX(), 0);
    // The direction goes from 10 to 40, one full limit of 30. With the flag off, the same blocked
    // step leaves it at 40.
    EXPECT_FLOAT_EQ(mover->GetDirection(), 40);
    Motion_SetPotentialSettings(30, 10, 3, false);
    EXPECT_FALSE(Motion_PotentialStep(mover, 100, 0, 5, kTargetAll, false));
    EXPECT_FLOAT_EQ(mover->GetDirection(), 40);
}

TEST_F(MotionPlannerTest, PotentialPathReachesAnOpenGoal) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    GamePath path;
    ASSERT_TRUE(Motion_PotentialPath(mover, &path, 0, -23, 5, 2, kTargetAll, false));
    // The turn per step is limited, so the route may curve. Only its ends are fixed: the exact
    // start, and the exact goal although 23 is no multiple of the step 5.
    ASSERT_GE(path.GetPointCount(), 3);
    EXPECT_EQ(path.GetPoint(0), (PathPoint{0, 0, 100}));
    EXPECT_EQ(path.GetPoint(path.GetPointCount() - 1), (PathPoint{0, -23, 100}));
    EXPECT_EQ(mover->GetY(), 0);
}

TEST_F(MotionPlannerTest, PotentialPathGivesUpWhenTooLongOrTooSmallAFactor) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    WallAt(30, -200, 200);
    GamePath path;
    path.AddPoint(7, 7, 50);
    EXPECT_FALSE(Motion_PotentialPath(mover, &path, 100, 0, 5, 0.5, kTargetAll, false));
    ASSERT_EQ(path.GetPointCount(), 1) << "factor below 1: the path is not touched";
    // The goal is 100 away and the factor 2, so the planner gives up once the path is longer than
    // 200. The path so far is kept; it passes the limit by at most one step of 5, plus a little
    // for rounding.
    EXPECT_FALSE(Motion_PotentialPath(mover, &path, 100, 0, 5, 2, kTargetAll, false));
    EXPECT_GT(path.GetLength(), 200);
    EXPECT_LT(path.GetLength(), 200 + 5.001);
    EXPECT_EQ(mover->GetX(), 0);
    EXPECT_EQ(mover->GetY(), 0);
}

TEST_F(MotionPlannerTest, PotentialPathStopsAfterAHundredAndOneStalledSteps) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    // Without turning on the spot, a blocked step changes neither position nor direction, so every
    // later step fails in the same way.
    Motion_SetPotentialSettings(30, 10, 3, false);
    WallAt(20, -10, 10);
    WallAt(-20, -10, 10);
    for (float x = -10; x <= 10; x += 10) {
        Spawn(kWall, x, -20, kBox);
        Spawn(kWall, x, 20, kBox);
    }
    GamePath path;
    EXPECT_FALSE(Motion_PotentialPath(mover, &path, 100, 0, 5, 1000, kTargetAll, false));
    // Each failed step still adds a point at the same place. The length stays 0 and can never
    // reach the limit, so only the count of stalled steps ends the loop: the start plus 101
    // points.
    EXPECT_EQ(path.GetPointCount(), 1 + 101);
    EXPECT_EQ(path.GetLength(), 0);
}

} // namespace
} // namespace vornak
