/*
 * Covers how an enemy gets a route and repairs it. FindPath runs scr_enemy_find_path over the 32
 * px path grid, and scr_check_path tests the current target against the 4 px collision grid,
 * trying a snapped corner first, then a nudge chosen by scr_wiggle, then a new plan. WalkTo gives
 * the enemy a one-point route so that a repair can be checked in isolation. The last test compares
 * the grid search with the breadth-first search in Reachable on random maps.
 */
#include <deque>
#include <random>
#include <vector>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

/// A 1024 x 1024 level: path cells 32 px with the border ring, collision cells open.
class PathPlanningTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(1024, 1024);
        m_enemy = Enemy(400, 400);
    }
    double FindPath(double xs, double ys, double xg, double yg) const {
        return RunAs(m_enemy, scr_enemy_find_path, xs, ys, xg, yg).real();
    }
    double MyPath() const { return GetVariable(m_enemy, var::my_path).real(); }
    std::vector<double> Target() const {
        return {GetVariable(m_enemy, var::path_next_x).real(), GetVariable(m_enemy, var::path_next_y).real()};
    }
    /// The enemy walks to (x, y), point 0 of a path of its own.
    void WalkTo(double x, double y) const {
        // scr_path_fetch hands back a path without making it the enemy's current one, so my_path,
        // the point index and the target are set here to agree with the single point.
        const double path = RunAs(m_enemy, scr_path_fetch).real();
        CallBuiltin("path_add_point", path, x, y, 100);
        SetVariable(m_enemy->id, var::my_path, path);
        SetVariable(m_enemy->id, var::path_spot, 0);
        SetVariable(m_enemy->id, var::path_next_x, x);
        SetVariable(m_enemy->id, var::path_next_y, y);
    }

    CInstance* m_enemy = nullptr;
};

TEST_F(PathPlanningTest, ARouteRunsFromTheFlooredStartOverCellCentresToTheFlooredGoal) {
    EXPECT_EQ(FindPath(44.9, 72.2, 130.7, 72.0), 1);
    EXPECT_NE(MyPath(), -1) << "a pooled path was fetched";
    EXPECT_EQ(Target(), (std::vector<double>{44, 72}));
    EXPECT_EQ(GetVariable(m_enemy, var::path_spot).real(), 0);
    // The start lies in cell (1, 2) and the goal in cell (4, 2). Those two cells contribute the
    // floored points themselves, and the cells between contribute their centres: 2 * 32 + 16 = 80
    // and 3 * 32 + 16 = 112.
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{44, 72, 80, 80, 112, 80, 130, 72}));
    EXPECT_EQ(CallBuiltin("path_get_point_speed", MyPath(), 1).real(), 100);
}

TEST_F(PathPlanningTest, StartAndGoalInOneCellGiveJustTheTwoPoints) {
    // Both points fall in cell (3, 3), which spans 96 to 127, so there is no cell between them to
    // add a centre.
    EXPECT_EQ(FindPath(100, 100, 120, 110), 1);
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{100, 100, 120, 110}));
}

TEST_F(PathPlanningTest, AFailedSearchKeepsTheRouteAndThePooledPath) {
    ASSERT_EQ(FindPath(44, 72, 300, 72), 1);
    // An index other than 0 makes a reset by the failed searches visible.
    SetVariable(m_enemy->id, var::path_spot, 2);
    const std::vector<double> route = PathPoints(MyPath());
    // Pixel 650 lies in cell 20, since 650 / 32 = 20.3. The cell is blocked after the first plan,
    // so the route being kept is not affected by it.
    Block(var::path_grid, 20, 20);
    EXPECT_EQ(FindPath(44, 72, 650, 650), 0) << "the goal's cell is blocked";
    EXPECT_EQ(FindPath(44, 72, 10, 10), 0) << "the goal is on the border ring";
    EXPECT_EQ(PathPoints(MyPath()), route);
    EXPECT_EQ(GetVariable(m_enemy, var::path_spot).real(), 2);
}

TEST_F(PathPlanningTest, AnExhaustedPoolLeavesTheEnemyWithoutAPath) {
    // A new enemy borrows each path, because an owner that fetches again gets the slot it already
    // holds.
    for (int i = 0; i < 10; ++i)
        RunAs(Enemy(100, 100), scr_path_fetch);
    EXPECT_EQ(FindPath(100, 100, 300, 100), 0);
    EXPECT_EQ(MyPath(), -1);
}

