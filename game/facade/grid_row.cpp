#include "game/facade/grid_row.h"

#include "engine/core/builtins/function_table.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"

namespace vornak::game {
namespace {

/// The grid of handle `grid` when its cells may be reached in place, at least `columns` wide; null
/// when the built-in calls must run instead.
const CDS_Grid* ReachableGrid(const Value& grid, int32_t columns) {
    if (Profiler_ActiveThisFrame() || Function_IsReplaced(builtin::ds_grid_get.id) ||
        Function_IsReplaced(builtin::ds_grid_set.id) || Function_IsReplaced(builtin::ds_grid_add.id) ||
        grid.kind() != KIND_NUMBER)
        return nullptr;
    const CDS_Grid* cells = DS_GridTable().Get(static_cast<int32_t>(TruncateToInt64(grid.raw()->real)));
    return cells != nullptr && cells->Width() >= columns ? cells : nullptr;
}

/// The first cell of row `row` of `cells` (the row's cells follow one another), or null when the
/// built-in calls must run instead.
RValue* RowCells(const CDS_Grid* cells, const Value& row) {
    const int32_t y = cells != nullptr ? GridRow_Inside(cells->Height(), row) : -1;
    return y >= 0 ? cells->Cell(0, y) : nullptr;
}

} // namespace

GridRow::GridRow(const GameCode& code, const Value& grid, const Value& row, int32_t columns)
    : m_code(code), m_grid(grid), m_row(row), m_cells(RowCells(ReachableGrid(grid, columns), row)) {}

Value GridRow::CallGet(int32_t column) const {
    return m_code.Call(builtin::ds_grid_get, m_grid, column, m_row);
}

void GridRow::SetOther(int32_t column, const Value& value) const {
    // An array goes through the built-in: its copy rules go by its reference count, which the
    // general call's own copy of it holds.
    if (m_cells == nullptr || value.kind() == KIND_ARRAY) {
        m_code.Call(builtin::ds_grid_set, m_grid, column, m_row, value);
        return;
    }
    DsSlot_Store(&m_cells[column], value.raw());
}

void GridRow::Fill(int32_t first, int32_t last, const Value& value) const {
    if (m_cells == nullptr || value.kind() == KIND_ARRAY ||
        Function_IsReplaced(builtin::ds_grid_set_region.id)) {
        m_code.Call(builtin::ds_grid_set_region, m_grid, first, m_row, last, m_row, value);
        return;
    }
    for (int32_t column = first; column <= last; ++column)
        DsSlot_Store(&m_cells[column], value.raw());
}

void GridRow::AddOther(int32_t column, const Value& amount) const {
    if (m_cells == nullptr) {
        m_code.Call(builtin::ds_grid_add, m_grid, column, m_row, amount);
        return;
    }
    CDS_Grid_ApplyOp(DS_GRID_OP_ADD, &m_cells[column], amount.raw());
}

GridRows::GridRows(const GameCode& code, const Value& grid, int32_t columns) : m_code(code), m_grid(grid) {
    const CDS_Grid* cells = ReachableGrid(grid, columns);
    // A grid without rows has no cell to point at; every row of it is outside anyway.
    m_first = cells != nullptr && cells->Height() > 0 ? cells->Cell(0, 0) : nullptr;
    m_width = cells != nullptr ? cells->Width() : 0;
    m_height = cells != nullptr ? cells->Height() : 0;
}

GridColumn::GridColumn(const GameCode& code, const Value& grid, int32_t column)
    : m_code(code), m_grid(grid), m_column(column),
      m_cells(column >= 0 ? ReachableGrid(grid, column + 1) : nullptr) {}

Value GridColumn::Get(const Value& row) const {
    if (m_cells != nullptr) {
        const int32_t y = GridRow_Inside(m_cells->Height(), row);
        if (y >= 0) return Value::CopyOf(*m_cells->Cell(m_column, y));
    }
    return m_code.Call(builtin::ds_grid_get, m_grid, m_column, row);
}

} // namespace vornak::game
