/*
 * Drives the ds_grid functions by their script names and through the DS_Grid entries for compiled
 * code, and checks results, printed lines and raised errors. Most tests start from one numbered
 * grid, so an expected value can be worked out from its coordinates. Lines and errors are
 * collected by the fixture and emptied when taken, which makes the order of calls and takes
 * matter. The fast-function switch is shared state that outlasts a test, so teardown turns it back
 * on.
 */
#include <gtest/gtest.h>

#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_grid_builtins.h"
#include "engine/ds/ds_tables.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

class DsGridBuiltins : public test::DsBuiltinTest {
  protected:
    void TearDown() override {
        // Runs even when a test ends early, so a switch left off cannot silence the reports that
        // later tests expect.
        RegisterDataStructureFastFunctions(true);
        DsBuiltinTest::TearDown();
    }

    // A 5 x 3 grid whose cell (x, y) holds x + 10 y.
    int Numbered() {
        // The corner cell (4, 2) holds 24 and each cell has a different value, so a read that
        // mixes up x and y shows.
        const int grid = Create("ds_grid_create", {Value(5), Value(3)});
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                Call("ds_grid_set", {Value(grid), Value(x), Value(y), Value(x + 10 * y)});
            }
        }
        return grid;
    }

    // The size is fixed text, so this fits only grids made by Numbered that still measure 5 by 3.
    std::string Line(const char* action, int grid, int x, int y) {
        return "Grid " + std::to_string(grid) + ", index out of bounds " + action + " [" + std::to_string(x) +
               "," + std::to_string(y) + "] - size is [5,3]\n";
    }
};

TEST_F(DsGridBuiltins, OutOfBoundsCellsPrintTheirLineAndChangeNothing) {
    const int grid = Numbered();
    // Drops whatever building the grid may have printed, so the comparison below sees the four bad
    // accesses alone.
    TakeLines();
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(-1), Value(0)}).kind(), KIND_UNDEFINED);
    Call("ds_grid_set", {Value(grid), Value(5), Value(0), Value(99)});
    // With no old cell to hand back, the answer is undefined.
    EXPECT_EQ(Call("ds_grid_set_post", {Value(grid), Value(0), Value(3), Value(99)}).kind(), KIND_UNDEFINED);
    Call("ds_grid_add", {Value(grid), Value(0), Value(-2), Value(1)});
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{Line("reading", grid, -1, 0), Line("writing", grid, 5, 0),
                                        Line("writing", grid, 0, 3), Line("writing", grid, 0, -2)}));
    // Each of the 3 rows adds 0 to 4, which makes 30, and the tens add 5 * 30 = 150, so the
    // untouched grid sums to 180. A stray write of 99 or 1 would change that.
    EXPECT_EQ(Call("ds_grid_get_sum", {Value(grid), Value(0), Value(0), Value(4), Value(2)}).real(),
              (0 + 1 + 2 + 3 + 4) * 3 + 5 * (10 + 20));
    EXPECT_EQ(TakeError(), "");
}

TEST_F(DsGridBuiltins, SetPostAnswersTheOldCellSetPreTheNewValue) {
    const int grid = Numbered();
    // The old cell is 2 + 10 * 1 = 12.
    EXPECT_EQ(Call("ds_grid_set_post", {Value(grid), Value(2), Value(1), Value("v")}).real(), 12.0);
    EXPECT_EQ(Call("ds_grid_set_pre", {Value(grid), Value(2), Value(1), Value("w")}).text(), "w");
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(2), Value(1)}).text(), "w");
}

TEST_F(DsGridBuiltins, ADestroyedGridHasNoWidth) {
    const int grid = Numbered();
    Call("ds_grid_destroy", {Value(grid)});
    // A missing grid raises an error instead of printing a line, yet the call still answers a
    // number, 0.
    const Value width = Call("ds_grid_width", {Value(grid)});
    EXPECT_EQ(TakeError(), "Data structure with index does not exist.");
    EXPECT_EQ(width.kind(), KIND_NUMBER);
    EXPECT_EQ(width.real(), 0.0);
}

