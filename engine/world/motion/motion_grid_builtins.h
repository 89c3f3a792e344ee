#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

/// Fills one rectangle with `colour` at all four corners. The graphics subsystem installs it;
/// without one, mp_grid_draw draws nothing.
using GridCellPainter = void (*)(float x1, float y1, float x2, float y2, std::uint32_t colour);
/// Answers the previous painter; null removes it.
GridCellPainter MpGrid_SetCellPainter(GridCellPainter painter);

VORNAK_BUILTIN(mp_grid_create);
VORNAK_BUILTIN(mp_grid_destroy);
VORNAK_BUILTIN(mp_grid_clear_all);
VORNAK_BUILTIN(mp_grid_clear_cell);
VORNAK_BUILTIN(mp_grid_clear_rectangle);
VORNAK_BUILTIN(mp_grid_add_cell);
VORNAK_BUILTIN(mp_grid_get_cell);
VORNAK_BUILTIN(mp_grid_add_rectangle);
VORNAK_BUILTIN(mp_grid_add_instances);
VORNAK_BUILTIN(mp_grid_path);
VORNAK_BUILTIN(mp_grid_draw);
VORNAK_BUILTIN(mp_grid_to_ds_grid);

/// The engine's own grid queries that game code calls in place of many single-cell reads:
/// mp_grid_rectangle_blocked(grid, column1, row1, column2, row2) answers 1 when a cell of the
/// rectangle (corners inclusive) is blocked or outside the grid, as mp_grid_get_cell would
/// answer -1 for it; 0 otherwise. Registered after every other family, so the other
/// built-ins keep their places.
void MpGrid_RegisterQueries();
VORNAK_BUILTIN(mp_grid_rectangle_blocked);

} // namespace vornak
