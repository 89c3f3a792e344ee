/*
 * Tests the movement built-ins on instances placed in a small scene: wrapping at the room edges,
 * random placement, starting and ending paths, and setting or adding motion. SizedRoom supplies
 * the room size that the motion code asks for and is installed for as long as it lives. Some tests
 * go through the built-in call with script-style arguments, others call Move_Wrap and Move_Random
 * directly.
 */
#include "engine/world/motion/motion_builtins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/builtins/random.h"
#include "engine/world/motion/motion_placement.h"
#include "engine/world/objects/event_room.h"
#include "tests/engine/world/call_world_builtin.h"
#include "tests/engine/world/mover_scene_fixture.h"

namespace vornak {
namespace {

/// A room of the given size as the motion code reads it.
class SizedRoom : public EventRoom {
  public:
    // Installs itself and remembers the room it replaced. Nested rooms must therefore end in
    // reverse order, as scoped objects do.
    SizedRoom(std::int32_t width, std::int32_t height)
        : m_width(width), m_height(height), m_previous(Event_SetRoom(this)) {}
    ~SizedRoom() override { Event_SetRoom(m_previous); }
    std::int32_t RoomWidth() const override { return m_width; }
    std::int32_t RoomHeight() const override { return m_height; }

  private:
    std::int32_t m_width, m_height;
    EventRoom* m_previous;
};

class MotionBuiltinsTest : public test::MoverSceneFixture {
  protected:
    // A fixed seed makes the random placements the same on each run.
    MotionBuiltinsTest() { Random_SetSeed(5); }

    SizedRoom m_size{200, 100};
};

TEST_F(MotionBuiltinsTest, WrapComesBackFromTheOtherSide) {
    CInstance* mover = Spawn(kMover, -1, 50);
    // Wrapping adds or subtracts the room size plus twice the margin: with margin 10, x -15
    // becomes -15 + 200 + 20 = 205, while -5 is still within the margin and stays. A position
    // exactly on the edge, (200, 100), is not wrapped, and an axis that is switched off is left
    // alone.
    const struct {
        float x, y, margin;
        bool h, v;
        float wantX, wantY;
    } cases[] = {
        {-1, 50, 0, true, true, 199, 50},    {201, 50, 0, true, true, 1, 50},
        {-5, 50, 10, true, true, -5, 50},    {-15, 50, 10, true, true, 205, 50},
        {-1, -1, 0, false, true, -1, 99},    {50, 103, 0, true, false, 50, 103},
        {200, 100, 0, true, true, 200, 100},
    };
    for (const auto& c : cases) {
        mover->SetPosition(c.x, c.y);
        Move_Wrap(mover, c.h, c.v, c.margin);
        EXPECT_EQ(mover->GetX(), c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(mover->GetY(), c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(MotionBuiltinsTest, RandomPlacesKeepTheBoxInsideAndSnap) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    for (int i = 0; i < 50; ++i) {
        // x snaps to multiples of 32 and y has no snap but must still be whole. With a box 10 wide
        // the largest x that fits is 160, since 192 + 10 exceeds 200.
        test::CallWorld(move_random, mover, {32, 0});
        EXPECT_EQ(std::fmod(mover->GetX(), 32.0f), 0);
        EXPECT_GE(mover->GetX(), 0);
        EXPECT_LE(mover->GetX() + 10, 200);
        EXPECT_GE(mover->GetY(), 0);
        EXPECT_LE(mover->GetY() + 10, 100);
        EXPECT_EQ(mover->GetY(), std::floor(mover->GetY()));
    }
}

TEST_F(MotionBuiltinsTest, RandomInAFullRoomStaysAndAnEmptyRangeGivesItsStart) {
    CInstance* mover = Spawn(kMover, 7, 8, kBox);
    // 20 by 10 walls of 10 x 10 pixels cover the whole 200 x 100 room, so no free place is left
    // for the mover.
    for (float x = 0; x < 200; x += 10)
        for (float y = 0; y < 100; y += 10)
            Spawn(kWall, x, y, kBox);
    Move_Random(mover, 0, 0);
    EXPECT_EQ(mover->GetX(), 7);
    EXPECT_EQ(mover->GetY(), 8);
    // Replaces the 200 x 100 room until the end of the test. A box of 10 in a room of 10 leaves
    // the range 0 to 0.
    SizedRoom tight(10, 10);
    CInstance* fits = Spawn(kMover, 300, 300, kBox);
    fits->SetPosition(3, 3);
    // Shifting the walls by 1000 pixels takes them out of the way. The first mover stays at (7,
    // 8), yet (0, 0) is still the expected place.
    for (CInstance* wall : m_all)
        if (wall->GetObjectIndex() == kWall) wall->SetPosition(wall->GetX() + 1000, wall->GetY());
    Move_Random(fits, 0, 0);
    EXPECT_EQ(fits->GetX(), 0) << "a box as wide as the room has one place";
    EXPECT_EQ(fits->GetY(), 0);
}

TEST_F(MotionBuiltinsTest, PathStartFromEitherEnd) {
    CInstance* mover = Spawn(kMover, 5, 5);
    m_room.paths[3] = std::make_unique<test::LinePath>(100, 0, 100, 40);
    m_room.paths[4] = std::make_unique<test::LinePath>(1, 1, 1, 1);
    // A negative speed runs the path backwards, so the instance starts at position 1, the end
    // point (100, 40).
    test::CallWorld(path_start, mover, {3, -2, 0, 1});
    EXPECT_EQ(mover->GetPathState()->pathIndex, 3);
    EXPECT_EQ(mover->GetPathState()->pathPosition, 1);
    EXPECT_EQ(mover->GetX(), 100);
    EXPECT_EQ(mover->GetY(), 40);
    test::CallWorld(path_start, mover, {3, 2, 0, 0});
    EXPECT_EQ(mover->GetPathState()->pathPosition, 0);
    EXPECT_EQ(mover->GetPathState()->pathStartX, 100) << "relative: anchored where it stands";
    EXPECT_EQ(mover->GetPathState()->pathScale, 1);
    // The failed start also drops path 3, which the instance was following.
    test::CallWorld(path_start, mover, {4, 2, 0, 1});
    EXPECT_EQ(mover->GetPathState()->pathIndex, -1) << "a path of length 0";
    // Started again because the index is already -1; without this, path_end would have nothing to
    // end.
    test::CallWorld(path_start, mover, {3, 2, 0, 0});
    test::CallWorld(path_end, mover, {});
    EXPECT_EQ(mover->GetPathState()->pathIndex, -1);
}

TEST_F(MotionBuiltinsTest, MotionSetAndAdd) {
    CInstance* mover = Spawn(kMover, 0, 0);
    test::CallWorld(motion_set, mover, {90, 3});
    EXPECT_NEAR(mover->GetVSpeed(), -3, 1e-5);
    // (0, -3) plus (4, 0) gives the 3-4-5 triangle, hence speed 5.
    test::CallWorld(motion_add, mover, {0, 4});
    EXPECT_NEAR(mover->GetSpeed(), 5, 1e-5);
    EXPECT_NEAR(mover->GetHSpeed(), 4, 1e-5);
}

} // namespace
} // namespace vornak
