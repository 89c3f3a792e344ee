/*
 * Tests the mp_grid_* built-ins on one grid of 4 x 4 cells, each 8 pixels wide and high, created
 * through the built-in itself. Cells are blocked one by one, by rectangle or by instances, and
 * then read back through mp_grid_get_cell, which gives -1 for a blocked cell. For instances, the
 * fake sprites decide whether a mask meets a cell and count how often they were asked. Further
 * tests cover bad ids, the rectangle query, copying into a data structure grid and drawing.
 */
#include "engine/world/motion/motion_grid_builtins.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/report/error_report.h"
#include "engine/ds/ds_tables.h"
#include "engine/world/motion/motion_grid.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/world/call_world_builtin.h"
#include "tests/engine/world/mover_scene_fixture.h"

namespace vornak {
namespace {

// The same 10 x 10 size as kBox but with precise collision, so the cells can be decided by the
// mask instead of the box.
constexpr std::int32_t kPreciseBox = 2;

/// The mover scene with one 4 x 4 grid of 8 x 8 cells at the origin.
class MotionGridBuiltinsTest : public test::MoverSceneFixture {
  protected:
    MotionGridBuiltinsTest() {
        m_sprites.Add(kPreciseBox, 10, 10, kCollisionKindPrecise);
        m_grid = static_cast<int>(test::CallWorld(mp_grid_create, nullptr, {0, 0, 4, 4, 8, 8}).real);
        // Cleared after the set-up, so that a test sees only the errors it causes itself.
        Error_ResetState();
    }
    ~MotionGridBuiltinsTest() override {
        // Grids live in a table outside the fixture, so they are freed here to keep them from the
        // next test.
        Grid_FreeAll();
        Error_ResetState();
    }

    // Lists the blocked cells column by column, the order the expected lists must follow. It stays
    // within 0 to 3 because an id without a grid reads as -1 too.
    std::vector<std::pair<int, int>> Blocked() {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (test::CallWorld(mp_grid_get_cell, nullptr, {double(m_grid), double(x), double(y)}).real ==
                    -1)
                    out.emplace_back(x, y);
        return out;
    }
    // The message is copied out before the reset, and the reset lets the next call see only later
    // errors.
    static std::string TakeError() {
        const std::string message = test::ReportMessage(SharedString_Text(Error_Last()));
        Error_ResetState();
        return message;
    }