TEST_F(PathPlanningTest, ABlockedPointSnapsToTheNearestEvenLatticeCorner) {
    WalkTo(48, 80);
    SetVariable(m_enemy->id, var::direction, 123);
    // Collision cell (12, 20) covers the target: 48 / 4 = 12 and 80 / 4 = 20. Both coordinates are
    // midway between multiples of 32, and the repair is expected to settle on (64, 64).
    Block(var::collision_grid, 12, 20);
    EXPECT_EQ(RunAs(m_enemy, scr_check_path).real(), 1);
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{64, 64}));
    // WalkTo added its point with speed 100, so a 0 here shows that the point was replaced.
    EXPECT_EQ(CallBuiltin("path_get_point_speed", MyPath(), 0).real(), 0);
    EXPECT_EQ(Target(), (std::vector<double>{64, 64}));
    EXPECT_EQ(GetVariable(m_enemy, var::direction).real(), 123);
}

TEST_F(PathPlanningTest, RepairIsHeldOffAndAFreePointNeedsNone) {
    WalkTo(48, 80);
    Block(var::collision_grid, 12, 20);
    // Half a step left on the hold is enough to skip the repair, although the target is blocked.
    SetVariable(m_enemy->id, var::ignore_path_updates, 0.5);
    EXPECT_EQ(RunAs(m_enemy, scr_check_path).real(), 0);
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{48, 80}));
    SetVariable(m_enemy->id, var::ignore_path_updates, 0);
    // The hold is over now, so this time the 0 comes from the target being free.
    CallBuiltin("mp_grid_clear_cell", GetGlobal(var::collision_grid), 12, 20);
    EXPECT_EQ(RunAs(m_enemy, scr_check_path).real(), 0);
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{48, 80}));
}

TEST_F(PathPlanningTest, ABlockedSnapNudgesTheTarget8PxTowardTheWiggledDirection) {
    WalkTo(48, 80);
    SetVariable(m_enemy->id, var::direction, 45);
    Block(var::collision_grid, 12, 20);
    // Cell (16, 16) is pixel (64, 64), the corner the snap would pick, so the repair has to fall
    // back on the nudge.
    Block(var::collision_grid, 16, 16);
    EXPECT_EQ(RunAs(m_enemy, scr_check_path).real(), 1);
    EXPECT_EQ(Target(), (std::vector<double>{48, 72})) << "wiggle from 45 gives 90: up the screen";
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{48, 72}));
    const double toTarget = CallBuiltin("point_direction", 400, 400, 48, 72).real();
    EXPECT_NEAR(GetVariable(m_enemy, var::direction).real(), toTarget, 1e-3);
}

TEST_F(PathPlanningTest, WithNoWayToWiggleAFailedReplanLeavesTheRouteFacing359) {
    WalkTo(48, 80);
    // The goal lies in cell (0, 0) on the border ring, so the re-plan that follows the failed
    // wiggle fails too.
    SetVariable(m_enemy->id, var::goal_x, 10);
    SetVariable(m_enemy->id, var::goal_y, 10);
    // The level is 1024 / 4 = 256 collision cells on a side, so this closes every cell, the snap
    // corner included.
    for (int32_t column = 0; column < 256; ++column) {
        for (int32_t row = 0; row < 256; ++row)
            Block(var::collision_grid, column, row);
    }
    EXPECT_EQ(RunAs(m_enemy, scr_check_path).real(), 0);
    EXPECT_EQ(PathPoints(MyPath()), (std::vector<double>{48, 80}));
    // 359 is -1 wrapped into a full turn, and -1 is what scr_wiggle returns when it finds no free
    // direction.
    EXPECT_EQ(GetVariable(m_enemy, var::direction).real(), 359);
}

TEST_F(PathPlanningTest, WiggleTriesEachOffsetPlusSideFirst) {
    // 350 + 45 = 395, which wraps to 35.
    EXPECT_EQ(RunAs(m_enemy, scr_wiggle, 350).real(), 35);
    Block(var::collision_grid, 102, 96);
    EXPECT_EQ(RunAs(m_enemy, scr_wiggle, 10).real(), 325) << "55 is blocked, -35 is free";
    // Columns and rows 90 to 109 cover pixels 360 to 439, a block around the enemy at (400, 400)
    // that closes the directions it can try.
    for (int32_t column = 90; column < 110; ++column) {
        for (int32_t row = 90; row < 110; ++row)
            Block(var::collision_grid, column, row);
    }
    EXPECT_EQ(RunAs(m_enemy, scr_wiggle, 10).real(), -1);
}

