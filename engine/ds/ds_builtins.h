#pragma once

/// The registration of every data-structure built-in.
namespace vornak {

/// Registers the ds_* built-ins of every kind by name (start-up, main thread); ds_grid_get and
/// ds_grid_set follow the grid check mode in force.
void Builtins_RegisterDataStructures();

} // namespace vornak
