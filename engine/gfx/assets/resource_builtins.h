#pragma once

namespace vornak {

/// Registers the resource look-up and resource-property built-ins (assets, objects, rooms, scripts,
/// sprites, texture groups).
void Builtins_RegisterResources();

} // namespace vornak
