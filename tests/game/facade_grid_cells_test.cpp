/*
 * Drives a small grid through single calls on GameCode and through GridRow, GridColumn, GridRows
 * and NumberRow, and holds the outcome against the same work done by index. Most tests write
 * through one path and read back through the other, so a mistake shared by a path's own read and
 * write still shows. Each test gets a new grid from the fixture, and both paths reach it through
 * the one handle in m_grid. A few tests write the cell records straight through DS_GridTable to
 * place exact kinds, flags and marks. The tests that replace a built-in change state that outlives
 * them, so they save the engine's own function first and put it back at the end.
 */
#include "game/facade/game_code.h"
#include "game/facade/grid_row.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/builtins/type_builtins.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_grid_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/vm/profiler/profiler.h"
#include "tests/game/facade_direct_path_fixture.h"

namespace vornak::game {
namespace {

// ds_grid_get and ds_grid_set from game code, which reach the grid's cells beneath the call
// when they can, and is_undefined, which answers from its argument's kind there: what they
// read, write and answer, the errors they report and the profiler's counts must be those of the
// engine's built-ins called by index.
class FacadeGridCells : public test::FacadeDirectPathTest {
  protected:
    // The built-ins are registered before Resolve and the grid is made last. It has 4 columns and
    // 3 rows, so x runs 0 to 3 and y runs 0 to 2; the expectations below depend on these sizes.
    FacadeGridCells() : FacadeDirectPathTest(kReferences) {
        Ds_RegisterGridBuiltins();
        Builtins_RegisterType();
        Resolve();
        m_grid = Value(DS_GridCreate(4, 3));
    }
    // Only the fixture's own grid is destroyed here; a test that makes a second grid destroys that
    // one itself.
    ~FacadeGridCells() override { ByIndex("ds_grid_destroy", {m_grid}); }

    /// Cell (x, y) read by index, as compiled code without the facade reads it.
    Value ReadByIndex(const Value& x, const Value& y) const { return ByIndex("ds_grid_get", {m_grid, x, y}); }

    // The null ends the list, since no count is passed with it. ds_grid_destroy is absent because
    // these tests reach it only by its name, through ByIndex.
    static inline NameIdRecord* const kReferences[] = {&builtin::ds_grid_get,  &builtin::ds_grid_set,
                                                       &builtin::ds_grid_add,  &builtin::ds_grid_set_region,
                                                       &builtin::is_undefined, nullptr};
    Value m_grid;
};

TEST_F(FacadeGridCells, WhatIsSetIsWhatTheBuiltinByIndexReads) {
    const GameCode code("wzl_Script_scr_cells", nullptr, nullptr);
    Value array;
    array.set(0, Value(7));
    // readX and readY are the whole coordinates where the value must be found by index: a write at
    // (2.9, 0.2) has to land in cell (2, 0).
    const struct {
        Value x, y, stored;
        double readX, readY;
    } cases[] = {
        {Value(1), Value(2), Value(5.5), 1, 2},
        {Value(2.9), Value(0.2), Value("text"), 2, 0},  // coordinates cut toward zero
        {Value::Bool(true), Value(1), Value(-1), 1, 1}, // a bool, converted by the built-in
        {Value(0), Value(0), array, 0, 0},              // an array keeps its copy rules
    };
    for (const auto& cell : cases) {
        code.Call(builtin::ds_grid_set, m_grid, cell.x, cell.y, cell.stored);
        EXPECT_TRUE(ReadByIndex(Value(cell.readX), Value(cell.readY)) == cell.stored);
        EXPECT_TRUE(code.Call(builtin::ds_grid_get, m_grid, cell.x, cell.y) == cell.stored);
    }
    // The last case left the array in cell (0, 0), so element 0 of what is read there must be the
    // 7 stored above.
    EXPECT_EQ(code.Call(builtin::ds_grid_get, m_grid, 0, 0).at(0).raw()->real, 7.0);
    EXPECT_EQ(code.Call(builtin::ds_grid_get, m_grid, 9, 9).kind(), KIND_UNDEFINED) << "outside the grid";
}

TEST_F(FacadeGridCells, AStoredTextIsACountedReferenceOfTheCellsOwn) {
    const GameCode code("wzl_Script_scr_cells", nullptr, nullptr);
    Value text("kept");
    code.Call(builtin::ds_grid_set, m_grid, 3, 2, text);
    // Exactly 2: a lower count would leave the cell with a text it doesn't own, and a higher one
    // would mean that the call kept a reference after it returned.
    EXPECT_EQ(text.raw()->str->refcount.load(), 2) << "the caller's and the cell's";
    // Drops the caller's reference, so that the cell's alone keeps the text alive for the read
    // that follows.
    text = Value(0);
    EXPECT_TRUE(ReadByIndex(Value(3), Value(2)) == Value("kept"));
}

TEST_F(FacadeGridCells, ARowReadsAndWritesAsTheBuiltinsByIndex) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    Value array;
    array.set(0, Value(7));
    // Row 2, four columns wide, which is the grid's full width.
    const GridRow row(code, m_grid, Value(2), 4);
    row.Set(0, Value(1.5));
    // Adds to the cell just set: 1.5 + 2 gives the 3.5 expected below.
    row.Add(0, Value(2));
    row.Set(1, Value("text"));
    row.Set(2, array);
    row.Add(3, Value(4));
    EXPECT_EQ(ReadByIndex(Value(0), Value(2)).raw()->real, 3.5);
    EXPECT_TRUE(ReadByIndex(Value(1), Value(2)) == Value("text"));
    EXPECT_EQ(ReadByIndex(Value(2), Value(2)).at(0).raw()->real, 7.0) << "an array keeps its copy rules";
    EXPECT_EQ(ReadByIndex(Value(3), Value(2)).raw()->real, 4.0) << "an empty cell adds from 0";
    EXPECT_TRUE(row.Get(1) == Value("text"));
    EXPECT_EQ(ReadByIndex(Value(0), Value(1)).raw()->real, 0.0) << "the next row untouched";

