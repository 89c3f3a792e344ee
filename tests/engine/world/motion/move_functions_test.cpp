/*
 * Checks the functions that move an instance up to or out of a collision, bounce it, aim it or
 * snap it to a raster. Each test places 10 by 10 boxes, makes a call and reads back position,
 * speed or direction. The flag passed to the contact, outside and bounce calls decides whether
 * only solid instances count or all of them.
 */
#include "engine/world/motion/move_functions.h"

#include <gtest/gtest.h>

#include "tests/engine/world/mover_scene_fixture.h"

namespace vornak {
namespace {

using MoveFunctionsTest = test::MoverSceneFixture;

TEST_F(MoveFunctionsTest, ContactStopsBesideTheFirstBlocker) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    Spawn(kWall, 30, 0, kBox);
    Spawn(kCrate, 15, 0, kBox);
    // Distance -1 lets the mover run on until something blocks it: 20 units here, until its right
    // edge meets the wall at 30.
    Move_Contact(mover, false, 0, -1);
    EXPECT_EQ(mover->GetX(), 20) << "solid: the crate does not block";
    // At x 20 the mover overlaps the crate, which would count as a collision from the start once
    // all instances block, so it is moved clear first.
    mover->SetPosition(-20, 0);
    Move_Contact(mover, true, 0, -1);
    EXPECT_EQ(mover->GetX(), 5) << "all: the crate blocks";
    mover->SetPosition(-20, 0);
    Move_Contact(mover, true, 0, 3);
    EXPECT_EQ(mover->GetX(), -17) << "at most the distance";
    // From x 25 the way left is open, yet the call does not move an instance that already overlaps
    // a blocker. Getting out is left to Move_Outside.
    mover->SetPosition(25, 0);
    Move_Contact(mover, false, 180, -1);
    EXPECT_EQ(mover->GetX(), 25) << "already in a collision: nothing moves";
}

TEST_F(MoveFunctionsTest, OutsideStepsUntilFree) {
    CInstance* mover = Spawn(kMover, 25, 0, kBox);
    Spawn(kWall, 30, 0, kBox);
    Move_Outside(mover, false, 90, -1);
    // The boxes stop overlapping once the mover is a full box height above the wall, so y ends at
    // -10.
    EXPECT_EQ(mover->GetY(), -10);
    EXPECT_EQ(mover->GetX(), 25);
}

TEST_F(MoveFunctionsTest, BounceOffAWallToTheRightReversesOnlyHSpeed) {
    CInstance* mover = Spawn(kMover, 15, 0, kBox);
    Spawn(kWall, 30, 0, kBox);
    mover->SetHSpeed(8);
    mover->SetVSpeed(3);
    // The next horizontal move would cover 23 to 33 and hit the wall at 30, while moving 3 down
    // alone is free. So only the horizontal speed changes sign.
    Move_Bounce(mover, false, false);
    EXPECT_EQ(mover->GetHSpeed(), -8);
    EXPECT_EQ(mover->GetVSpeed(), 3);
}

TEST_F(MoveFunctionsTest, AdvancedBounceTurnsAroundAWall) {
    CInstance* mover = Spawn(kMover, 15, 0, kBox);
    // Nine touching blocks make a long flat face, so the wall is met alike above and below the
    // mover and the bounce goes straight back.
    for (int y = -40; y <= 40; y += 10)
        Spawn(kWall, 30, static_cast<float>(y), kBox);
    mover->SetSpeed(8);
    mover->SetDirection(0);
    Move_Bounce(mover, true, false);
    EXPECT_NEAR(mover->GetDirection(), 180, 1e-3);
    CInstance* free = Spawn(kMover, -300, 0, kBox);
    free->SetSpeed(8);
    free->SetDirection(30);
    Move_Bounce(free, true, false);
    EXPECT_EQ(free->GetDirection(), 30) << "nothing blocks: no change";
}

TEST_F(MoveFunctionsTest, TowardsPointAndSnap) {
    CInstance* mover = Spawn(kMover, 10, 10, kBox);
    Move_TowardsPoint(mover, 10, 50, 4);
    EXPECT_NEAR(mover->GetDirection(), 270, 1e-4);
    // Down is positive y, so direction 270 gives a positive vertical speed.
    EXPECT_NEAR(mover->GetVSpeed(), 4, 1e-4);
    mover->SetPosition(23, -7);
    // A raster size of 0 leaves that axis alone. On the other axis 23 goes to 20, and below, with
    // size 4, -7 goes to -8 and not toward zero to -4.
    Move_Snap(mover, 10, 0);
    EXPECT_EQ(mover->GetX(), 20);
    EXPECT_EQ(mover->GetY(), -7);
    Move_Snap(mover, 0, 4);
    EXPECT_EQ(mover->GetY(), -8);
}

} // namespace
} // namespace vornak
