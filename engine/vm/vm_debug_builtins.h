#pragma once

/// The interpreter's built-ins of the debug family.
namespace vornak {

/// Registers debug_get_callstack (its place in the table follows debug_event).
void VM_RegisterDebugBuiltins();

} // namespace vornak
