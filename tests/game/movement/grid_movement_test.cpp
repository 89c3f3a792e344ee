/*
 * Moves a small box against walls of blocked cells and checks both what the movement scripts
 * answer and where the mover ends up. scr_moveto answers 1 for a move or a slide, 0 when it is
 * stopped and 2 when it steps aside toward a gap. The tests also cover scr_move_simple, which
 * scales its length by the global delta, and scr_distance_to_no_collision, which measures without
 * moving. Cases that share a mover clear the grids or put it back first, since walls and position
 * carry over.
 */
#include <cmath>
#include <string>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

// On a cell edge: the box from 400 to 403 fills cell 100 and the test reads cell 101 as the extra
// one, so a wall in column or row 102 is the nearest that leaves the mover free.
constexpr double kStart = 400;

/// A mover with a 4 x 4 px box at (400, 400), covering cells 100 and 101 on each axis, in an open
/// 1024 x 1024 level; walls are columns or rows of red cells.
class GridMovementTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(1024, 1024);
        m_mover = Mover(kStart, kStart, 0, 0, 3, 3);
    }
    // Blocks a full column of the 256 rows (1024 / 4) except firstOpen to lastOpen. With the
    // defaults no row is left open, because every row is greater than -1.
    static void WallColumn(int32_t column, int32_t firstOpen = -1, int32_t lastOpen = -1) {
        for (int32_t row = 0; row < 256; ++row) {
            if (row < firstOpen || row > lastOpen) Block(var::collision_grid, column, row);
        }
    }
    static void WallRow(int32_t row) {
        for (int32_t column = 0; column < 256; ++column)
            Block(var::collision_grid, column, row);
    }
    // Directions are in degrees, counter-clockwise with y growing downward: 0 is right, 90 up and
    // 270 down.
    double MoveTo(double len, double dir) const { return RunAs(m_mover, scr_moveto, len, dir).real(); }
    std::vector<double> Position() const {
        return {GetVariable(m_mover, var::x).real(), GetVariable(m_mover, var::y).real()};
    }

    CInstance* m_mover = nullptr;
};

TEST_F(GridMovementTest, AnOpenWayIsTakenInFull) {
    EXPECT_EQ(MoveTo(8, 0), 1);
    EXPECT_EQ(Position(), (std::vector<double>{408, 400}));
}

TEST_F(GridMovementTest, AWallToTheRightWithNoGapNearStopsTheMove) {
    // Even one pixel to the right is too far: the edge 404 is in column 101, so the test would
    // read column 102.
    WallColumn(102);
    EXPECT_EQ(MoveTo(8, 0), 0);
    EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart}));
}

// One layout of holes in column 102 and the y expected after a single move; x must not change.
struct GapCase {
    std::string what;
    int32_t firstOpenBelow, lastOpenBelow; ///< rows open in the wall below the mover (-1: none)
    int32_t firstOpenAbove, lastOpenAbove;
    double landedY;
};

// Probes sit 6 px beside the mover and 4 px apart; a gap is found on the fourth pass either way.
TEST_F(GridMovementTest, AGapBesideTheWallMakesTheMoverStepAsideTowardItTheRightHandSideFirst) {
    // The fourth pass probes 16 px off. Below, y = 416 reads rows 104 and 105, both open, while
    // 412 still touches row 103. Above, y = 384 reads rows 96 and 97, both open, while 388 still
    // reads row 98. The mover then steps just 6 px aside, to 406 or 394, and not all the way to
    // the gap.
    const GapCase cases[] = {
        {"gap below: side 1 (direction 270)", 104, 110, -1, -1, 406},
        {"gap above: side 2 (direction 90)", -1, -1, 90, 97, 394},
        {"gaps at the same distance: side 1 wins", 104, 110, 90, 97, 406},
    };
    for (const GapCase& test : cases) {
        ClearCollisionGrids();
        for (int32_t row = 0; row < 256; ++row) {
            // A hole given as -1 to -1 matches no row, so it leaves the wall closed on that side.
            const bool open = (row >= test.firstOpenBelow && row <= test.lastOpenBelow) ||
                              (row >= test.firstOpenAbove && row <= test.lastOpenAbove);
            if (!open) Block(var::collision_grid, 102, row);
        }
        Place(m_mover, kStart, kStart);
        EXPECT_EQ(MoveTo(8, 0), 2) << test.what;
        EXPECT_EQ(Position(), (std::vector<double>{kStart, test.landedY})) << test.what;
    }
}

