#pragma once

/// The running program's answers to the built-in variables that read the shell's state: the
/// frame clocks, the game data's names and id, the folders and the asynchronous maps.
namespace vornak {

/// Installs them for the built-in variables (Runner_Init).
void ShellVariables_Install();

} // namespace vornak
