#pragma once

#include <cstdint>

#include "engine/core/value.h"

/// The cells of one row of the effect pool's grid, where the grid keeps them. The pool's pass
/// touches a dozen cells of every live row each step, and a built-in call for each (the grid's
/// handle looked up and the cell checked every time) cost more than the effect's own arithmetic.
/// Main thread only.
namespace vornak::game {

/// The first cell of row `row` of grid `grid` (its cells follow one another, column by column),
/// or null when the general calls must run: no such grid, a row outside it, a grid narrower than
/// `columns`, or the profiler on (it counts every built-in call).
RValue* EffectCells_Row(const Value& grid, const Value& row, int32_t columns);

/// Stores `value` in `cell` as ds_grid_set does; false, with nothing done, for an array (its copy
/// rules go by its reference count, which the general call's own copy of it holds).
bool EffectCells_Set(RValue* cell, const Value& value);

/// Adds `amount` to `cell` as ds_grid_add does.
void EffectCells_Add(RValue* cell, const Value& amount);

} // namespace vornak::game
