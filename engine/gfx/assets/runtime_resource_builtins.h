#pragma once

namespace vornak {

/// The built-ins that make and change objects, rooms and timelines while the game runs, with
/// sprite_flush and script_execute; part of the "Resource.." family, after its other built-ins.
void Builtins_RegisterRuntimeResources();

} // namespace vornak