TEST_F(DsGridBuiltins, TheFastSwitchSilencesGetAndSetUntilItIsTurnedBack) {
    const int grid = Numbered();
    TakeLines();
    RegisterDataStructureFastFunctions(false);
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(7), Value(0)}).kind(), KIND_UNDEFINED);
    Call("ds_grid_set", {Value(grid), Value(-1), Value(0), Value(1)});
    // No grid has this index. With the switch off even that passes without an error, both here and
    // through DS_GridGet below.
    Call("ds_grid_set", {Value(100000), Value(0), Value(0), Value(1)});
    RValue cell = RValue_MakeEmpty(KIND_UNDEFINED);
    DS_GridGet(&cell, 100000, 0, 0);
    EXPECT_EQ(cell.kind, KIND_UNDEFINED);
    // Valid cells are still written and read while the switch is off; only the reports stop.
    DS_GridSet(grid, 1, 1, Value(5).raw());
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(1), Value(1)}).real(), 5.0);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(TakeError(), "");

    RegisterDataStructureFastFunctions(true);
    Call("ds_grid_get", {Value(grid), Value(7), Value(0)});
    EXPECT_EQ(TakeLines(), std::vector<std::string>{Line("reading", grid, 7, 0)});
    DS_GridSet(grid, 0, 9, Value(5).raw());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{Line("writing", grid, 0, 9)});
    // With the switch on again, a bad cell prints a line while a bad grid index raises the error.
    DS_GridGet(&cell, 100000, 0, 0);
    EXPECT_EQ(TakeError(), "Data structure with index does not exist.");
}

TEST_F(DsGridBuiltins, CompiledCodeEntriesCreateReadAndWrite) {
    const int grid = DS_GridCreate(2, 2);
    // The temporary Value is gone after this statement, so the text read back shows that the grid
    // keeps its own hold on it.
    DS_GridSet(grid, 1, 1, Value("x").raw());
    Value cell;
    DS_GridGet(cell.raw(), grid, 1, 1);
    EXPECT_EQ(cell.text(), "x");
    EXPECT_EQ(Call("ds_grid_height", {Value(grid)}).real(), 2.0);
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(0), Value(0)}).real(), 0.0) << "cells start as 0";
}

TEST_F(DsGridBuiltins, SortFollowsTheDirectionFlag) {
    const int grid = Numbered();
    // Column 0 holds 0, 10, 20 from top to bottom; false sorts descending, so 20 comes first and 0
    // last.
    Call("ds_grid_sort", {Value(grid), Value(0), Value::Bool(false)});
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(0), Value(0)}).real(), 20.0);
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(0), Value(2)}).real(), 0.0);
    Call("ds_grid_sort", {Value(grid), Value(0), Value::Bool(true)});
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(0), Value(0)}).real(), 0.0);
}

TEST_F(DsGridBuiltins, RegionDiscAndGridRegionOperationsReachTheContainer) {
    const int grid = Numbered();
    // Only (0, 0) and (1, 0) gain 100, becoming 100 and 101. The 101 is then what the disc search
    // and the maximum below look for.
    Call("ds_grid_add_region", {Value(grid), Value(0), Value(0), Value(1), Value(0), Value(100)});
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(1), Value(0)}).real(), 101.0);
    // A radius of 0.5 around (4, 2) reaches that one cell, so 24 becomes 48, a value found nowhere
    // else in the grid.
    Call("ds_grid_multiply_disk", {Value(grid), Value(4), Value(2), Value(0.5), Value(2)});
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(4), Value(2)}).real(), 48.0);
    EXPECT_EQ(
        Call("ds_grid_value_x", {Value(grid), Value(0), Value(0), Value(4), Value(2), Value(48)}).real(),
        4.0);
    EXPECT_EQ(
        Call("ds_grid_value_disk_exists", {Value(grid), Value(0), Value(0), Value(1), Value(101)}).real(),
        1.0);
    EXPECT_EQ(Call("ds_grid_get_max", {Value(grid), Value(0), Value(0), Value(4), Value(2)}).real(), 101.0);

    const int copy = Create("ds_grid_create", {Value(1), Value(1)});
    Call("ds_grid_copy", {Value(copy), Value(grid)});
    EXPECT_EQ(Call("ds_grid_width", {Value(copy)}).real(), 5.0);
    // The region is the single cell (4, 2), placed at (0, 0) of the copy.
    Call("ds_grid_set_grid_region",
         {Value(copy), Value(grid), Value(4), Value(2), Value(4), Value(2), Value(0), Value(0)});
    EXPECT_EQ(Call("ds_grid_get", {Value(copy), Value(0), Value(0)}).real(), 48.0);
    Call("ds_grid_clear", {Value(copy), Value("c")});
    EXPECT_EQ(Call("ds_grid_get", {Value(copy), Value(3), Value(2)}).text(), "c");
    // After the resize the copy is 2 by 1 and full of "c". Reading its written text into the first
    // grid must replace that grid's size as well as its cells.
    Call("ds_grid_resize", {Value(copy), Value(2), Value(1)});
    EXPECT_EQ(Call("ds_grid_read", {Value(grid), Call("ds_grid_write", {Value(copy)})}).kind(),
              KIND_UNDEFINED);
    EXPECT_EQ(Call("ds_grid_width", {Value(grid)}).real(), 2.0);
    EXPECT_EQ(Call("ds_grid_get", {Value(grid), Value(1), Value(0)}).text(), "c");
}

} // namespace
} // namespace vornak
