/*
 * Checks grid, row and width once in the lookup, so that later sets and adds go straight to a cell
 * pointer.
 */
#include "game/effects/effect_cells.h"

#include "engine/core/profile_switch.h"
#include "engine/core/value_convert.h"
#include "engine/ds/ds_tables.h"

namespace vornak::game {

RValue* EffectCells_Row(const Value& grid, const Value& row, int32_t columns) {
    if (Profiler_ActiveThisFrame() || grid.kind() != KIND_NUMBER || row.kind() != KIND_NUMBER) return nullptr;
    const CDS_Grid* cells = DS_GridTable().Get(static_cast<int32_t>(TruncateToInt64(grid.raw()->real)));
    const int64_t y = TruncateToInt64(row.raw()->real);
    // The row is compared in 64 bits before it is narrowed below: row 4294967296 is refused here,
    // where narrowing first would turn it into row 0.
    if (cells == nullptr || cells->Width() < columns || y < 0 || y >= cells->Height()) return nullptr;
    return cells->Cell(0, static_cast<int32_t>(y));
}

bool EffectCells_Set(RValue* cell, const Value& value) {
    if (value.kind() == KIND_ARRAY) return false;
    CDS_Grid_ApplyOp(DS_GRID_OP_SET, cell, value.raw());
    return true;
}

void EffectCells_Add(RValue* cell, const Value& amount) {
    CDS_Grid_ApplyOp(DS_GRID_OP_ADD, cell, amount.raw());
}

} // namespace vornak::game
