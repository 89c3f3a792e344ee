#pragma once

namespace vornak {

/// Registers the path table and path editing built-ins (path_add ... path_shift); path_start and
/// path_end are the motion built-ins'.
void Builtins_RegisterPaths();

} // namespace vornak