    // Rows the cells cannot serve go through the built-ins: outside the grid, a grid narrower
    // than asked.
    const GridRow outside(code, m_grid, Value(3), 4);
    // Row 3 is one past the last row, so the write stores nothing and the read answers undefined.
    outside.Set(0, Value(9));
    EXPECT_EQ(outside.Get(0).kind(), KIND_UNDEFINED);
    // Five columns are asked of a grid with four. Cell 1 still exists, so the write must land
    // although the row as a whole can't be served from the cells.
    const GridRow wide(code, m_grid, Value(1), 5);
    wide.Set(1, Value(6));
    EXPECT_EQ(ReadByIndex(Value(1), Value(1)).raw()->real, 6.0);
    EXPECT_EQ(wide.Get(1).raw()->real, 6.0);
}

TEST_F(FacadeGridCells, AFilledRunOfARowIsWhatTheRegionBuiltinSets) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    // Each pass sets one whole row, as both corners of the region are included: x from 0 to 3, and
    // y from y to y. Every cell then holds a known text that a stray write would replace.
    for (double y = 0; y < 3; ++y)
        ByIndex("ds_grid_set_region", {m_grid, Value(0), Value(y), Value(3), Value(y), Value("old")});
    const GridRow row(code, m_grid, Value(1), 4);
    // Both ends of a run are included: this sets cells 1 and 2, and the next call, from 3 to 3,
    // sets a single cell.
    row.Fill(1, 2, Value(8));
    row.Fill(3, 3, Value("end"));
    const Value old("old"), eight(8), end("end");
    // Indexed by row, then column. Rows 0 and 2 must keep the old text, which shows that a fill
    // doesn't run over into its neighbours.
    const Value expected[3][4] = {{old, old, old, old}, {old, eight, eight, end}, {old, old, old, old}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(ReadByIndex(Value(x), Value(y)) == expected[y][x]) << x << ", " << y;
    }
    // A row the cells cannot serve (a grid narrower than asked) goes through the built-in.
    const GridRow wide(code, m_grid, Value(2), 5);
    wide.Fill(0, 1, Value(3));
    EXPECT_EQ(ReadByIndex(Value(1), Value(2)).raw()->real, 3.0);
    EXPECT_TRUE(ReadByIndex(Value(2), Value(2)) == Value("old"));
}

