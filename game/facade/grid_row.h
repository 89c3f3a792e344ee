#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/values/value_convert.h"
#include "game/facade/game_code.h"
#include "game/facade/plain_number.h"

namespace vornak {
class CDS_Grid;
} // namespace vornak

/// One row of a grid, read and written where the grid keeps its cells, for game code that keeps
/// pools of rows in grids: the effect pool's pass touches a dozen cells of every live row each
/// step, and a built-in call for each (the grid's handle looked up and the cell checked every
/// time) cost more than the effect's own arithmetic. Where the cells cannot be reached (no such
/// grid, a row outside it, a grid narrower than asked, the profiler on: it counts every built-in
/// call; one of the three built-ins replaced: whoever replaced it sees every call), each access is
/// the built-in call `ds_grid_get`, `ds_grid_set`, `ds_grid_add` or `ds_grid_set_region`, with its
/// errors. Main thread only; the row must not be resized while held.
namespace vornak::game {

/// Row `row` as a row number below `height`, or -1: a number cut toward zero, as the grid
/// built-ins read it.
inline int32_t GridRow_Inside(int32_t height, PlainNumber row) {
    const int64_t y = row.int64();
    return y >= 0 && y < height ? static_cast<int32_t>(y) : -1;
}
/// As above; any kind but a number is left to the built-in, which converts it.
inline int32_t GridRow_Inside(int32_t height, const Value& row) {
    return row.kind() == KIND_NUMBER ? GridRow_Inside(height, PlainNumber(row.raw()->real)) : -1;
}

class GridRow {
  public:
    /// Row `row` of grid `grid`, whose first `columns` cells are accessed.
    GridRow(const GameCode& code, const Value& grid, const Value& row, int32_t columns);

    /// Inline where the cells are reached: the pass reads about ten cells of every live row.
    [[gnu::always_inline]] Value Get(int32_t column) const {
        if (m_cells != nullptr) [[likely]]
            return Value::CopyOf(m_cells[column]);
        return CallGet(column);
    }
    /// Inline for a number stored over a cell with nothing to release where the cells are
    /// reached, the pass's every write: the record copied, as the built-in stores it.
    [[gnu::always_inline]] void Set(int32_t column, const Value& value) const {
        if (m_cells != nullptr && value.raw()->kind == KIND_NUMBER && !RValue_NeedsFree(&m_cells[column]))
            [[likely]] {
            m_cells[column] = *value.raw();
            return;
        }
        SetOther(column, value);
    }
    /// Inline for a number added to a number cell where the cells are reached, as the
    /// built-in adds them: the sum, a plain number.
    [[gnu::always_inline]] void Add(int32_t column, const Value& amount) const {
        if (m_cells != nullptr && m_cells[column].kind == KIND_NUMBER && amount.raw()->kind == KIND_NUMBER)
            [[likely]] {
            m_cells[column] = RValue_MakeReal(m_cells[column].real + amount.raw()->real);
            return;
        }
        AddOther(column, amount);
    }
    /// Cells `first` to `last` (first <= last, both among the accessed columns) become `value`,
    /// as `ds_grid_set_region` over them sets them: that call when the cells cannot be reached or
    /// it was replaced.
    void Fill(int32_t first, int32_t last, const Value& value) const;

  private:
    friend class GridRows;
    GridRow(const GameCode& code, const Value& grid, const Value& row, RValue* cells)
        : m_code(code), m_grid(Value::CopyOf(*grid.raw())), m_row(Value::CopyOf(*row.raw())), m_cells(cells) {
    }

    Value CallGet(int32_t column) const;
    void SetOther(int32_t column, const Value& value) const;
    void AddOther(int32_t column, const Value& amount) const;

    const GameCode& m_code;
    Value m_grid;
    Value m_row;
    RValue* m_cells;
};

/// A row of a pass whose cells all hold plain numbers (GridRows::Numbers), read and written as
/// numbers: each access is GridRow's on such cells, without its tests. It holds while nothing
/// but the row itself writes the row's cells, so for steps that call nothing.
class NumberRow {
  public:
    NumberRow() = default;

    explicit operator bool() const { return m_cells != nullptr; }
    PlainNumber Get(int32_t column) const { return m_cells[column].real; }
    void Set(int32_t column, PlainNumber value) const { m_cells[column] = RValue_MakeReal(value.real()); }
    /// A number added to a number cell: the sum, a plain number.
    void Add(int32_t column, PlainNumber amount) const { Set(column, Get(column) + amount); }

  private:
    friend class GridRows;
    explicit NumberRow(RValue* cells) : m_cells(cells) {}

    RValue* m_cells = nullptr;
};

/// The rows of one grid, for a pass over a pool's rows: each row as GridRow reaches it, with the
/// checks that concern the grid as a whole (the profiler, the built-ins replaced, the handle and
/// the width) made once for the pass instead of once a row; only the row itself is checked per
/// row. Sound on the terms GridRow holds its cells on, kept for the pass: profiling starts only
/// with a frame, built-ins are replaced only by whoever sets the engine up, and nothing the pass
/// runs may destroy or resize the grid.
class GridRows {
  public:
    GridRows(const GameCode& code, const Value& grid, int32_t columns);

    /// Inline: the pass takes one row a step of every live effect.
    [[gnu::always_inline]] GridRow Row(const Value& row) const {
        const int32_t y = m_first != nullptr ? GridRow_Inside(m_height, row) : -1;
        return GridRow(m_code, m_grid, row, y >= 0 ? m_first + y * m_width : nullptr);
    }
    /// Row `row` as numbers when the pass reaches its cells and the row's first `Columns` cells
    /// all hold plain numbers; an empty one otherwise. Inline, the cells tested together: a pass
    /// tests every live row.
    template <int32_t Columns> [[gnu::always_inline]] NumberRow Numbers(PlainNumber row) const {
        const int32_t y = m_first != nullptr && Columns <= m_width ? GridRow_Inside(m_height, row) : -1;
        if (y < 0) return NumberRow();
        RValue* cells = m_first + y * m_width;
        return PlainNumbers(cells, std::make_integer_sequence<int32_t, Columns>{}) ? NumberRow(cells)
                                                                                   : NumberRow();
    }

  private:
    /// Whether the cells hold plain numbers: the flags and kind words of all of them are 0.
    template <int32_t... Column>
    [[gnu::always_inline]] static bool PlainNumbers(const RValue* cells,
                                                    std::integer_sequence<int32_t, Column...>) {
        return (HighWord(cells[Column]) | ...) == 0;
    }
    static uint64_t HighWord(const RValue& cell) {
        static_assert(offsetof(RValue, kind) == offsetof(RValue, flags) + sizeof(uint32_t));
        uint64_t word;
        std::memcpy(&word, &cell.flags, sizeof word);
        return word;
    }

    const GameCode& m_code;
    Value m_grid;
    /// The grid's first cell, null when the built-in calls must run; its rows of m_width cells.
    RValue* m_first;
    int32_t m_width;
    int32_t m_height;
};

/// One column of a grid, read where the grid keeps its cells, for searches down a pool's rows
/// (the effect pool looks for its first free row on every creation). A row outside the grid or
/// given as no number, and every read where the cells cannot be reached (as for GridRow, and a
/// column outside the grid), is the built-in call `ds_grid_get`, with its errors. Main thread
/// only; the grid must not be resized while held.
class GridColumn {
  public:
    GridColumn(const GameCode& code, const Value& grid, int32_t column);

    Value Get(const Value& row) const;

  private:
    const GameCode& m_code;
    Value m_grid;
    int32_t m_column;
    const CDS_Grid* m_cells;
};

} // namespace vornak::game
