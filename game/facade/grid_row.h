#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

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
    void Set(int32_t column, const Value& value) const;
    void Add(int32_t column, const Value& amount) const;
    /// Cells `first` to `last` (first <= last, both among the accessed columns) become `value`,
    /// as `ds_grid_set_region` over them sets them: that call when the cells cannot be reached or
    /// it was replaced.
    void Fill(int32_t first, int32_t last, const Value& value) const;

  private:
    Value CallGet(int32_t column) const;

    const GameCode& m_code;
    Value m_grid;
    Value m_row;
    RValue* m_cells;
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