TEST_F(FacadeGridCells, ATextARowStoresIsACountedReferenceThatAnOverwriteReleases) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    const GridRow row(code, m_grid, Value(1), 4);
    Value set("set"), filled("filled");
    row.Set(0, set);
    row.Fill(1, 3, filled);
    EXPECT_EQ(set.raw()->str->refcount.load(), 2) << "the caller's and the cell's";
    EXPECT_EQ(filled.raw()->str->refcount.load(), 4) << "the caller's and three cells'";
    // Overwrites cell 0, which held "set", and cell 1, which held "filled". The counts go from 2
    // to 1 and from 4 to 3, and the write to cell 2 then takes the second from 3 to 2.
    row.Fill(0, 1, Value(5));
    row.Set(2, Value(6));
    EXPECT_EQ(set.raw()->str->refcount.load(), 1);
    EXPECT_EQ(filled.raw()->str->refcount.load(), 2) << "the last cell keeps its own";
    EXPECT_EQ(ReadByIndex(Value(1), Value(1)).raw()->real, 5.0);
    EXPECT_TRUE(ReadByIndex(Value(3), Value(1)) == Value("filled"));
}

TEST_F(FacadeGridCells, AColumnReadsAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    // Column 2 gets 0.5, 1.5 and 2.5, and the next line turns the middle one into a text, so the
    // column holds both numbers and a counted value.
    for (double y = 0; y < 3; ++y)
        ByIndex("ds_grid_set", {m_grid, Value(2), Value(y), Value(y + 0.5)});
    ByIndex("ds_grid_set", {m_grid, Value(2), Value(1), Value("text")});
    ByIndex("ds_grid_set", {m_grid, Value(3), Value(2), Value(9)});
    const GridColumn column(code, m_grid, 2);
    // Rows inside, a fraction cut toward zero, and rows outside, which the built-in answers.
    for (const Value& row : {Value(0), Value(1), Value(2), Value(2.9), Value(-1), Value(3), Value(-0.5)}) {
        const Value read = column.Get(row);
        const Value expected = ReadByIndex(Value(2), row);
        // The kind is compared on its own as well, so the test doesn't rest on how equality treats
        // two values of different kinds.
        EXPECT_EQ(read.kind(), expected.kind());
        EXPECT_TRUE(read == expected) << row.raw()->real;
    }
    EXPECT_EQ(GridColumn(code, m_grid, 3).Get(Value(2)).raw()->real, 9.0) << "the last column";
    EXPECT_EQ(GridColumn(code, m_grid, 4).Get(Value(0)).kind(), KIND_UNDEFINED) << "beyond the grid";
}

TEST_F(FacadeGridCells, TheRowsOfAPassReadAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    for (double y = 0; y < 3; ++y) {
        // x * 10 + y gives each cell a number of its own, such as 32 at (3, 2), so a read from the
        // wrong row or column can't pass by chance.
        for (double x = 0; x < 4; ++x)
            ByIndex("ds_grid_set", {m_grid, Value(x), Value(y), Value(x * 10 + y)});
    }
    ByIndex("ds_grid_set", {m_grid, Value(3), Value(1), Value("text")});
    // Rows inside, a fraction and a bool, which the built-in converts, and rows outside; a grid
    // narrower than the pass asks for, whose every read is the built-in's.
    const Value rowsRead[] = {Value(0), Value(2.9), Value::Bool(true), Value(-0.5), Value(-1), Value(3)};
    // Four columns fit the grid and five don't; the cells read are the same in both rounds, so
    // only the path to them may differ.
    for (const int32_t columns : {4, 5}) {
        const GridRows rows(code, m_grid, columns);
        for (const Value& y : rowsRead) {
            const GridRow row = rows.Row(y);
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(Show(row.Get(x)), Show(ReadByIndex(Value(x), y)))
                    << columns << ": " << Show(y) << ", " << x;
        }
    }
}

