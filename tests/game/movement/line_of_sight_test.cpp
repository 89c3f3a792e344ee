/*
 * Checks scr_collision_line_grid, which walks from one point toward another in steps of one 4 px
 * collision cell and stops at the first blocked cell. Line returns its first four results: whether
 * the way is clear, the x and y where the walk ended, and how many probes passed. The tests mark
 * cells with Block and compare those numbers.
 */
#include <string>
#include <vector>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

class LineOfSightTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(1024, 1024);
    }
    template <typename... Args> static std::vector<double> Line(const Args&... args) {
        const Value line = Script(scr_collision_line_grid, args...);
        return {line.at(0).real(), line.at(1).real(), line.at(2).real(), line.at(3).real()};
    }
};

TEST_F(LineOfSightTest, AClearLineEndsOneStepPastItsLastProbe) {
    EXPECT_EQ(Line(100, 100, 140, 100), (std::vector<double>{1, 144, 100, 10}));
}

TEST_F(LineOfSightTest, AWallCellStopsTheWalkAtTheBlockingProbe) {
    // Column 30 starts at pixel 120. From cell 25 the probes at 26 to 29 pass, which gives the
    // count of 4, and the fifth probe stops the walk.
    Block(var::collision_grid, 30, 25);
    EXPECT_EQ(Line(100, 100, 140, 100), (std::vector<double>{0, 120, 100, 4}));
}

TEST_F(LineOfSightTest, ALineShorterThanACellMakesNoProbe) {
    // The blocked cell is the start cell itself. It is not probed, so it cannot block the line.
    Block(var::collision_grid, 25, 25);
    EXPECT_EQ(Line(100, 100, 100, 100), (std::vector<double>{1, 104, 100, 0}));
    EXPECT_EQ(Line(100, 100, 103, 100), (std::vector<double>{1, 104, 100, 0}));
}

TEST_F(LineOfSightTest, TheStartCellRoundsHalvesToEven) {
    Block(var::collision_grid, 27, 25);
    EXPECT_EQ(Line(102, 100, 142, 100)[3], 0) << "102 starts at cell 26: the first probe is 27";
    EXPECT_EQ(Line(98, 100, 138, 100)[3], 2) << "98 starts at cell 24";
}

TEST_F(LineOfSightTest, ADiagonalPassesBetweenCellsThatTouchAtACorner) {
    Block(var::collision_grid, 27, 26);
    Block(var::collision_grid, 26, 27);
    EXPECT_EQ(Line(100, 100, 140, 140)[0], 1);
    Block(var::collision_grid, 27, 27);
    EXPECT_EQ(Line(100, 100, 140, 140)[0], 0);
}

TEST_F(LineOfSightTest, PropsBlockUnlessLeftOutAndLowObstaclesNeverDo) {
    Block(var::collision_grid_blue, 30, 25);
    EXPECT_EQ(Line(100, 100, 140, 100)[0], 1) << "blue";
    Block(var::collision_grid_asset, 30, 25);
    EXPECT_EQ(Line(100, 100, 140, 100), (std::vector<double>{0, 120, 100, 4})) << "a prop";
    EXPECT_EQ(Line(100, 100, 140, 100, Value::Bool(false))[0], 1) << "props left out";
}

TEST_F(LineOfSightTest, LeavingTheRoomBlocks) {
    // The room is 1024 / 4 = 256 columns wide, so a walk from column 250 leaves it before x =
    // 1100.
    EXPECT_EQ(Line(1000, 100, 1100, 100)[0], 0);
}

} // namespace
} // namespace vornak::game::testing