    int m_grid = -1;
};

TEST_F(MotionGridBuiltinsTest, InstancesBlockTheirBoxOrTheCellsTheirMaskMeets) {
    Spawn(kWall, 5, 5, kBox); // box 5..14: columns and rows 0..1
    CInstance* gone = Spawn(kWall, 20, 20, kBox);
    // Its box 20..29 would block columns and rows 2 to 3, so their absence from the list shows
    // that a deactivated instance is skipped.
    gone->instanceFlags |= kInstanceDeactivated;
    test::CallWorld(mp_grid_add_instances, nullptr, {double(m_grid), kWall, 0});
    EXPECT_EQ(Blocked(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    gone->instanceFlags &= ~kInstanceDeactivated;

    test::CallWorld(mp_grid_clear_all, nullptr, {double(m_grid)});
    Spawn(kCrate, 17, 1, kPreciseBox); // box 17..26: columns 2..3, rows 0..1
    m_sprites.maskAnswer = false;
    test::CallWorld(mp_grid_add_instances, nullptr, {double(m_grid), kCrate, 1});
    EXPECT_TRUE(Blocked().empty()) << "precise: the mask meets no cell";
    // One mask test for each of the four cells under the box.
    EXPECT_EQ(m_sprites.maskCalls, 4);
    test::CallWorld(mp_grid_add_instances, nullptr, {double(m_grid), kCrate, 0});
    EXPECT_EQ(Blocked().size(), 4u) << "imprecise: the whole box";
    m_sprites.maskAnswer = true;
    // Reset because the imprecise pass has just blocked all four cells, so any count from here
    // belongs to the last pass.
    m_sprites.maskCalls = 0;
    test::CallWorld(mp_grid_add_instances, nullptr, {double(m_grid), kCrate, 1});
    EXPECT_EQ(m_sprites.maskCalls, 0) << "blocked cells are not tested again";
}

// The masks a precise pass read are released once it has read them all, one release per
// instance; an imprecise pass reads none and releases none.
TEST_F(MotionGridBuiltinsTest, APrecisePassReleasesTheMasksItReadOnceItEnds) {
    constexpr std::int32_t kOtherPrecise = 3;
    m_sprites.Add(kOtherPrecise, 10, 10, kCollisionKindPrecise);
    Spawn(kCrate, 1, 1, kPreciseBox);
    Spawn(kCrate, 17, 17, kOtherPrecise);
    test::CallWorld(mp_grid_add_instances, nullptr, {double(m_grid), kCrate, 0});
    EXPECT_TRUE(m_sprites.released.empty());

    test::CallWorld(mp_grid_clear_all, nullptr, {double(m_grid)});
    test::CallWorld(mp_grid_add_instances, nullptr, {double(m_grid), kCrate, 1});
    // Each box covers four cells, 1..10 falling in columns and rows 0 to 1 and 17..26 in 2 to 3,
    // so two instances make eight tests.
    ASSERT_EQ(m_sprites.maskCalls, 8);
    // Both pairs carry 8, the total of mask tests; a release straight after the first instance
    // would come after only four.
    EXPECT_EQ(m_sprites.released,
              (std::vector<std::pair<std::int32_t, int>>{{kPreciseBox, 8}, {kOtherPrecise, 8}}));
}

TEST_F(MotionGridBuiltinsTest, BadIdsDoNothingAndAMissingPathIsReported) {
    const double bad = m_grid + 5;
    EXPECT_EQ(test::CallWorld(mp_grid_get_cell, nullptr, {bad, 0, 0}).real, -1);
    test::CallWorld(mp_grid_add_cell, nullptr, {bad, 0, 0});
    // Column 4 is one past the last, so the write is dropped instead of reaching another cell.
    test::CallWorld(mp_grid_add_cell, nullptr, {double(m_grid), 4, 0});
    EXPECT_TRUE(Blocked().empty());
    EXPECT_EQ(test::CallWorld(mp_grid_path, nullptr, {bad, 0, 1, 1, 20, 20, 0}).real, 0);
    // The grid is valid here and only path 999 is missing, which gives undefined and an error,
    // while a missing grid quietly gives 0.
    const RValue missing = test::CallWorld(mp_grid_path, nullptr, {double(m_grid), 999, 1, 1, 20, 20, 0});
    EXPECT_EQ(missing.kind, KIND_UNDEFINED);
    EXPECT_EQ(TakeError(), "Trying to assign to a non-existing path.");
}

TEST_F(MotionGridBuiltinsTest, ARectangleQueryAnswersAsEveryCellReadOnItsOwn) {
    for (const auto& [x, y] : {std::pair{1, 2}, std::pair{3, 0}})
        test::CallWorld(mp_grid_add_cell, nullptr, {double(m_grid), double(x), double(y)});
    // Every rectangle with corners from -1 to 4 (past each edge), empty ones included, against
    // the single-cell reads over the same cells.
    for (int x1 = -1; x1 <= 4; ++x1)
        for (int y1 = -1; y1 <= 4; ++y1)
            for (int x2 = -1; x2 <= 4; ++x2)
                for (int y2 = -1; y2 <= 4; ++y2) {
                    bool any = false;
                    // With x2 below x1 or y2 below y1 the loops do not run, so an empty rectangle
                    // is expected to answer 0.
                    for (int x = x1; x <= x2; ++x)
                        for (int y = y1; y <= y2; ++y)
                            any = any || test::CallWorld(mp_grid_get_cell, nullptr,
                                                         {double(m_grid), double(x), double(y)})
                                                 .real == -1;
                    const RValue answer =
                        test::CallWorld(mp_grid_rectangle_blocked, nullptr,
                                        {double(m_grid), double(x1), double(y1), double(x2), double(y2)});
                    EXPECT_EQ(answer.real, any ? 1 : 0) << x1 << "," << y1 << " .. " << x2 << "," << y2;
                }
    EXPECT_EQ(test::CallWorld(mp_grid_rectangle_blocked, nullptr, {double(m_grid + 5), 0, 0, 1, 1}).real, 1)
        << "a grid that is not there blocks, as its single cells do";
}

TEST_F(MotionGridBuiltinsTest, CopiesIntoADsGridOfTheSameSize) {
    // Pixels (9, 0) to (9, 31) divided by the cell size of 8 give column 1 and rows 0 to 3, so the
    // whole column is blocked.
    test::CallWorld(mp_grid_add_rectangle, nullptr, {double(m_grid), 9, 0, 9, 31});
    const int same = DS_GridTable().Insert(std::make_unique<CDS_Grid>(4, 4));
    // One column narrower than the motion grid, to provoke the size error.
    const int other = DS_GridTable().Insert(std::make_unique<CDS_Grid>(3, 4));
    test::CallWorld(mp_grid_to_ds_grid, nullptr, {double(m_grid), double(same)});
    EXPECT_EQ(TakeError(), "");
    // Refers to the grid inside the table, so it must be read before the Destroy calls below.
    const CDS_Grid& copy = *DS_GridTable().Get(same);
    EXPECT_EQ(copy.Cell(1, 3)->real, -1);
    EXPECT_EQ(copy.Cell(2, 3)->real, 0);
    test::CallWorld(mp_grid_to_ds_grid, nullptr, {double(m_grid), double(other)});
    EXPECT_EQ(TakeError(), "Error, grid sizes do not match (mp_grid_to_ds_grid) ");
    test::CallWorld(mp_grid_to_ds_grid, nullptr, {double(m_grid), 9999});
    EXPECT_EQ(TakeError(), "Invalid source or destination grid");
    // The fixture frees only the motion grids, so the test removes its own two from the shared
    // table.
    DS_GridTable().Destroy(same);
    DS_GridTable().Destroy(other);
}

TEST_F(MotionGridBuiltinsTest, DrawPaintsEveryCellRedOrGreen) {
    // Static so that the painter can reach it without a capture. It keeps its contents between
    // runs and is therefore cleared first.
    static std::vector<std::vector<float>> painted;
    painted.clear();
    const GridCellPainter previous =
        MpGrid_SetCellPainter([](float x1, float y1, float x2, float y2, std::uint32_t c) {
            painted.push_back({x1, y1, x2, y2, static_cast<float>(c)});
        });
    test::CallWorld(mp_grid_add_cell, nullptr, {double(m_grid), 1, 2});
    test::CallWorld(mp_grid_draw, nullptr, {double(m_grid)});
    // Put back before the checks, so that a failing assertion cannot leave this painter installed.
    MpGrid_SetCellPainter(previous);
    ASSERT_EQ(painted.size(), 16u);
    EXPECT_EQ(painted[0], (std::vector<float>{0, 0, 8, 8, 0x8000}));
    // Cells are painted column by column, so column 1, row 2 is entry 1 * 4 + 2 = 6 and spans x
    // 8..16 and y 16..24. 0xFF marks the blocked cell, 0x8000 a free one.
    EXPECT_EQ(painted[4 + 2], (std::vector<float>{8, 16, 16, 24, 0xFF}));
}

} // namespace
} // namespace vornak