TEST_F(GridMovementTest, AMoverThatHasCoveredItsLengthThisStepDoesNotSearchAside) {
    WallColumn(102, 104, 110);
    // Having come from 392, the mover has already covered the 8 px it asks for. The gap is the one
    // that earns a step aside in the test above, so the 0 is due to xprevious alone.
    SetVariable(m_mover->id, var::xprevious, kStart - 8);
    EXPECT_EQ(MoveTo(8, 0), 0);
    EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart}));
}

struct HalfPixelCase {
    std::string what;
    bool wallColumn; ///< the wall is column 102 to the right, else row 102 below
    // towardDir presses the mover against the wall and alongDir runs parallel to it.
    double towardDir, alongDir;
};

const HalfPixelCase kHalfPixelCases[] = {
    {"a wall to the right, then down along it", true, 0, 270},
    {"a wall below, then right along it", false, 270, 0},
};

// 0.49999 px toward the wall ends at 400.49999, which the mover holds as 400.5 (single precision):
// its edge 403.5 rounds to 404, and the test reads the wall's cells one beyond it.
TEST_F(GridMovementTest, AHairBelowAHalfPixelBesideAWallIsNotTakenSoTheWayAlongItStaysOpen) {
    for (const HalfPixelCase& test : kHalfPixelCases) {
        ClearCollisionGrids();
        test.wallColumn ? WallColumn(102) : WallRow(102);
        Place(m_mover, kStart, kStart);
        // The answer is not checked: whether the mover stays or shifts a little, what counts is
        // that the place it then holds is free.
        MoveTo(0.49999, test.towardDir);
        const std::vector<double> held = Position();
        EXPECT_EQ(RunAs(m_mover, scr_place_free, held[0], held[1]).real(), 1) << test.what;
        EXPECT_EQ(MoveTo(8, test.alongDir), 1) << test.what;
        const std::vector<double> along = Position();
        // One of the two differences is 0 because the walk follows an axis, so the sum is the
        // distance walked.
        EXPECT_EQ(std::abs(along[0] - held[0]) + std::abs(along[1] - held[1]), 8) << test.what;
    }
}

// Put on the half pixel (400.5) beside the wall, the mover fails its own test there: it settles
// onto the whole pixel below it and goes on along the wall.
TEST_F(GridMovementTest, AMoverPutOnTheHalfPixelBesideAWallSettlesOffItAndWalksAlongIt) {
    for (const HalfPixelCase& test : kHalfPixelCases) {
        ClearCollisionGrids();
        test.wallColumn ? WallColumn(102) : WallRow(102);
        const double x = test.wallColumn ? kStart + 0.5 : kStart, y = test.wallColumn ? kStart : kStart + 0.5;
        Place(m_mover, x, y);
        // Confirms that the mover starts out stuck: its edge 400.5 + 3 = 403.5 rounds to 404,
        // column 101, and the test reads the wall in 102.
        ASSERT_EQ(RunAs(m_mover, scr_place_free, x, y).real(), 0) << test.what;
        EXPECT_EQ(MoveTo(8, test.alongDir), 1) << test.what;
        // The half pixel is dropped on the wall's axis, and the full 8 px are still walked on the
        // other.
        const std::vector<double> along = test.wallColumn ? std::vector<double>{kStart, kStart + 8}
                                                          : std::vector<double>{kStart + 8, kStart};
        EXPECT_EQ(Position(), along) << test.what;
    }
}

TEST_F(GridMovementTest, ADiagonalIntoAWallSlidesAlongIt) {
    WallColumn(102);
    EXPECT_EQ(MoveTo(8, 45), 1);
    // The slide takes the whole length of 8 px, not the 5.7 px that a 45 degree move has on one
    // axis.
    EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart - 8})) << "straight up, x exactly kept";
}

