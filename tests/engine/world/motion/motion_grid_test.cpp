/*
 * Checks grid creation, cell painting and path search over a table of grids that outlives each
 * test. Tests make a grid through the fixture, block cells by hand, by rectangle or at random, and
 * search between pixel positions; the returned points are then compared exactly or turned back
 * into cells. The random test judges each result against distances from a separate oracle search,
 * with CheckWalk proving that the route itself is legal. Grids are reached by slot number, so the
 * fixture empties the table after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/world/motion/motion_grid.h"
#include "engine/world/motion/motion_grid_search.h"
#include "engine/world/paths/path.h"
#include "tests/engine/world/motion/grid_oracle.h"

namespace vornak {
namespace {

// The origin is off zero and the cell sides differ, so swapping the axes or forgetting the origin
// changes the results.
constexpr int kLeft = 10, kTop = 20, kCellW = 8, kCellH = 6;

class MotionGridTest : public ::testing::Test {
  protected:
    // The grid table is global. Without this, a later test would not start at slot 0 with a count
    // of 0, as the size and slot tests expect.
    ~MotionGridTest() override { Grid_FreeAll(); }

    // Both counts must be positive: a refused creation answers -1, MpGrid_Get(-1) is null, and
    // this would dereference it. Some tests keep one grid's reference while making a second, so
    // creating a grid must not move the ones already there.
    CGrid& Make(int columns, int rows) {
        return *MpGrid_Get(MpGrid_Create(kLeft, kTop, columns, rows, kCellW, kCellH));
    }
    // Cell 0 covers x 10 to 17 and has its centre at 14; on the y axis cell 0 covers 20 to 25 and
    // has its centre at 23.
    static int CentreX(int x) { return kLeft + x * kCellW + kCellW / 2; }
    static int CentreY(int y) { return kTop + y * kCellH + kCellH / 2; }
    /// The cell a path point lies in.
    static std::pair<int, int> CellOf(const PathPoint& p) {
        // Undoes CentreX and CentreY: the point (22, 29) gives (12 / 8, 9 / 6) = (1, 1). It holds
        // only for points inside the grid, because division truncates toward zero and would also
        // put a point just left of the origin in column 0.
        return {(static_cast<int>(p.x) - kLeft) / kCellW, (static_cast<int>(p.y) - kTop) / kCellH};
    }

    GamePath m_path;
};

TEST_F(MotionGridTest, SizesMustBePositiveAndBounded) {
    // One bad size per case, except the last two. With -3 by -3 the product is a positive 9, so
    // each count needs its own check; 4097 by 4096 makes 16,781,312 cells, which is over the limit
    // although each side is valid.
    const int cases[][6] = {{0, 0, 0, 4, 8, 8},  {0, 0, 4, 0, 8, 8},   {0, 0, 4, 4, 0, 8},
                            {0, 0, 4, 4, 8, -1}, {0, 0, -3, -3, 8, 8}, {0, 0, (1 << 12) + 1, 1 << 12, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MpGrid_Create(c[0], c[1], c[2], c[3], c[4], c[5]), -1);
    // A refused creation must not use up a slot.
    EXPECT_EQ(Grid_CountAll(), 0);
}

TEST_F(MotionGridTest, SlotsAreReusedAndBadIdsAnswerNothing) {
    const int a = MpGrid_Create(0, 0, 2, 2, 1, 1);
    const int b = MpGrid_Create(0, 0, 2, 2, 1, 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(MpGrid_Destroy(a));
    // The slot is empty after the first destroy, so a second one reports failure instead of
    // freeing twice.
    EXPECT_FALSE(MpGrid_Destroy(a));
    EXPECT_EQ(MpGrid_Get(a), nullptr);
    EXPECT_EQ(MpGrid_Get(-1), nullptr);
    EXPECT_EQ(MpGrid_Get(7), nullptr);
    // The freed slot 0 is taken again before a new slot 2 is opened, so an old id can come to name
    // a different grid.
    EXPECT_EQ(MpGrid_Create(0, 0, 2, 2, 1, 1), 0);
    EXPECT_EQ(Grid_CountAll(), 2);
}

TEST_F(MotionGridTest, CellsAreColumnMajorAndOutsideReadsBlocked) {
    CGrid& grid = Make(3, 2);
    grid.Cell(2, 1) = kGridCellBlocked;
    EXPECT_EQ(grid.cells[2 * 2 + 1], kGridCellBlocked);
    EXPECT_EQ(grid.GetCell(2, 1), kGridCellBlocked);
    EXPECT_EQ(grid.GetCell(1, 1), kGridCellFree);
    // The four positions lie one step beyond each edge of the 3 by 2 grid. CheckWalk relies on
    // this answer: a walk that leaves the grid fails its free-cell check.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
        EXPECT_EQ(grid.GetCell(x, y), kGridCellBlocked);
}

TEST_F(MotionGridTest, RectangleCoversTouchedCellsWhicheverCornerComesFirst) {
    CGrid& a = Make(6, 6);
    CGrid& b = Make(6, 6);
    // x 17..35 touches columns 0..3, y 27..30 touches rows 1..1; a corner below the grid clamps.
    a.SetRectangle(17, 27, 35, 30, kGridCellBlocked);
    // The same two corners in the opposite order must paint the same cells, so the corners have to
    // be sorted before the loop over cells.
    b.SetRectangle(35, 30, 17, 27, kGridCellBlocked);
    EXPECT_EQ(a.cells, b.cells);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(a.GetCell(x, y), (x <= 3 && y == 1) ? -1 : 0) << x << "," << y;
    // The corners lie far outside on three sides and are clamped to the grid. The bottom edge 25
    // gives (25 - 20) / 6 = 0, so row 0 is the last row reached.
    a.SetRectangle(-500, -500, 1000, 25, kGridCellBlocked);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(a.GetCell(x, 0), kGridCellBlocked);
    // Painting with the free value clears every cell, which gives the next check an empty grid to
    // start from.
    a.SetRectangle(0, 0, 10000, 10000, kGridCellFree);
    for (int value : a.cells)
        EXPECT_EQ(value, kGridCellFree);
    // Wholly left of the grid: nothing (truncation toward zero puts -5 in column 0 only
    // when the rectangle reaches it).
    a.SetRectangle(-100, 20, -50, 30, kGridCellBlocked);
    for (int value : a.cells)
        EXPECT_EQ(value, kGridCellFree);
}

TEST_F(MotionGridTest, SameCellGivesStartThenGoal) {
    CGrid& grid = Make(4, 4);
    // Both points fall in cell (0, 0): x offsets 1 and 5 are below 8, y offsets 1 and 4 are below
    // 6. The path keeps the exact positions asked for and does not move them to the cell's centre.
    ASSERT_TRUE(MpGrid_FindPath(grid, m_path, 11, 21, 15, 24, false));
    ASSERT_EQ(m_path.GetPointCount(), 2);
    EXPECT_EQ(m_path.GetPoint(0), (PathPoint{11, 21, 100}));
    EXPECT_EQ(m_path.GetPoint(1), (PathPoint{15, 24, 100}));
    EXPECT_FALSE(m_path.IsClosed());
    EXPECT_EQ(m_path.GetKind(), 0u);
}

TEST_F(MotionGridTest, StraightRunVisitsEveryCellCentre) {
    CGrid& grid = Make(5, 1);
    // The goal is (47, 22), off the centre of cell 4. Only the three cells in between give
    // centres, at x 22, 30 and 38 with y 23; the first and last points are the positions passed
    // in.
    ASSERT_TRUE(MpGrid_FindPath(grid, m_path, 11, 21, CentreX(4) + 1, 22, false));
    ASSERT_EQ(m_path.GetPointCount(), 5);
    EXPECT_EQ(m_path.GetPoint(0), (PathPoint{11, 21, 100}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m_path.GetPoint(i), (PathPoint{float(CentreX(i)), float(CentreY(0)), 100}));
    EXPECT_EQ(m_path.GetPoint(4), (PathPoint{float(CentreX(4) + 1), 22, 100}));
}

TEST_F(MotionGridTest, FailuresLeaveThePathAndGridAlone) {
    CGrid& grid = Make(4, 4);
    grid.Cell(3, 3) = kGridCellBlocked;
    // A wall cutting off column 3 from the start.
    for (int y = 0; y < 3; ++y)
        grid.Cell(2, y) = kGridCellBlocked;
    grid.Cell(2, 3) = kGridCellBlocked;
    // A point with its own speed of 50 is put in first, so clearing the path or adding to it
    // before the search has succeeded would show.
    m_path.AddPoint(1, 2, 50);
    const std::vector<GridCell> before = grid.cells;
    // These are the first coordinates outside: (42 - 10) / 8 = 4 and (44 - 20) / 6 = 4, while the
    // last column and row are 3.
    const int right = kLeft + 4 * kCellW, bottom = kTop + 4 * kCellH;
    // The start at x 9 needs a bounds check before the division, since (9 - 10) / 8 truncates to 0
    // and would pass as column 0.
    const int cases[][4] = {
        {CentreX(0), CentreY(0), CentreX(3), CentreY(3)}, // blocked goal
        {CentreX(2), CentreY(0), CentreX(0), CentreY(0)}, // blocked start
        {CentreX(0), CentreY(0), right, CentreY(0)},      // goal just past the right edge
        {kLeft - 1, CentreY(0), CentreX(0), CentreY(0)},  // start left of the grid
        {CentreX(0), CentreY(0), CentreX(0), bottom},     // goal just below
        {CentreX(0), CentreY(0), CentreX(3), CentreY(0)}, // unreachable
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(MpGrid_FindPath(grid, m_path, c[0], c[1], c[2], c[3], true));
        ASSERT_EQ(m_path.GetPointCount(), 1);
        EXPECT_EQ(m_path.GetPoint(0), (PathPoint{1, 2, 50}));
        // Any marks the search makes must not stay in the cells, or the next search would take
        // them for walls.
        EXPECT_EQ(grid.cells, before);
    }
}

TEST_F(MotionGridTest, DiagonalsNeedBothSidesFree) {
    CGrid& grid = Make(2, 2);
    grid.Cell(1, 0) = kGridCellBlocked;
    grid.Cell(0, 1) = kGridCellBlocked;
    // The goal touches the start only at a corner and both cells beside that corner are blocked,
    // so there is no way through.
    EXPECT_FALSE(MpGrid_FindPath(grid, m_path, CentreX(0), CentreY(0), CentreX(1), CentreY(1), true));
    // One free side is still not enough for the diagonal, but it opens the detour (0, 0), (0, 1),
    // (1, 1).
    grid.Cell(0, 1) = kGridCellFree;
    ASSERT_TRUE(MpGrid_FindPath(grid, m_path, CentreX(0), CentreY(0), CentreX(1), CentreY(1), true));
    EXPECT_EQ(m_path.GetPointCount(), 3); // around the blocked corner, not across it
    EXPECT_EQ(CellOf(m_path.GetPoint(1)), (std::pair{0, 1}));
    CGrid& open = Make(3, 3);
    ASSERT_TRUE(MpGrid_FindPath(open, m_path, CentreX(0), CentreY(0), CentreX(2), CentreY(2), true));
    // Two diagonal steps through the middle cell give 3 points, where straight steps would need 5.
    EXPECT_EQ(m_path.GetPointCount(), 3);
    EXPECT_EQ(CellOf(m_path.GetPoint(1)), (std::pair{1, 1}));
}

TEST_F(MotionGridTest, RepeatedSearchesAgree) {
    CGrid& grid = Make(20, 15);
    test::FillRandom(grid, 0.25, 7);
    // The ends are freed after the random fill, because a blocked start or goal would make the
    // search fail before it began.
    grid.Cell(0, 0) = grid.Cell(19, 14) = kGridCellFree;
    const std::vector<GridCell> before = grid.cells;
    GamePath second;
    const bool first = MpGrid_FindPath(grid, m_path, CentreX(0), CentreY(0), CentreX(19), CentreY(14), true);
    EXPECT_EQ(grid.cells, before);
    // Whether a route exists is left open; the second search must give the same answer and the
    // same points, so nothing may carry over from the first.
    EXPECT_EQ(MpGrid_FindPath(grid, second, CentreX(0), CentreY(0), CentreX(19), CentreY(14), true), first);
    ASSERT_EQ(second.GetPointCount(), m_path.GetPointCount());
    for (int i = 0; i < second.GetPointCount(); ++i)
        EXPECT_EQ(second.GetPoint(i), m_path.GetPoint(i));
}

/// Checks the path's middle points walk from the start cell to the goal cell over free cells,
/// one cell per step, never across a blocked corner; answers the step count.
int CheckWalk(const CGrid& grid, const GamePath& path, std::pair<int, int> start, std::pair<int, int> goal,
              bool diagonal, std::pair<int, int> (*cellOf)(const PathPoint&)) {
    std::pair<int, int> at = start;
    const int n = path.GetPointCount();
    for (int i = 1; i < n; ++i) {
        // The last point is the caller's goal position, so its cell is taken as given. The checks
        // below then fail if the walk does not end next to it.
        const std::pair<int, int> next = i == n - 1 ? goal : cellOf(path.GetPoint(i));
        const int dx = next.first - at.first, dy = next.second - at.second;
        EXPECT_LE(std::abs(dx) + std::abs(dy), diagonal ? 2 : 1);
        // The sum check alone would let a straight jump of two cells through in diagonal mode, as
        // 2 + 0 is also 2.
        EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1);
        EXPECT_EQ(grid.GetCell(next.first, next.second), kGridCellFree);
        // A diagonal step from (0, 0) to (1, 1) needs (1, 0) and (0, 1) free, the same rule the
        // search has to follow.
        if (dx != 0 && dy != 0) {
            EXPECT_EQ(grid.GetCell(at.first + dx, at.second), kGridCellFree);
            EXPECT_EQ(grid.GetCell(at.first, at.second + dy), kGridCellFree);
        }
        at = next;
    }
    // n points make n - 1 steps when the cells differ. Within one cell the path still has two
    // points, start and goal, but counts 0 steps.
    return n - 2 + (start != goal ? 1 : 0);
}

TEST_F(MotionGridTest, RandomGridsMatchAnIndependentSearch) {
    // The standard fixes this generator's output for a given seed, so a failing round can be
    // repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        const int columns = 1 + static_cast<int>(random() % 24), rows = 1 + static_cast<int>(random() % 24);
        CGrid& grid = Make(columns, rows);
        test::FillRandom(grid, 0.3, static_cast<std::uint32_t>(round));
        const int sx = static_cast<int>(random() % columns), sy = static_cast<int>(random() % rows);
        const int gx = static_cast<int>(random() % columns), gy = static_cast<int>(random() % rows);
        // This must come before the oracle runs, so that both searches see the same cells.
        grid.Cell(sx, sy) = grid.Cell(gx, gy) = kGridCellFree;
        const std::vector<int> four = test::OracleDistances(grid, sx, sy, false);
        const std::vector<int> eight = test::OracleDistances(grid, sx, sy, true);
        // The oracle's distances are stored row by row: with 5 columns, cell (3, 2) is entry 2 * 5
        // + 3 = 13. A negative entry means the cell cannot be reached.
        const int steps4 = four[static_cast<std::size_t>(gy * columns + gx)];
        const int steps8 = eight[static_cast<std::size_t>(gy * columns + gx)];
        for (bool diagonal : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " diagonal " << diagonal);
            GamePath path;
            // The goal is moved one unit off the centre on each axis but stays in its cell, at
            // offset (5, 2) of 8 by 6.
            const bool found = MpGrid_FindPath(grid, path, CentreX(sx), CentreY(sy), CentreX(gx) + 1,
                                               CentreY(gy) - 1, diagonal);
            // The straight-step distance decides for both modes. A diagonal needs both side cells
            // free, so two straight steps can always replace it, and diagonals never reach a cell
            // that straight steps cannot.
            ASSERT_EQ(found, steps4 >= 0);
            if (!found) continue;
            EXPECT_EQ(path.GetPoint(0), (PathPoint{float(CentreX(sx)), float(CentreY(sy)), 100}));
            const int steps = CheckWalk(grid, path, {sx, sy}, {gx, gy}, diagonal, CellOf);
            if (diagonal) {
                // With diagonals the route need not be the shortest: it may not beat the oracle's
                // best, nor be longer than the best route without diagonals. Without diagonals it
                // must be exactly the shortest.
                EXPECT_GE(steps, steps8);
                EXPECT_LE(steps, steps4);
            } else {
                EXPECT_EQ(steps, steps4);
            }
        }
        // Frees slot 0 so that the next round's grid takes it again; the grid reference must not
        // be used after this.
        MpGrid_Destroy(0);
    }
}

TEST_F(MotionGridTest, QueueGrowsPastItsFirstSize) {
    CGrid& grid = Make(100, 100);
    ASSERT_TRUE(MpGrid_FindPath(grid, m_path, CentreX(0), CentreY(0), CentreX(99), CentreY(99), false));
    // 99 steps across and 99 down make 198 steps, so 199 points.
    EXPECT_EQ(m_path.GetPointCount(), 199);
    // After the queue is freed, the next search has to set it up again by itself. Diagonally the
    // way back takes 99 steps, so 100 points.
    MpGrid_FreeSearchQueue();
    ASSERT_TRUE(MpGrid_FindPath(grid, m_path, CentreX(99), CentreY(99), CentreX(0), CentreY(0), true));
    EXPECT_EQ(m_path.GetPointCount(), 100);
}

} // namespace
} // namespace vornak