/// Whether an independent breadth-first search over free cells, diagonals only past two free
/// sides, connects the two cells.
bool Reachable(const std::vector<bool>& blocked, int32_t size, int32_t from, int32_t to) {
    // Cells are numbered column * size + row, the same layout the caller uses for its blocked
    // list.
    std::vector<bool> seen(blocked.size(), false);
    std::deque<int32_t> queue{from};
    seen[static_cast<size_t>(from)] = true;
    auto free = [&](int32_t x, int32_t y) {
        // The bounds come first, so a neighbour outside the map is rejected before it can index
        // the vector.
        return x >= 0 && y >= 0 && x < size && y < size && !blocked[static_cast<size_t>(x * size + y)];
    };
    while (!queue.empty()) {
        const int32_t cell = queue.front();
        queue.pop_front();
        if (cell == to) return true;
        const int32_t x = cell / size, y = cell % size;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                if ((dx == 0 && dy == 0) || !free(x + dx, y + dy)) continue;
                // A step from (5, 5) to (6, 6) needs both (6, 5) and (5, 6) free. The planner has
                // to follow the same rule, or the two searches would disagree at corners.
                if (dx != 0 && dy != 0 && (!free(x + dx, y) || !free(x, y + dy))) continue;
                const int32_t next = (x + dx) * size + y + dy;
                if (seen[static_cast<size_t>(next)]) continue;
                // Marking a cell when it is queued, not when it is taken out, keeps it from
                // entering the queue twice.
                seen[static_cast<size_t>(next)] = true;
                queue.push_back(next);
            }
        }
    }
    return false;
}

TEST_F(PathPlanningTest, TheGridSearchFindsARouteExactlyWhenOneExists) {
    constexpr int32_t kCells = 32;
    std::mt19937 random(7);
    std::bernoulli_distribution wall(0.3);
    // Start and goal are drawn from 1 to 30, clear of the border ring.
    std::uniform_int_distribution<int32_t> cell(1, kCells - 2);
    int found = 0;
    for (int round = 0; round < 40; ++round) {
        // Clearing removes the last round's walls and the border ring as well, and the edge test
        // below draws the ring again.
        CallBuiltin("mp_grid_clear_all", GetGlobal(var::path_grid));
        std::vector<bool> blocked(kCells * kCells, false);
        for (int32_t x = 0; x < kCells; ++x) {
            for (int32_t y = 0; y < kCells; ++y) {
                const bool edge = x == 0 || y == 0 || x == kCells - 1 || y == kCells - 1;
                blocked[static_cast<size_t>(x * kCells + y)] = edge || wall(random);
                if (blocked[static_cast<size_t>(x * kCells + y)]) Block(var::path_grid, x, y);
            }
        }
        const int32_t sx = cell(random), sy = cell(random), gx = cell(random), gy = cell(random);
        // Start and goal are opened in the list and in the motion grid alike, since the comparison
        // holds only while both describe the same map. The two may be the same cell, which counts
        // as reachable.
        blocked[static_cast<size_t>(sx * kCells + sy)] = false;
        blocked[static_cast<size_t>(gx * kCells + gy)] = false;
        CallBuiltin("mp_grid_clear_cell", GetGlobal(var::path_grid), sx, sy);
        CallBuiltin("mp_grid_clear_cell", GetGlobal(var::path_grid), gx, gy);
        const bool expected = Reachable(blocked, kCells, sx * kCells + sy, gx * kCells + gy);
        const double planned = FindPath(sx * 32 + 16, sy * 32 + 16, gx * 32 + 16, gy * 32 + 16);
        EXPECT_EQ(planned, expected ? 1 : 0) << "round " << round;
        found += expected ? 1 : 0;
    }
    // Together the two bounds show that the maps produced both outcomes, so neither answer went
    // untested.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 40) << "the walls cut some routes";
}

} // namespace
} // namespace vornak::game::testing