TEST_F(GridMovementTest, AnInsideCornerSlidesHorizontallyIntoTheWallAndStays) {
    WallColumn(98);
    WallRow(98);
    // The answer is 1 although the mover has not moved, so a caller cannot take 1 as proof of a
    // changed position.
    EXPECT_EQ(MoveTo(8, 135), 1);
    EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart}));
}

TEST_F(GridMovementTest, DirectionsHalfwayBetweenDiagonalsSnapToTheEvenAxisAndDoNotSlide) {
    WallColumn(102);
    // Divided by 45 these are 0.5, 1.5, 6.5 and 7.5, which round half to even to 0, 2, 6 and 8.
    // Those are all axis directions, and just the diagonals slide.
    for (double dir : {22.5, 67.5, 292.5, 337.5}) {
        Place(m_mover, kStart, kStart);
        EXPECT_EQ(MoveTo(8, dir), 0) << dir;
        EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart})) << dir;
    }
}

TEST_F(GridMovementTest, TheSimpleMoveCrossesBlueCellsOnlyWhenAskedTo) {
    SetGlobal(var::delta, 0.5);
    SetVariable(m_mover->id, var::direction, 0);
    for (int32_t row = 0; row < 256; ++row)
        Block(var::collision_grid_blue, 103, row);
    // 16 px at delta 0.5 is 8 px. At 408 the right edge 411 is in column 102, so the test reads
    // the blue column 103.
    RunAs(m_mover, scr_move_simple, 16, 0);
    EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart})) << "the blue wall stops it";
    // A third argument of 1 lets the mover through blue cells, the reverse of checkBlue in
    // scr_place_free, where 1 makes them stop it.
    RunAs(m_mover, scr_move_simple, 16, 0, 1);
    EXPECT_EQ(Position(), (std::vector<double>{kStart + 8, kStart})) << "16 px a step at delta 0.5";
    // The next 8 px would end at 416, column 104, from where the red column 105 is read.
    WallColumn(105);
    RunAs(m_mover, scr_move_simple, 16, 0, 1);
    EXPECT_EQ(Position(), (std::vector<double>{kStart + 8, kStart})) << "a red wall stops it all the same";
}

struct DistanceCase {
    std::string what;
    // With 99 the loop that blocks cells does not run at all.
    int32_t lastBlockedColumn; ///< cells 100 .. this one blocked on the mover's rows
    double maxDistance, step, expected;
};

TEST_F(GridMovementTest, TheDistanceOutOfAnOverlapIsTheFirstFreeMultipleOfTheStep) {
    // With columns up to 105 blocked, 16 px leads to column 104, still blocked, and 32 px to
    // column 108, which is free. With a limit of 250 the last try is 16 x 16 = 256, the first
    // multiple not below it. A step of 0 or less could never reach the limit, so it is answered
    // without a search.
    const DistanceCase cases[] = {
        {"already free", 99, 256, 16, 0},
        {"free 32 px to the right", 105, 256, 16, 32},
        {"nothing free within the limit: the limit rounded up", 255, 250, 16, 256},
        {"a step of 0 answers the limit at once", 255, 250, 0, 250},
        {"a negative step too", 255, 250, -16, 250},
    };
    for (const DistanceCase& test : cases) {
        ClearCollisionGrids();
        for (int32_t column = 100; column <= test.lastBlockedColumn; ++column) {
            for (int32_t row = 100; row <= 101; ++row)
                Block(var::collision_grid, column, row);
        }
        const double distance =
            RunAs(m_mover, scr_distance_to_no_collision, 1, 0, obj::obj_player, test.maxDistance, test.step)
                .real();
        EXPECT_EQ(distance, test.expected) << test.what;
        // The search must leave the mover where it was, whatever places it tries.
        EXPECT_EQ(Position(), (std::vector<double>{kStart, kStart})) << test.what;
    }
}

} // namespace
} // namespace vornak::game::testing
