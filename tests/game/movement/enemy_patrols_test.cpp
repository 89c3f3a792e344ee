/*
 * Runs one enemy through the patrol script and through the scripts that plan a chase, end it and
 * start a wait. Nothing moves between calls: a test puts the enemy where a walk would have taken
 * it, runs a script once and reads the result from the enemy's variables and the log. The
 * variables carry the state from one call to the next, so tests that call a script twice reset
 * what the first call changed. An act of 0 is the rest, and a my_path of -1 means there is no
 * route.
 */
#include <vector>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

/// An enemy on a patrol of five points along y = 400 (home at x = 400, then 500 with a wait of
/// 90 steps, 600, 700 and 800), heading for point 1, in an open 1024 x 1024 level.
class PatrolTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(1024, 1024);
        m_patrol = CallBuiltin("path_add").real();
        // The last argument of path_add_point is the point's speed, which the patrol takes as the
        // wait at that point: 90 at x = 500, otherwise 0.
        for (double x : {400, 500, 600, 700, 800})
            CallBuiltin("path_add_point", m_patrol, x, 400, x == 500 ? 90 : 0);
        m_enemy = Enemy(400, 400);
        // The act starts at 3 and the timer at 0, so a rest shows up as a change in both.
        const std::pair<int32_t, Value> variables[] = {
            {var::patrolling_path, m_patrol},
            {var::patrolling_point, 1},
            {var::patrolling_wait, 0},
            {var::seek_home, Value::Bool(false)},
            {var::seen_player, Value::Bool(false)},
            {var::update_distance, 10},
            {var::current_act, 3},
            {var::idle_timer, 0},
        };
        for (const auto& [slot, value] : variables)
            SetVariable(m_enemy->id, slot, value);
    }
    void Patrol() const { RunAs(m_enemy, scr_enemy_patrol_path); }

    double m_patrol = -1;
    CInstance* m_enemy = nullptr;
};

TEST_F(PatrolTest, OnTheWayTheEnemyHeadsForItsPoint) {
    // Point 1 at (500, 400) lies straight to the right of the enemy at (400, 400), hence direction
    // 0.
    Patrol();
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 1);
    EXPECT_EQ(GetVariable(m_enemy, var::direction).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 3);
}

TEST_F(PatrolTest, AStopWithAWaitRestsTheEnemyAndMovesOnToTheNextPoint) {
    // Off by 1.5 px in x and 1.9 px in y, which is about 2.4 px in a straight line. It still
    // counts as reached, so nearness is judged on each axis and not by a radius.
    Place(m_enemy, 501.5, 398.1);
    Patrol();
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 90);
    EXPECT_TRUE(Logged("Path wait: 90"));
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 2);
    // The heading is set before the next point is chosen; toward point 2 it would be almost 0
    // instead.
    EXPECT_NEAR(GetVariable(m_enemy, var::direction).real(),
                CallBuiltin("point_direction", 501.5, 398.1, 500, 400).real(), 1e-3)
        << "still toward the point reached";
}

TEST_F(PatrolTest, TwoPixelsAwayIsNotThere) {
    // The limit is strict: a difference of exactly 2 px on one axis is too much.
    Place(m_enemy, 502, 400);
    Patrol();
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 1);
    EXPECT_FALSE(Logged("Path wait: 90"));
}

TEST_F(PatrolTest, AStopWithoutAWaitIsPassedAndTheLastOneLeadsHome) {
    SetVariable(m_enemy->id, var::patrolling_point, 2);
    Place(m_enemy, 600, 400);
    Patrol();
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 3);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 3) << "no rest";
    SetVariable(m_enemy->id, var::patrolling_point, 4);
    // The 7 is a leftover that must be overwritten by the last point's own wait of 0. After point
    // 4 the index wraps to 0, which is home.
    SetVariable(m_enemy->id, var::patrolling_wait, 7);
    Place(m_enemy, 800, 400);
    Patrol();
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_wait).real(), 0);
    EXPECT_TRUE(LogStartingWith("Path wait").empty());
}

TEST_F(PatrolTest, AnEnemyThatKnowsOfThePlayerDoesNotPatrol) {
    SetVariable(m_enemy->id, var::seen_player, Value::Bool(true));
    // Standing on point 1 would normally start a rest and move on to point 2, so unchanged values
    // show that the script held back.
    Place(m_enemy, 500, 400);
    Patrol();
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 1);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 3);
}

TEST_F(PatrolTest, AChaseFarFromHomeMarksTheWayHomeAndRestsFirst) {
    for (const auto& [updateDistance, rest] : {std::pair{10.0, 120.0}, std::pair{30.0, 180.0}}) {
        // The first pass leaves seek_home true, which would spoil the check at 432 in the second.
        // my_path is set to 0 so that it is not the -1 of an enemy without a route.
        SetVariable(m_enemy->id, var::seek_home, Value::Bool(false));
        SetVariable(m_enemy->id, var::update_distance, updateDistance);
        SetVariable(m_enemy->id, var::my_path, 0);
        // Home is (400, 400), so this is exactly 32 px away and still within the limit; (433, 433)
        // below is past it. The rest is then 120 steps for an update distance of 10 and 180 for
        // 30.
        Place(m_enemy, 432, 400);
        Patrol();
        EXPECT_FALSE(static_cast<bool>(GetVariable(m_enemy->id, var::seek_home))) << "32 px is not farther";
        Place(m_enemy, 433, 433);
        Patrol();
        EXPECT_TRUE(static_cast<bool>(GetVariable(m_enemy->id, var::seek_home)));
        EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), rest);
        EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 0);
    }
}

