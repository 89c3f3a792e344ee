/*
 * Drives an enemy's path-following scripts by hand, without stepping the game. SetUp plans a
 * route, Begin runs scr_path_step_begin, which steers toward the current point and moves on to the
 * next, and End runs scr_path_step_end, which counts down the stuck timers and the hold on path
 * updates. Because no movement happens between these calls, the tests place the enemy and preset
 * its timers through instance variables, then read back the state the scripts left.
 */
#include <vector>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

/// An enemy at (400, 400) on a planned route east to (600, 400), in an open 1024 x 1024 level.
class PathFollowingTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(1024, 1024);
        m_enemy = Enemy(400, 400);
        // Enemy sets the goal to the spot where it stands, so the real goal has to be written
        // after it. A later re-plan reads goal_x and goal_y, not the arguments given to the search
        // below.
        SetVariable(m_enemy->id, var::goal_x, 600);
        SetVariable(m_enemy->id, var::goal_y, 400);
        SetVariable(m_enemy->id, var::update_distance, 10);
        ASSERT_EQ(RunAs(m_enemy, scr_enemy_find_path, 400, 400, 600, 400).real(), 1);
    }
    double Begin() const { return RunAs(m_enemy, scr_path_step_begin).real(); }
    void End() const { RunAs(m_enemy, scr_path_step_end); }
    double Direction() const { return GetVariable(m_enemy, var::direction).real(); }

    CInstance* m_enemy = nullptr;
};

TEST_F(PathFollowingTest, InitialisationAimsAtNothingAndSnapsTheGridPosition) {
    // The grid position is rounded to the nearest multiple of 32, not cut off: 47.9 / 32 = 1.497
    // gives 32, and 80.1 / 32 = 2.503 gives 96. The last argument of scr_path_init, 1, selects the
    // flying grid.
    CInstance* enemy = Mover(47.9, 80.1, 0, 0, 3, 3);
    RunAs(enemy, scr_path_init, 500, 600, 1);
    EXPECT_EQ(GetVariable(enemy, var::my_path_grid).real(), GetGlobal(var::path_grid_flying).real());
    EXPECT_EQ(GetVariable(enemy, var::my_path).real(), -1);
    EXPECT_EQ(GetVariable(enemy, var::goal_x).real(), 500);
    EXPECT_EQ(GetVariable(enemy, var::stuck_timer).real(), 5);
    EXPECT_EQ(GetVariable(enemy, var::path_stuck_timer).real(), 30);
    EXPECT_EQ((std::vector<double>{GetVariable(enemy, var::grid_pos_x).real(),
                                   GetVariable(enemy, var::grid_pos_y).real()}),
              (std::vector<double>{32, 96}));
}

TEST_F(PathFollowingTest, StandingStillMeetsAStuckEventEverySixthEndStepAndSweepsOnEveryOtherOne) {
    std::vector<double> stuckTimers;
    for (int step = 1; step <= 6; ++step) {
        End();
        stuckTimers.push_back(GetVariable(m_enemy, var::stuck_timer).real());
    }
    // The timer starts at 5, five end steps bring it to 0, and the sixth fires the event and
    // reloads it.
    EXPECT_EQ(stuckTimers, (std::vector<double>{4, 3, 2, 1, 0, 5}));
    EXPECT_EQ(GetVariable(m_enemy, var::super_stuck).real(), 1) << "the first event only wiggles";
    std::vector<double> sweeps;
    for (int event = 2; event <= 7; ++event) {
        // Six end steps make exactly one event, so Direction is read right after the event that
        // set it.
        for (int step = 0; step < 6; ++step)
            End();
        if (event % 2 == 1) sweeps.push_back(Direction());
    }
    EXPECT_EQ(sweeps, (std::vector<double>{0, 45, 90})) << "events 3, 5 and 7";
    // The sweeps used 0, 45 and 90, and the stored angle is already 45 further on, ready for the
    // next one.
    EXPECT_EQ(GetVariable(m_enemy, var::super_stuck_angle).real(), 135);
}

TEST_F(PathFollowingTest, MovingRestoresTheStillnessCountAndConfidence) {
    for (int step = 0; step < 3; ++step)
        End();
    // Three still steps have brought the count down to 2, so reading 5 after the move shows a
    // reload and not an untouched timer.
    SetVariable(m_enemy->id, var::x, 404);
    End();
    EXPECT_EQ(GetVariable(m_enemy, var::stuck_timer).real(), 5);
    EXPECT_EQ(GetVariable(m_enemy, var::super_stuck).real(), 3);
}

