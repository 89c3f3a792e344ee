#pragma once

/// Switching the object runtime on for game data that enables it (collector and runtime on).
namespace vornak {

/// Installs the runtime's operations behind the value model (callable objects, toString), the
/// script-object links (calls) and the scope chain (accessor properties), and makes its globals
/// and the current exception collector roots, which the collector's finish forgets. Nothing is
/// changed for game data without the runtime, whose objects convert only through the argument
/// readers. Then builds the standard objects.
void JS_InstallRuntime();

} // namespace vornak
