#pragma once

/// Fills the built-in variable table at start-up: the instance block, then the global block.
namespace vornak {

/// Clears the table and the name index, then registers both blocks. Once, at start-up.
void BuiltinVariables_Init();
void BuiltinVariables_RegisterInstance();
/// Marks the start of the global block, registers it and ends with the platform's variables.
void BuiltinVariables_RegisterGlobal();

} // namespace vornak
