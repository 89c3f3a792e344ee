#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The ds_grid_* built-ins and the grid entries compiled code calls. Game thread only.
namespace vornak {

/// Registers every ds_grid_* built-in; ds_grid_get and ds_grid_set follow the check mode.
void Ds_RegisterGridBuiltins();

/// A new w x h grid of zeros by the create rule (a negative size counts as 0); its index.
std::int32_t DS_GridCreate(std::int32_t width, std::int32_t height);
/// `result` (a free slot) becomes a copy of cell (x, y), or stays undefined. With the check
/// mode on a bad handle is the bad-handle error and a cell outside the grid (negative included)
/// prints the reading line on the debug console; with it off both are passed over silently.
void DS_GridGet(RValue* result, std::int32_t index, std::int32_t x, std::int32_t y);
/// Stores a copy of `value` in cell (x, y), releasing the old value; failures as DS_GridGet,
/// reported with the writing line.
void DS_GridSet(std::int32_t index, std::int32_t x, std::int32_t y, const RValue* value);

/// The data-structure half of the shell's switch of fast functions: sets the grid check mode
/// and points "ds_grid_get" and "ds_grid_set" at the reporting (`checking`) or quiet variants.
void RegisterDataStructureFastFunctions(bool checking);

} // namespace vornak
