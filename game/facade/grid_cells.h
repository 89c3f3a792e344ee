#pragma once

#include "engine/core/code/compiled_function.h"
#include "engine/core/values/rvalue.h"

/// ds_grid_get and ds_grid_set beneath the facade's call: the engine's grid entries, which the
/// game's compiled code calls directly rather than by index, with the cell read or written in
/// place. Effects keep whole pools of rows in grids and touch a dozen cells per row a step, so
/// these two leave out the general call's set-up. Main thread only.
namespace vornak::game {

/// Reads cell (args[1], args[2]) of grid args[0] into `result` (undefined on entry) as
/// ds_grid_get would, with `reference`'s built-in the running one, so a bad handle or cell is
/// reported as its failure. False, with nothing done, when the general call must run instead:
/// an argument that is no number (the built-in converts it, with its errors), profiling on (the
/// profiler counts every built-in call), the built-in replaced (Function_IsReplaced: whoever
/// replaced it sees every call) or a reference the load left unresolved.
bool GridCells_Get(const NameIdRecord& reference, RValue* const* args, RValue* result);

/// Stores args[3] into cell (args[1], args[2]) of grid args[0] as ds_grid_set would; false as
/// GridCells_Get, and also for an array (its copy rules go by its reference count, which the
/// general call's own copy of the argument holds).
bool GridCells_Set(const NameIdRecord& reference, RValue* const* args);

} // namespace vornak::game
