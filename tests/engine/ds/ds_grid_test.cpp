/*
 * Tests CDS_Grid directly, without the script layer. Region and disc operations run over a few
 * hundred seeded random areas and are compared with naive references that visit each cell and
 * apply the plain definition. The references rest on CellNumber for the contents and on Area for
 * membership and visiting order, so those two fix what the grid must answer, ties included. The
 * remaining tests pin down smaller rules by hand-worked cases: mixed kinds, reports, resizing,
 * sorting, shuffling and copying.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/builtins/random.h"
#include "engine/core/values/value_error.h"
#include "engine/ds/ds_grid.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

// Area::Cells scans exactly this size, so a grid compared with it must be kWidth by kHeight.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

// Every cell differs from its integer base by less than the precision, so ties under the
// precision are real ties whose winner still shows in the result.
double CellNumber(int x, int y) {
    // The base runs from 0 to 4 and the offset names the cell: (1, 0) gives 7 % 5 = 2 plus 10e-10.
    // The largest offset, at (6, 4), is 64e-10, and no two cells share one while y stays below 10.
    return ((x * 7 + y * 3) % 5) + (x * 10 + y) * 1e-10;
}

void FillNumbers(CDS_Grid& grid) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            grid.SetCell(x, y, Value(CellNumber(x, y)).raw());
        }
    }
}

double Number(const RValue* value) {
    // A wrong kind is reported without stopping the test, and the real field is returned all the
    // same.
    EXPECT_EQ(RValue_Kind(value), KIND_NUMBER);
    return value->real;
}

// The naive reference: every cell of the grid, tested against the area by its definition.
struct Area {
    // Picks the fields that count: the centre and radius when true, the two corners when false.
    // The others are left at 0.
    bool disc;
    int x1, y1, x2, y2;
    double xm, ym, r;

    bool Contains(int x, int y) const {
        if (disc) {
            // The border belongs to the disc. With centre 2.5, 2 and radius 0.5, cells (2, 2) and
            // (3, 2) both lie at exactly 0.25 <= 0.25 and are in.
            return (x - xm) * (x - xm) + (y - ym) * (y - ym) <= r * r;
        }
        // The corners may come in either order, so x1 = 4 and x2 = 1 cover columns 1 to 4.
        return std::min(x1, x2) <= x && x <= std::max(x1, x2) && std::min(y1, y2) <= y &&
               y <= std::max(y1, y2);
    }
    std::vector<std::pair<int, int>> Cells() const {
        std::vector<std::pair<int, int>> cells;
        // Columns are the outer loop, so the list runs by lowest column, then lowest row. The tie
        // and search checks depend on this order. Parts of an area outside the grid drop out
        // because they are not scanned.
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                if (Contains(x, y)) {
                    cells.emplace_back(x, y);
                }
            }
        }
        return cells;
    }
};

std::vector<Area> RandomAreas() {
    // The fixed seed gives each caller the same areas on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    // Corners run from -3 to 9 while columns end at 6 and rows at 4, so areas also hang over each
    // side or miss the grid altogether.
    std::uniform_int_distribution<int> corner(-3, kWidth + 2);
    std::uniform_real_distribution<double> centre(-2.0, kWidth + 1.0);
    std::uniform_real_distribution<double> radius(0.0, 4.0);
    std::vector<Area> areas;
    for (int i = 0; i < 200; ++i) {
        areas.push_back({false, corner(random), corner(random), corner(random), corner(random), 0, 0, 0});
        areas.push_back({true, 0, 0, 0, 0, centre(random), centre(random), radius(random)});
    }
    // Two exact borders that random numbers would hardly hit: a zero radius on a cell, which
    // covers just that cell, and a disc whose border passes through two cells.
    areas.push_back({true, 0, 0, 0, 0, 2.0, 2.0, 0.0});
    areas.push_back({true, 0, 0, 0, 0, 2.5, 2.0, 0.5});
    return areas;
}

std::string Describe(const Area& a) {
    return a.disc ? "disc " + std::to_string(a.xm) + "," + std::to_string(a.ym) + " r " + std::to_string(a.r)
                  : "region " + std::to_string(a.x1) + "," + std::to_string(a.y1) + " - " +
                        std::to_string(a.x2) + "," + std::to_string(a.y2);
}

TEST(DsGridRegions, StatisticsAndSearchesMatchTheNaiveReference) {
    CDS_Grid grid(kWidth, kHeight);
    FillNumbers(grid);
    for (const Area& area : RandomAreas()) {
        const auto cells = area.Cells();
        double sum = 0.0;
        // These point into cells, which stays unchanged for the whole pass.
        const std::pair<int, int>* best[2] = {nullptr, nullptr}; // max, min by integer base
        for (const auto& cell : cells) {
            const double value = CellNumber(cell.first, cell.second);
            sum += value;
            // The strict comparison keeps the first cell among equal bases. Over the full grid,
            // base 4 is first met at (0, 3), so 4.0000000003 must win although (2, 0) holds the
            // slightly larger 4.000000002.
            if (best[0] == nullptr ||
                std::floor(value) > std::floor(CellNumber(best[0]->first, best[0]->second))) {
                best[0] = &cell;
            }
            if (best[1] == nullptr ||
                std::floor(value) < std::floor(CellNumber(best[1]->first, best[1]->second))) {
                best[1] = &cell;
            }
        }
        Value result;
        // Text that no search could yield, so an empty area can be seen to leave the destination
        // as it was. Sum and mean do write for an empty area, and give 0.
        Value maxResult("untouched");
        Value minResult("untouched");
        if (area.disc) {
            grid.GetDiskSum(result.raw(), area.xm, area.ym, area.r);
            EXPECT_DOUBLE_EQ(Number(result.raw()), sum) << Describe(area);
            grid.GetDiskMean(result.raw(), area.xm, area.ym, area.r);
            grid.GetDiskMax(maxResult.raw(), area.xm, area.ym, area.r);
            grid.GetDiskMin(minResult.raw(), area.xm, area.ym, area.r);
        } else {
            grid.GetSum(result.raw(), area.x1, area.y1, area.x2, area.y2, RValue_GetReal);
            EXPECT_DOUBLE_EQ(Number(result.raw()), sum) << Describe(area);
            grid.GetMean(result.raw(), area.x1, area.y1, area.x2, area.y2);
            grid.GetMax(maxResult.raw(), area.x1, area.y1, area.x2, area.y2);
            grid.GetMin(minResult.raw(), area.x1, area.y1, area.x2, area.y2);
        }
        // The mean call came last in both branches, so result no longer holds the sum.
        EXPECT_DOUBLE_EQ(Number(result.raw()), cells.empty() ? 0.0 : sum / cells.size()) << Describe(area);
        if (cells.empty()) {
            EXPECT_EQ(test::Show(maxResult.raw()), "\"untouched\"") << Describe(area);
            EXPECT_EQ(test::Show(minResult.raw()), "\"untouched\"") << Describe(area);
        } else {
            // Compared exactly, since the answer must be the winning cell itself with its tiny
            // offset, not just a number of the same base.
            EXPECT_EQ(Number(maxResult.raw()), CellNumber(best[0]->first, best[0]->second)) << Describe(area);
            EXPECT_EQ(Number(minResult.raw()), CellNumber(best[1]->first, best[1]->second)) << Describe(area);
        }
    }
}

TEST(DsGridRegions, SearchesFindTheLowestColumnThenRowAsTheReferenceDoes) {
    CDS_Grid grid(kWidth, kHeight);
    FillNumbers(grid);
    for (const Area& area : RandomAreas()) {
        // Bases end at 4, so 5 is never present and each area has at least one search that must
        // fail.
        for (int wanted = 0; wanted < 6; ++wanted) {
            const Value value(wanted);
            const auto cells = area.Cells();
            // The grid is asked for the bare integer and must match cells that differ from it by
            // less than the precision; flooring does the same for the reference.
            const auto first = std::find_if(cells.begin(), cells.end(), [&](const auto& cell) {
                return std::floor(CellNumber(cell.first, cell.second)) == wanted;
            });
            const bool found = first != cells.end();
            Value exists, column, row;
            if (area.disc) {
                grid.ValueDiskExists(exists.raw(), area.xm, area.ym, area.r, value.raw());
                grid.ValueDiskX(column.raw(), area.xm, area.ym, area.r, value.raw());
                grid.ValueDiskY(row.raw(), area.xm, area.ym, area.r, value.raw());
            } else {
                grid.ValueExists(exists.raw(), area.x1, area.y1, area.x2, area.y2, value.raw());
                grid.ValueX(column.raw(), area.x1, area.y1, area.x2, area.y2, value.raw());
                grid.ValueY(row.raw(), area.x1, area.y1, area.x2, area.y2, value.raw());
            }
            // A failed search answers 0 for existence and -1 for both column and row.
            EXPECT_EQ(Number(exists.raw()), found ? 1 : 0) << Describe(area) << " value " << wanted;
            EXPECT_EQ(Number(column.raw()), found ? first->first : -1)
                << Describe(area) << " value " << wanted;
            EXPECT_EQ(Number(row.raw()), found ? first->second : -1) << Describe(area) << " value " << wanted;
        }
    }
}

TEST(DsGridRegions, RegionAndDiscOperationsTouchExactlyTheReferenceCells) {
    for (const Area& area : RandomAreas()) {
        // The operation changes the cells, so each area needs a freshly filled grid.
        CDS_Grid grid(kWidth, kHeight);
        FillNumbers(grid);
        const Value two(2);
        if (area.disc) {
            grid.ApplyDisk(DS_GRID_OP_MULTIPLY, area.xm, area.ym, area.r, two.raw());
        } else {
            grid.ApplyRegion(DS_GRID_OP_MULTIPLY, area.x1, area.y1, area.x2, area.y2, two.raw());
        }
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                // Doubling a double is exact, so plain equality holds. A cell visited twice would
                // come out four times as large.
                const double expected = CellNumber(x, y) * (area.Contains(x, y) ? 2 : 1);
                EXPECT_EQ(Number(grid.Cell(x, y)), expected) << Describe(area) << " cell " << x << "," << y;
            }
        }
    }
}

// Placing a region reads every source cell as it was before the placement began.
void PlaceByReference(std::vector<double>& target, int width, int height, const std::vector<double>& source,
                      int sourceWidth, int sourceHeight, int op, int x1, int y1, int x2, int y2, int xpos,
                      int ypos) {
    // The clipped corner, not the given one, lands on the target position. With x1 = -2, x2 = 1
    // and xpos = 3, source column 0 goes to column 3 and column 1 to column 4.
    const int xFirst = std::max(0, std::min(x1, x2));
    const int yFirst = std::max(0, std::min(y1, y2));
    for (int x = xFirst; x <= std::min(sourceWidth - 1, std::max(x1, x2)); ++x) {
        for (int y = yFirst; y <= std::min(sourceHeight - 1, std::max(y1, y2)); ++y) {
            const int tx = xpos + x - xFirst;
            const int ty = ypos + y - yFirst;
            // Cells that fall outside the target are skipped one by one; the rest of the region is
            // still placed.
            if (tx >= 0 && tx < width && ty >= 0 && ty < height) {
                double& cell = target[tx + ty * width];
                const double value = source[x + y * sourceWidth];
                cell = op == DS_GRID_OP_SET ? value : op == DS_GRID_OP_ADD ? cell + value : cell * value;
            }
        }
    }
}

std::vector<double> Numbers(const CDS_Grid& grid) {
    std::vector<double> numbers;
    // Row by row, so cell (x, y) sits at x + y * width. PlaceByReference indexes its vectors the
    // same way, and the literal lists in later tests are written in that order.
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            numbers.push_back(Number(grid.Cell(x, y)));
        }
    }
    return numbers;
}

TEST(DsGridRegions, PlacingARegionMatchesTheReferenceAlsoWithinOneGrid) {
    std::mt19937 random(777);
    std::uniform_int_distribution<int> corner(-4, 9);
    std::uniform_int_distribution<int> op(1, 3);
    for (int i = 0; i < 400; ++i) {
        // Every second round reads from the grid it writes to, where overlapping regions could
        // pick up cells already changed.
        const bool sameGrid = i % 2 == 0;
        CDS_Grid target(kWidth, kHeight);
        // Its 5 by 6 size differs from the target in both directions, so using the wrong grid's
        // width or height would show.
        CDS_Grid other(5, 6);
        FillNumbers(target);
        FillNumbers(other);
        const CDS_Grid& source = sameGrid ? target : other;
        const int x1 = corner(random), y1 = corner(random), x2 = corner(random), y2 = corner(random);
        const int xpos = corner(random), ypos = corner(random), code = op(random);
        std::vector<double> expected = Numbers(target);
        // Numbers(source) is a separate snapshot, so the reference stays right even when source
        // and target are one grid.
        PlaceByReference(expected, kWidth, kHeight, Numbers(source), source.Width(), source.Height(), code,
                         x1, y1, x2, y2, xpos, ypos);
        target.ApplyGridRegion(code, &source, x1, y1, x2, y2, xpos, ypos);
        EXPECT_EQ(Numbers(target), expected)
            << "op " << code << (sameGrid ? " same grid" : " other grid") << " region " << x1 << "," << y1
            << " - " << x2 << "," << y2 << " at " << xpos << "," << ypos;
    }
}

TEST(DsGridRegions, PlacementEdgeCases) {
    CDS_Grid row(4, 1);
    const char* letters[] = {"a", "b", "c", "d"};
    for (int x = 0; x < 4; ++x) {
        row.SetCell(x, 0, Value(letters[x]).raw());
    }
    // Columns 0 to 2 move one to the right within the same row. Copying in place from the left
    // would spread the first letter and give a, a, a, a.
    row.ApplyGridRegion(DS_GRID_OP_SET, &row, 0, 0, 2, 0, 1, 0);
    EXPECT_EQ(test::Show(row.Cell(0, 0)) + test::Show(row.Cell(1, 0)) + test::Show(row.Cell(2, 0)) +
                  test::Show(row.Cell(3, 0)),
              "\"a\"\"a\"\"b\"\"c\"");

    CDS_Grid from(30, 10);
    CDS_Grid to(30, 10);
    from.Fill(Value(5).raw());
    // One source cell goes to column 20. The total of 5 over all 300 cells proves that nothing
    // else was written, as new cells hold 0.
    to.ApplyGridRegion(DS_GRID_OP_SET, &from, 0, 0, 0, 0, 20, 0);
    double total = 0;
    for (double n : Numbers(to)) {
        total += n;
    }
    EXPECT_EQ(total, 5);
    EXPECT_EQ(Number(to.Cell(20, 0)), 5);
}

TEST(DsGridCells, OperationsOnStringsAndNumbers) {
    struct Case {
        int op;
        Value cell;
        Value value;
        const char* expected;
    };
    // Adding joins two texts and sums two numbers, but with mixed kinds the new value replaces the
    // cell. Multiplying leaves a text alone and counts true as 1, setting takes even undefined,
    // and an operation code of 7 changes nothing.
    const Case cases[] = {
        {DS_GRID_OP_ADD, "ab", "cd", "\"abcd\""},
        {DS_GRID_OP_ADD, 5, "cd", "\"cd\""},
        {DS_GRID_OP_ADD, "ab", 5, "5"},
        {DS_GRID_OP_ADD, 2, Value::Int32(3), "5"},
        {DS_GRID_OP_MULTIPLY, "ab", 2, "\"ab\""},
        {DS_GRID_OP_MULTIPLY, 3, Value::Bool(true), "3"},
        {DS_GRID_OP_SET, "old", Value(), "undefined"},
        {7, "kept", 1, "\"kept\""},
    };
    for (const Case& c : cases) {
        // The operation works in place, so it gets a copy and the case keeps its starting cell for
        // the message.
        Value cell = c.cell;
        CDS_Grid_ApplyOp(c.op, cell.raw(), c.value.raw());
        EXPECT_EQ(test::Show(cell.raw()), c.expected) << "op " << c.op << " on " << test::Show(c.cell.raw());
    }
    // Joined texts are not cut at any length.
    Value longText(std::string(1000, 'x'));
    CDS_Grid_ApplyOp(DS_GRID_OP_ADD, longText.raw(), Value(std::string(1000, 'y')).raw());
    EXPECT_EQ(longText.raw()->str->length, 2000);
}

TEST(DsGridCells, WritesOutsideTheGridAreReportedAndIgnored) {
    CDS_Grid grid(2, 2);
    testing::internal::CaptureStdout();
    // The 4 is only the number shown in the report; this grid is a local that sits in no table.
    // Column 2 is the first one outside, while the add to (1, 1) below is valid and prints
    // nothing.
    grid.ApplyAt(4, DS_GRID_OP_SET, 2, 0, Value(1).raw());
    grid.ApplyAt(4, DS_GRID_OP_ADD, 1, 1, Value(3).raw());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Grid 4, index out of bounds writing [2,0] - size is [2,2]\n");
    EXPECT_EQ(Numbers(grid), (std::vector<double>{0, 0, 0, 3}));
}

TEST(DsGridStatistics, MixedCellsFollowTheirKindRules) {
    CDS_Grid grid(3, 1);
    grid.SetCell(0, 0, Value(1).raw());
    grid.SetCell(1, 0, Value(2).raw());
    grid.SetCell(2, 0, Value("x").raw());
    Value result;
    // The text is left out of both total and count, so the mean is (1 + 2) / 2 = 1.5, not 1.
    grid.GetMean(result.raw(), 0, 0, 2, 0);
    EXPECT_EQ(test::Show(result.raw()), "1.5");
    // Radius 1 around column 1 covers all three cells, and the disc sum also skips the text.
    grid.GetDiskSum(result.raw(), 1, 0, 1);
    EXPECT_EQ(test::Show(result.raw()), "3");
    // The region sum converts each cell with the function it is given, and RValue_GetReal throws
    // on "x". It does accept the text "3" below, which makes 1 + 2 + 3 = 6.
    EXPECT_THROW(grid.GetSum(result.raw(), 0, 0, 2, 0, RValue_GetReal), ValueRuntimeError);
    grid.SetCell(2, 0, Value("3").raw());
    grid.GetSum(result.raw(), 0, 0, 2, 0, RValue_GetReal);
    EXPECT_EQ(test::Show(result.raw()), "6");
}

TEST(DsGridStatistics, MixedStringsAndNumbersWarnOnceInCheckMode) {
    CDS_Grid grid(3, 1);
    grid.SetCell(0, 0, Value(3).raw());
    grid.SetCell(1, 0, Value("x").raw());
    grid.SetCell(2, 0, Value(4).raw());
    Value result;
    testing::internal::CaptureStdout();
    // The kind changes twice along the row, from number to text and back, yet each call prints a
    // single line.
    grid.GetMax(result.raw(), 0, 0, 2, 0);
    grid.GetDiskMin(result.raw(), 0, 0, 5);
    // The flag is global, so it is switched back on right after the silent call, before later
    // tests can see it off.
    g_dsGridCheckMode = false;
    grid.GetMin(result.raw(), 0, 0, 2, 0);
    g_dsGridCheckMode = true;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n"
              "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n");
}

TEST(DsGridShape, DiscsIncludeTheirBorderOnly) {
    CDS_Grid grid(3, 3);
    // Cells (1, 0) and (0, 1) are at distance 1 and count; (1, 1) is at about 1.41 and does not.
    grid.ApplyDisk(DS_GRID_OP_SET, 0, 0, 1, Value(1).raw());
    EXPECT_EQ(Numbers(grid), (std::vector<double>{1, 1, 0, 1, 0, 0, 0, 0, 0}));
    CDS_Grid single(3, 3);
    // A zero radius sets only (1, 2), which is entry 1 + 2 * 3 = 7 of the list.
    single.ApplyDisk(DS_GRID_OP_SET, 1, 2, 0, Value(1).raw());
    EXPECT_EQ(Numbers(single), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST(DsGridShape, ResizeKeepsTheCommonAreaAndReleasesTheRest) {
    Value text("column two");
    CDS_Grid grid(3, 3);
    FillNumbers(grid);
    grid.SetCell(2, 1, text.raw());
    // Column 2 goes away and row 3 is new. The dropped cell must give up its reference, which
    // leaves text as the only holder, and the two new cells start as 0.
    grid.Resize(2, 4);
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
    EXPECT_EQ(Numbers(grid),
              (std::vector<double>{CellNumber(0, 0), CellNumber(1, 0), CellNumber(0, 1), CellNumber(1, 1),
                                   CellNumber(0, 2), CellNumber(1, 2), 0, 0}));
    // A width of 0 is allowed and the height is still kept; a negative width below ends up as 0.
    grid.Resize(0, 5);
    EXPECT_EQ(grid.Width(), 0);
    EXPECT_EQ(grid.Height(), 5);
    grid.Reallocate(-2, 3);
    EXPECT_EQ(grid.Width(), 0);
}

TEST(DsGridShape, SortMovesWholeRowsByOneColumn) {
    CDS_Grid grid(2, 3);
    const std::pair<int, const char*> rows[] = {{3, "a"}, {1, "b"}, {2, "c"}};
    for (int y = 0; y < 3; ++y) {
        grid.SetCell(0, y, Value(rows[y].first).raw());
        grid.SetCell(1, y, Value(rows[y].second).raw());
    }
    const std::string before = test::TextOf(grid);
    // The grid has columns 0 and 1 only, so sorting by column 5 must leave it as it was.
    grid.Sort(5, 1);
    EXPECT_EQ(test::TextOf(grid), before);
    grid.Sort(0, 1);
    EXPECT_EQ(test::Show(grid.Cell(0, 0)) + test::Show(grid.Cell(1, 0)) + test::Show(grid.Cell(1, 1)) +
                  test::Show(grid.Cell(1, 2)),
              "1\"b\"\"c\"\"a\"");
    // Descending by the text column puts "c" on top, and its number 2 must have moved along with
    // it.
    grid.Sort(1, -1);
    EXPECT_EQ(test::Show(grid.Cell(1, 0)) + test::Show(grid.Cell(0, 0)), "\"c\"2");
}

TEST(DsGridShape, ShuffleIsAPermutationThatFollowsTheSeed) {
    auto shuffled = [](std::uint32_t seed) {
        CDS_Grid grid(4, 3);
        FillNumbers(grid);
        // The generator is shared, so the seed is set directly before the shuffle with nothing
        // drawn in between.
        Random_SetSeed(seed);
        grid.Shuffle();
        return Numbers(grid);
    };
    std::vector<double> first = shuffled(1);
    EXPECT_EQ(first, shuffled(1));
    EXPECT_NE(first, shuffled(2));
    CDS_Grid plain(4, 3);
    FillNumbers(plain);
    std::vector<double> sorted = Numbers(plain);
    std::sort(sorted.begin(), sorted.end());
    std::sort(first.begin(), first.end());
    // All 12 starting values differ, so equal sorted lists mean that no cell was lost or doubled.
    EXPECT_EQ(first, sorted);
}

TEST(DsGridShape, CopyTakesSizeAndCells) {
    CDS_Grid source(3, 2);
    FillNumbers(source);
    source.SetCell(1, 1, Value("s").raw());
    CDS_Grid copy(1, 1);
    copy.CopyFrom(&source);
    EXPECT_EQ(test::TextOf(copy), test::TextOf(source));
    // Copying a grid onto itself must not clear the cells before they are read.
    copy.CopyFrom(&copy);
    EXPECT_EQ(test::TextOf(copy), test::TextOf(source));
}

} // namespace
} // namespace vornak