TEST_F(PatrolTest, TheWayHomeIsPlannedOnceTheChaseHasEnded) {
    SetVariable(m_enemy->id, var::seek_home, Value::Bool(true));
    SetVariable(m_enemy->id, var::patrolling_point, 3);
    Place(m_enemy, 640, 640);
    // Kept equal to the enemy's place, as the route is expected to begin at (640, 640).
    SetVariable(m_enemy->id, var::grid_pos_x, 640);
    SetVariable(m_enemy->id, var::grid_pos_y, 640);
    Patrol();
    EXPECT_FALSE(static_cast<bool>(GetVariable(m_enemy->id, var::seek_home)));
    EXPECT_EQ(GetVariable(m_enemy, var::patrolling_point).real(), 1);
    EXPECT_NE(GetVariable(m_enemy, var::my_path).real(), -1);
    EXPECT_EQ((std::vector<double>{GetVariable(m_enemy, var::goal_x).real(),
                                   GetVariable(m_enemy, var::goal_y).real()}),
              (std::vector<double>{400, 400}));
    // The points come as one flat list of x and y in turn, so the last two numbers are the end of
    // the route.
    const std::vector<double> route = PathPoints(GetVariable(m_enemy, var::my_path).real());
    EXPECT_EQ((std::vector<double>{route[0], route[1], route[route.size() - 2], route.back()}),
              (std::vector<double>{640, 640, 400, 400}));
}

TEST_F(PatrolTest, AChaseThatCannotBePlannedLeavesNoPathButTheGoal) {
    Block(var::path_grid, 20, 20);
    // A failed plan still records the goal and the last player position. The returned 0 and the
    // my_path of -1 are what tell it from a planned chase.
    EXPECT_EQ(RunAs(m_enemy, scr_enemy_path_init, 650, 650).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::my_path).real(), -1);
    EXPECT_EQ((std::vector<double>{GetVariable(m_enemy, var::goal_x).real(),
                                   GetVariable(m_enemy, var::goal_y).real(),
                                   GetVariable(m_enemy, var::last_player_pos_x).real(),
                                   GetVariable(m_enemy, var::last_player_pos_y).real()}),
              (std::vector<double>{650, 650, 650, 650}));
}

TEST_F(PatrolTest, EndingAChaseMakesTheEndHomeFreesThePathAndForgetsThePlayer) {
    // A marker value: it would be replaced if ending without a route wrote a new home.
    SetVariable(m_enemy->id, var::home_x, 1);
    RunAs(m_enemy, scr_enemy_path_end);
    EXPECT_EQ(GetVariable(m_enemy, var::home_x).real(), 1) << "no route, nothing to end";
    SetVariable(m_enemy->id, var::grid_pos_x, 416);
    SetVariable(m_enemy->id, var::grid_pos_y, 416);
    ASSERT_EQ(RunAs(m_enemy, scr_enemy_path_init, 600, 400).real(), 1);
    SetVariable(m_enemy->id, var::seen_player, Value::Bool(true));
    // Not the goal (600, 400), so the check shows that the new home is where the enemy stands and
    // not where the chase was heading.
    Place(m_enemy, 590, 410);
    RunAs(m_enemy, scr_enemy_path_end);
    EXPECT_EQ((std::vector<double>{GetVariable(m_enemy, var::home_x).real(),
                                   GetVariable(m_enemy, var::home_y).real(),
                                   GetVariable(m_enemy, var::my_path).real()}),
              (std::vector<double>{590, 410, -1}));
    EXPECT_FALSE(static_cast<bool>(GetVariable(m_enemy->id, var::seen_player)));
}

TEST_F(PatrolTest, APendingWaitIsStartedOnce) {
    // With nothing pending the script answers 1 and leaves the act alone. With a wait it answers
    // 0, moves the 45 into idle_timer and clears patrolling_wait, so the same wait cannot start
    // again on the next call.
    EXPECT_EQ(RunAs(m_enemy, scr_enemy_patrol_wait).real(), 1);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 3);
    SetVariable(m_enemy->id, var::patrolling_wait, 45);
    EXPECT_EQ(RunAs(m_enemy, scr_enemy_patrol_wait).real(), 0);
    EXPECT_EQ((std::vector<double>{GetVariable(m_enemy, var::current_act).real(),
                                   GetVariable(m_enemy, var::idle_timer).real(),
                                   GetVariable(m_enemy, var::patrolling_wait).real()}),
              (std::vector<double>{0, 45, 0}));
}

} // namespace
} // namespace vornak::game::testing
