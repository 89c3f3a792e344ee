#pragma once

/// The platform's named constants (operating systems, devices, browsers, achievement events,
/// asset and data-structure kinds, virtual-keyboard options). Start-up, main thread.
namespace vornak {

class ConstantTable;

/// Adds the platform's groups after the table's own constants: a name the table already has
/// keeps its value, the others are added. "os_psp" exists only for games of the format before
/// version 2, the "kbv_" groups only for version-2 games.
void Os_RegisterConstants(ConstantTable& table, bool version2);

} // namespace vornak
