#pragma once

/// Process-wide switches of the code runtime, set by the shell during start-up (main thread).
namespace vornak {

/// On for this game: code records bind to compiled functions, never to bytecode.
bool Code_CompiledMode();
void Code_SetCompiledMode(bool on);

namespace detail {
/// The execution switch's storage; read inline because every event dispatch reads it.
extern bool g_codeExecutionEnabled;
} // namespace detail

/// On unless the command line's "-oldexec" cleared it; while off, Code_Execute runs nothing.
inline bool Code_ExecutionEnabled() {
    return detail::g_codeExecutionEnabled;
}
void Code_SetExecutionEnabled(bool on);

} // namespace vornak
