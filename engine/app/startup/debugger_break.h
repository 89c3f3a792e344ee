#pragma once

/// The error path's break on error. Main thread only.
namespace vornak {

/// Raises a breakpoint trap when a debugger traces the process; without one it does nothing,
/// since the trap would otherwise end the game at its first error report.
void Debugger_BreakIfAttached();

} // namespace vornak