TEST_F(PathFollowingTest, NoProgressOnTheThirtyFirstEndStepHoldsOffUpdatesAndThenReplans) {
    SetVariable(m_enemy->id, var::direction, 22.5);
    // An expired path timer makes the next end step the event, while the large stuck_timer keeps
    // the stillness event from changing the heading as well.
    SetVariable(m_enemy->id, var::path_stuck_timer, 0);
    SetVariable(m_enemy->id, var::stuck_timer, 1000);
    // The target lies 100 px right and 50 px up, a heading of atan(50 / 100) = 26.6 degrees.
    SetVariable(m_enemy->id, var::path_next_x, 500);
    SetVariable(m_enemy->id, var::path_next_y, 350);
    End();
    EXPECT_EQ(GetVariable(m_enemy, var::ignore_path_updates).real(), 59) << "60, less this end step's count";
    EXPECT_EQ(Direction(), 45) << "the heading to the target, 26.6, snapped to 45";
    EXPECT_EQ(GetVariable(m_enemy, var::path_stuck_timer).real(), 30);
    // Reloaded with 30, the path timer would expire again within the 59 steps below and renew the
    // hold.
    SetVariable(m_enemy->id, var::path_stuck_timer, 1000);
    for (int step = 0; step < 59; ++step)
        End();
    EXPECT_EQ(GetVariable(m_enemy, var::ignore_path_updates).real(), 0);
    EXPECT_EQ((std::vector<double>{GetVariable(m_enemy, var::path_next_x).real(),
                                   GetVariable(m_enemy, var::path_next_y).real()}),
              (std::vector<double>{400, 400}))
        << "re-planned from where it stands";
}

TEST_F(PathFollowingTest, FiveHeadingCorrectionsInARowTurnTheEnemyAround) {
    // With the target straight to the right the wanted heading is 0, so a direction of 90 needs a
    // correction at every Begin.
    SetVariable(m_enemy->id, var::path_next_x, 500);
    SetVariable(m_enemy->id, var::path_mask_in_slot, -1);
    for (int step = 1; step <= 4; ++step) {
        SetVariable(m_enemy->id, var::direction, 90);
        Begin();
        EXPECT_EQ(GetVariable(m_enemy, var::path_angle_stuck).real(), step);
        EXPECT_EQ(Direction(), 0);
    }
    SetVariable(m_enemy->id, var::direction, 90);
    Begin();
    // The fifth correction turns to the opposite of the wanted heading, 0 + 180, and restarts the
    // count. The next Begin therefore finds 180 wrong and counts 1, and the one after finds the
    // heading right.
    EXPECT_EQ(Direction(), 180);
    EXPECT_EQ(GetVariable(m_enemy, var::path_angle_stuck).real(), 0);
    Begin();
    EXPECT_EQ(GetVariable(m_enemy, var::path_angle_stuck).real(), 1);
    Begin();
    EXPECT_EQ(GetVariable(m_enemy, var::path_angle_stuck).real(), 0)
        << "a heading that agrees resets the count";
}

TEST_F(PathFollowingTest, APointIsPassedOnLeavingItsMaskBoxAndReachedWithinTwoPixels) {
    const std::vector<double> route = PathPoints(GetVariable(m_enemy, var::my_path).real());
    // The route is a flat list of x, y pairs, so reading point 2 at indices 4 and 5 needs six
    // numbers.
    ASSERT_GE(route.size(), 6u);
    EXPECT_EQ(Begin(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::path_spot).real(), 1) << "point 0 is where the enemy stands";
    // 10 px short of point 1 is too far to count as reached but within the mask box, so the enemy
    // is marked as inside and the target stays.
    SetVariable(m_enemy->id, var::x, route[2] - 10);
    Begin();
    EXPECT_EQ(GetVariable(m_enemy, var::path_mask_in_slot).real(), 1) << "inside the 16 px box";
    EXPECT_EQ(GetVariable(m_enemy, var::path_spot).real(), 1);
    SetVariable(m_enemy->id, var::x, route[2] + 20);
    Begin();
    EXPECT_EQ(GetVariable(m_enemy, var::path_spot).real(), 2) << "left the box without arriving: passed";
    EXPECT_EQ((std::vector<double>{GetVariable(m_enemy, var::path_next_x).real(),
                                   GetVariable(m_enemy, var::path_next_y).real()}),
              (std::vector<double>{route[4], route[5]}));
}

TEST_F(PathFollowingTest, TheLastPointEndsTheWalkIdle) {
    const std::vector<double> route = PathPoints(GetVariable(m_enemy, var::my_path).real());
    // Two numbers make one point: 14 numbers would be 7 points, the last with index 6.
    const double last = static_cast<double>(route.size() / 2 - 1);
    SetVariable(m_enemy->id, var::path_spot, last);
    SetVariable(m_enemy->id, var::path_next_x, route[route.size() - 2]);
    SetVariable(m_enemy->id, var::path_next_y, route.back());
    // 1.5 px off the point is still within the two pixels that count as arrival.
    SetVariable(m_enemy->id, var::x, route[route.size() - 2] + 1.5);
    SetVariable(m_enemy->id, var::y, route.back());
    SetVariable(m_enemy->id, var::current_act, 4);
    EXPECT_EQ(Begin(), 1);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 20);
}

TEST_F(PathFollowingTest, AFlyingEnemyClearsTheBlueSolidsForItsStepOnly) {
    CInstance* blue = Instance_CreateDepth(obj::obj_solid_blue, 0, 0, 0);
    SetVariable(m_enemy->id, var::flying_enemy, 1);
    Begin();
    EXPECT_EQ(GetVariable(blue, var::solid).real(), 0);
    // The end step writes 1 without looking at an earlier value, so a begin step without its end
    // step would leave the blue solids open.
    End();
    EXPECT_EQ(GetVariable(blue, var::solid).real(), 1) << "solid afterwards, even though it was not before";
}

} // namespace
} // namespace vornak::game::testing