TEST_F(FacadeGridCells, TheRowsOfAPassWriteAsTheBuiltinsByIndex) {
    // Every write into a cell holding each kind, against the built-in's by index into a second
    // grid: the inline number paths and the calls they fall back to.
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    // The same size as m_grid, so the same coordinates are valid in both. This one is written by
    // index alone and serves as the reference.
    const Value byIndex(DS_GridCreate(4, 3));
    Value array;
    array.set(0, Value(7));
    // A real number whose kind word also carries the list mark: the payload is an ordinary 4, but
    // the word no longer equals that of a plain number.
    RValue marked = RValue_MakeReal(4);
    marked.kind |= DS_MARK_LIST;
    const Value markedNumber = Value::Adopt(marked);
    const Value held[] = {Value(2.5), markedNumber, Value("t"), Value::Bool(true), Value::Int64(5), array};
    const Value written[] = {Value(1.5), markedNumber, Value("u"), Value::Bool(false), Value::Int64(3)};
    // Made once, before any of the by-index writes below. Each row taken from it must see what
    // those writes have left in the cells.
    const GridRows rows(code, m_grid, 4);
    // Six held values, two operations and five operands make 60 rounds; the five that would add to
    // the array are skipped, which leaves 55 comparisons.
    for (const Value& before : held) {
        for (const bool add : {false, true}) {
            for (const Value& operand : written) {
                if (add && before.kind() == KIND_ARRAY) continue; // an error, either way
                ByIndex("ds_grid_set", {byIndex, Value(1), Value(2), before});
                ByIndex(add ? "ds_grid_add" : "ds_grid_set", {byIndex, Value(1), Value(2), operand});
                // The starting value is put back in both grids in every round, because the write
                // of the round before has replaced it.
                ByIndex("ds_grid_set", {m_grid, Value(1), Value(2), before});
                const GridRow row = rows.Row(Value(2));
                add ? row.Add(1, operand) : row.Set(1, operand);
                EXPECT_EQ(Show(ReadByIndex(Value(1), Value(2))),
                          Show(ByIndex("ds_grid_get", {byIndex, Value(1), Value(2)})))
                    << (add ? "add " : "set ") << Show(operand) << " to " << Show(before);
            }
        }
    }
    rows.Row(Value(2)).Set(1, array);
    EXPECT_EQ(ReadByIndex(Value(1), Value(2)).at(0).raw()->real, 7.0) << "an array keeps its copy rules";
    ByIndex("ds_grid_destroy", {byIndex});
}

/// A cell's whole record: kind word, flags and the payload's bits.
std::string Record(const RValue& cell) {
    uint64_t bits;
    // Comparing bits tells -0.0 from 0.0, which are equal as doubles, and lets two identical NaNs
    // match, which doubles never do.
    std::memcpy(&bits, &cell.v64, sizeof bits);
    return std::to_string(cell.kind) + "/" + std::to_string(cell.flags) + "/" + std::to_string(bits);
}

TEST_F(FacadeGridCells, ARowIsNumbersOnlyWhereItsCellsAreAllPlainNumbers) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    // The cells lie row after row, so cell (x, y) is at y * 4 + x. The pointer holds only while
    // the grid is neither resized nor destroyed. Writing through it passes by the counting of
    // references, which suits this test because it stores nothing but numbers and bools.
    RValue* cells = DS_GridTable().Get(static_cast<int32_t>(m_grid.real()))->Cell(0, 0);
    for (int32_t cell = 0; cell < 12; ++cell)
        cells[cell] = RValue_MakeReal(cell);
    // The value is an ordinary 6; only the flags set it apart, so a test of the kind word alone
    // would accept it.
    RValue flagged = RValue_MakeReal(6);
    flagged.flags = kFlagsAssignedProperty;
    RValue marked = RValue_MakeReal(6);
    marked.kind |= DS_MARK_LIST;
    // Row 1's third cell (cell 6) holding each kind: only a plain number makes the row numbers.
    const struct {
        RValue cell;
        bool numbers;
    } kinds[] = {{RValue_MakeReal(6), true},
                 {flagged, false},
                 {marked, false},
                 {RValue_MakeBool(true), false},
                 {RValue_MakeInt64(6), false},
                 {RValue_MakeInt32(6), false}};
    const GridRows rows(code, m_grid, 4);
    for (const auto& [cell, numbers] : kinds) {
        // Cell 6 is (2, 1). The checks on two columns of row 1, on row 2 and on row 0 don't cover
        // it, so they must hold whatever kind is placed here.
        cells[6] = cell;
        EXPECT_EQ(static_cast<bool>(rows.Numbers<4>(1)), numbers) << Record(cell);
        EXPECT_TRUE(rows.Numbers<2>(1)) << "only the first two cells tested: " << Record(cell);
        EXPECT_TRUE(rows.Numbers<4>(2.9)) << "a row cut toward zero";
        EXPECT_TRUE(rows.Numbers<4>(-0.9)) << "row 0, cut toward zero";
    }
    // -1 and 3 lie just beyond either end. C++ gives no defined result for casting a NaN or a
    // double as large as 1e300 to an integer, so these check that such rows are turned down rather
    // than wrapped round to a real one.
    for (const double outside : {-1.0, 3.0, 1e300, -1e300, std::nan("")})
        EXPECT_FALSE(rows.Numbers<4>(outside)) << outside;
    EXPECT_FALSE(GridRows(code, m_grid, 4).Numbers<5>(0)) << "more columns than the grid's";
    EXPECT_FALSE(GridRows(code, Value(-1), 4).Numbers<4>(0)) << "no such grid";
    // Four columns and no rows: -0.5 is cut to row 0, which would pass a test for negative rows
    // alone, yet there is no cell to read.
    const Value empty(DS_GridCreate(4, 0));
    EXPECT_FALSE(GridRows(code, empty, 4).Numbers<4>(-0.5)) << "a grid without rows";
    EXPECT_EQ(GridColumn(code, empty, 0).Get(Value(-0.5)).kind(), KIND_UNDEFINED) << "a grid without rows";
    ByIndex("ds_grid_destroy", {empty});
}

