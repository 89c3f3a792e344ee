#include "game/facade/grid_row.h"

#include "engine/core/function_table.h"
#include "engine/core/profile_switch.h"
#include "engine/core/value_convert.h"
#include "engine/ds/ds_tables.h"

namespace vornak::game {
namespace {

/// The first cell of row `row` of grid `grid` (the row's cells follow one another), or null when
/// the built-in calls must run instead.
RValue* RowCells(const Value& grid, const Value& row, int32_t columns) {
    if (Profiler_ActiveThisFrame() || Function_IsReplaced(builtin::ds_grid_get.id) ||
        Function_IsReplaced(builtin::ds_grid_set.id) || Function_IsReplaced(builtin::ds_grid_add.id) ||
        grid.kind() != KIND_NUMBER || row.kind() != KIND_NUMBER)
        return nullptr;
    const CDS_Grid* cells = DS_GridTable().Get(static_cast<int32_t>(TruncateToInt64(grid.raw()->real)));
    const int64_t y = TruncateToInt64(row.raw()->real);
    if (cells == nullptr || cells->Width() < columns || y < 0 || y >= cells->Height()) return nullptr;
    return cells->Cell(0, static_cast<int32_t>(y));
}

} // namespace

GridRow::GridRow(const GameCode& code, const Value& grid, const Value& row, int32_t columns)
    : m_code(code), m_grid(grid), m_row(row), m_cells(RowCells(grid, row, columns)) {}

Value GridRow::CallGet(int32_t column) const {
    return m_code.Call(builtin::ds_grid_get, m_grid, column, m_row);
}

void GridRow::Set(int32_t column, const Value& value) const {
    // An array goes through the built-in: its copy rules go by its reference count, which the
    // general call's own copy of it holds.
    if (m_cells == nullptr || value.kind() == KIND_ARRAY) {
        m_code.Call(builtin::ds_grid_set, m_grid, column, m_row, value);
        return;
    }
    CDS_Grid_ApplyOp(DS_GRID_OP_SET, &m_cells[column], value.raw());
}

void GridRow::Fill(int32_t first, int32_t last, const Value& value) const {
    if (m_cells == nullptr || value.kind() == KIND_ARRAY ||
        Function_IsReplaced(builtin::ds_grid_set_region.id)) {
        m_code.Call(builtin::ds_grid_set_region, m_grid, first, m_row, last, m_row, value);
        return;
    }
    for (int32_t column = first; column <= last; ++column)
        CDS_Grid_ApplyOp(DS_GRID_OP_SET, &m_cells[column], value.raw());
}

void GridRow::Add(int32_t column, const Value& amount) const {
    if (m_cells == nullptr) {
        m_code.Call(builtin::ds_grid_add, m_grid, column, m_row, amount);
        return;
    }
    CDS_Grid_ApplyOp(DS_GRID_OP_ADD, &m_cells[column], amount.raw());
}

} // namespace vornak::game