TEST_F(FacadeGridCells, ARowOfNumbersWritesAsARowOfValues) {
    // A row of numbers and a row of values over the same plain numbers: each write leaves the
    // same records, zeros' signs and NaNs included.
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    RValue* cells = DS_GridTable().Get(static_cast<int32_t>(m_grid.real()))->Cell(0, 0);
    // Picked for addition's edge cases: -0.0 plus -0.0 stays -0.0 while -0.0 plus 0.0 gives 0.0,
    // and 1e300 plus -1e300 gives 0.0. An add that skipped zero operands would leave a different
    // sign.
    const double operands[] = {1.5, -0.0, 0.0, std::nan(""), -1e300};
    const GridRows rows(code, m_grid, 4);
    for (const double before : {2.5, -0.0, 1e300}) {
        for (const double operand : operands) {
            for (const bool add : {false, true}) {
                // All twelve cells start each round as plain numbers, which Numbers needs before
                // it will hand out the row.
                for (int32_t cell = 0; cell < 12; ++cell)
                    cells[cell] = RValue_MakeReal(before);
                const NumberRow numbers = rows.Numbers<4>(0);
                // An assertion that ends the test, since the writes that follow need a row that
                // was really given.
                ASSERT_TRUE(numbers);
                add ? numbers.Add(1, operand) : numbers.Set(1, operand);
                const GridRow values = rows.Row(Value(2));
                add ? values.Add(1, Value(operand)) : values.Set(1, Value(operand));
                // Cell 1 is (1, 0), written as a number, and cell 9 is (1, 2), written as a value,
                // since 2 * 4 + 1 = 9.
                EXPECT_EQ(Record(cells[1]), Record(cells[9]))
                    << (add ? "add " : "set ") << operand << " to " << before;
            }
        }
    }
}

// Kept outside the test because a BuiltinFn is a plain function pointer and has nowhere to carry a
// counter of its own.
int g_regionCalls = 0;
// The engine's own function, which CountRegion runs after counting. It must be set before
// CountRegion is put in place.
BuiltinFn g_region = nullptr;
void CountRegion(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
    ++g_regionCalls;
    g_region(result, self, other, argc, args);
}

TEST_F(FacadeGridCells, AReplacedRegionBuiltinSeesEveryFill) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    // Fetched before the replacement goes in. Fetched afterwards, g_region could be CountRegion
    // itself, which would then call itself without end.
    Function_GetByIndex(Index("ds_grid_set_region"), nullptr, &g_region, nullptr);
    Function_Replace("ds_grid_set_region", CountRegion);
    const GridRow row(code, m_grid, Value(0), 4);
    // Three cells but one call of the built-in, hence the count of 1; the single Set after it must
    // not add to that count.
    row.Fill(0, 2, Value(6));
    row.Set(3, Value(1));
    Function_Replace("ds_grid_set_region", g_region);
    EXPECT_EQ(g_regionCalls, 1);
    EXPECT_EQ(ReadByIndex(Value(2), Value(0)).raw()->real, 6.0);
    EXPECT_EQ(ReadByIndex(Value(3), Value(0)).raw()->real, 1.0);
}

TEST_F(FacadeGridCells, IsUndefinedAnswersAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_kinds", nullptr, nullptr);
    Value array;
    array.set(0, Value());
    // An undefined value with the list mark in its kind word, so that comparing the whole word
    // with KIND_UNDEFINED would miss it.
    RValue marked = RValue_MakeEmpty(KIND_UNDEFINED);
    marked.kind |= DS_MARK_LIST;
    const Value tested[] = {Value(),
                            Value(0),
                            Value("undefined"),
                            Value::Int64(5),
                            Value::Bool(true),
                            Value::Of(KIND_UNSET),
                            array,
                            Value::Adopt(marked)};
    for (const Value& value : tested) {
        // The call takes pointers to records it may change, so it gets a copy and the tested value
        // stays as it was for the facade's turn.
        Value copy(value);
        RValue* args[] = {copy.raw()};
        Value byIndex;
        Function_CallByIndex(nullptr, nullptr, *byIndex.raw(), 1, Index("is_undefined"), args);
        const Value answer = code.Call(builtin::is_undefined, value);
        EXPECT_EQ(answer.kind(), byIndex.kind()) << value.raw()->kind;
        EXPECT_EQ(answer.raw()->real, byIndex.raw()->real) << value.raw()->kind;
    }
    // Fixed answers, because the loop above would also pass if both paths were wrong in the same
    // way.
    EXPECT_EQ(code.Call(builtin::is_undefined, Value()).raw()->real, 1.0);
    EXPECT_EQ(code.Call(builtin::is_undefined, 0).raw()->real, 0.0);
}

/// Counts the calls that reach each of the built-ins it replaces, then runs the engine's own.
class CountingReplacement {
  public:
    // One position i ties a name to its original and its counter. The original is saved before the
    // counter is installed, as Count forwards to it. Only one object may live at a time: a second
    // would save the first one's counters as originals, and each would then call itself.
    CountingReplacement() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            int32_t index = -1;
            EXPECT_TRUE(Function_Find(kNames[i], &index)) << kNames[i];
            Function_GetByIndex(index, nullptr, &s_originals[i], nullptr);
            Function_Replace(kNames[i], kCounters[i]);
        }
    }
    // Restores the engine's functions and clears the counts, so Calls must be asked while the
    // object is still alive.
    ~CountingReplacement() {
        for (size_t i = 0; i < kNames.size(); ++i)
            Function_Replace(kNames[i], s_originals[i]);
        s_calls = {};
    }
    // A copy's destructor would restore the built-ins and clear the counts while the first object
    // was still in use.
    CountingReplacement(const CountingReplacement&) = delete;
    CountingReplacement& operator=(const CountingReplacement&) = delete;
    // The argument is a position in kNames, not the built-in's index in the function table.
    static int Calls(size_t i) { return s_calls[i]; }

    static constexpr std::array<const char*, 4> kNames{"ds_grid_get", "ds_grid_set", "ds_grid_add",
                                                       "is_undefined"};

  private:
    // The position is a template argument so that each name gets a function of its own; the call
    // itself doesn't tell which built-in was meant.
    template <size_t I>
    static void Count(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
        ++s_calls[I];
        s_originals[I](result, self, other, argc, args);
    }
    // Must keep the order and length of kNames, since both are read with the same position.
    static constexpr std::array<BuiltinFn, 4> kCounters{&Count<0>, &Count<1>, &Count<2>, &Count<3>};
    static inline std::array<BuiltinFn, 4> s_originals{};
    static inline std::array<int, 4> s_calls{};
};

TEST_F(FacadeGridCells, AReplacedBuiltinSeesEveryCallOfTheDirectPaths) {
    const GameCode code("wzl_Script_scr_cells", nullptr, nullptr);
    const CountingReplacement counting;
    code.Call(builtin::ds_grid_set, m_grid, 1, 1, 4);
    const Value read = code.Call(builtin::ds_grid_get, m_grid, 1, 1);
    code.Call(builtin::is_undefined, read);
    const GridRow row(code, m_grid, Value(2), 4);
    row.Set(1, Value(5));
    row.Add(1, Value(2));
    EXPECT_EQ(row.Get(1).raw()->real, 7.0);
    EXPECT_EQ(read.raw()->real, 4.0);
    // In the order of kNames: two gets (one by call, one by row), two sets likewise, one add and
    // one is_undefined.
    const int expected[] = {2, 2, 1, 1};
    for (size_t i = 0; i < CountingReplacement::kNames.size(); ++i)
        EXPECT_EQ(CountingReplacement::Calls(i), expected[i]) << CountingReplacement::kNames[i];
}

TEST_F(FacadeGridCells, AReplacedBuiltinSeesEveryAccessOfTheRowsOfAPass) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    const CountingReplacement counting;
    const GridRows rows(code, m_grid, 4);
    for (const double y : {0.0, 2.0}) {
        // The untouched cells are plain numbers, so the row would qualify by its contents. It is
        // refused because reads and writes as numbers would never reach the replaced functions.
        EXPECT_FALSE(rows.Numbers<4>(y)) << "the replacements see no access as numbers either";
        const GridRow row = rows.Row(Value(y));
        row.Set(1, Value(5));
        row.Add(1, Value(2));
        EXPECT_EQ(row.Get(1).raw()->real, 7.0);
    }
    // Each of the two rows makes one get, one set and one add; is_undefined is never called.
    const int expected[] = {2, 2, 2, 0};
    for (size_t i = 0; i < CountingReplacement::kNames.size(); ++i)
        EXPECT_EQ(CountingReplacement::Calls(i), expected[i]) << CountingReplacement::kNames[i];
}

TEST_F(FacadeGridCells, AReplacedBuiltinSeesEveryReadOfAColumn) {
    const GameCode code("wzl_Script_scr_rows", nullptr, nullptr);
    // Stored before the counters are installed, so the preparation isn't part of what is counted.
    ByIndex("ds_grid_set", {m_grid, Value(1), Value(2), Value(3)});
    const CountingReplacement counting;
    const GridColumn column(code, m_grid, 1);
    EXPECT_EQ(column.Get(Value(2)).raw()->real, 3.0);
    EXPECT_EQ(column.Get(Value(0)).raw()->real, 0.0);
    EXPECT_EQ(CountingReplacement::Calls(0), 2);
}

TEST_F(FacadeGridCells, AnArgumentErrorNamesTheBuiltinAndCarriesTheStack) {
    GameCode code("wzl_Script_scr_reads_cells", nullptr, nullptr);
    // Sets the line that the stack in the error text must show.
    code.Line(4);
    // The text stands where x belongs. The grid is argument 1, so the message has to name argument
    // 2.
    EXPECT_THROW(code.Call(builtin::ds_grid_get, m_grid, "x", 0), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(),
              "ds_grid_get argument 2 incorrect type (string) expecting a Number (WZGI32)");
    EXPECT_THAT(LastError(), ::testing::HasSubstr("called from - wzl_Script_scr_reads_cells (line 4)"));
    // The exception leaves the call midway, and the record of the built-in being run must still
    // have been cleared.
    EXPECT_EQ(Code_CurrentBuiltin(), nullptr);
}

TEST_F(FacadeGridCells, TheProfilerCountsEachCallWhileItRuns) {
    const GameCode code("wzl_Script_scr_cells", nullptr, nullptr);
    Profiler_Init(nullptr, 0, "game.win");
    // Made before the profiler is enabled and so not counted: four plain or row sets run in this
    // test, but only three are expected.
    code.Call(builtin::ds_grid_set, m_grid, 1, 1, 3);
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    code.Call(builtin::ds_grid_set, m_grid, 1, 1, 4);
    const Value read = code.Call(builtin::ds_grid_get, m_grid, 1, 1);
    code.Call(builtin::ds_grid_get, m_grid, 1, 1);
    code.Call(builtin::is_undefined, read);
    const GridRow row(code, m_grid, Value(1), 4);
    row.Set(1, Value(5));
    row.Get(1);
    // Two cells filled by one call, so ds_grid_set_region counts 1 and ds_grid_set gains nothing.
    row.Fill(2, 3, Value(1));
    const GridRow passRow = GridRows(code, m_grid, 4).Row(Value(2));
    passRow.Set(0, Value(1));
    passRow.Add(0, Value(1));
    passRow.Get(0);
    Profiler_FrameEnd();
    EXPECT_EQ(read.raw()->real, 4.0);
    // The sets are one by call, one by row and one by a row of a pass. The four gets are two by
    // call and one from each row, and results that are thrown away count too.
    EXPECT_EQ(ProfiledCalls(Index("ds_grid_set")), 3u);
    EXPECT_EQ(ProfiledCalls(Index("ds_grid_get")), 4u);
    EXPECT_EQ(ProfiledCalls(Index("ds_grid_add")), 1u);
    EXPECT_EQ(ProfiledCalls(Index("is_undefined")), 1u);
    EXPECT_EQ(ProfiledCalls(Index("ds_grid_set_region")), 1u);
    Profiler_Free();
}

} // namespace
} // namespace vornak::game
