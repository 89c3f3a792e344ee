#pragma once

#include <cstdint>
#include <string>

#include "engine/core/strings/shared_string.h"

/// The engine's one path for reporting runtime errors of scripts and built-ins. Main thread
/// only; not reentrant.
namespace vornak {

/// Builds the framed report for `text` (null reads as empty), sets the process exit code to 1
/// and passes the report to Error_Show with the same `fatal` flag. Returns; a caller that
/// cannot go on ends the process itself.
void Error_ShowFatal(const char* text, bool fatal);

/// Shows (dialog), records (`error_last`, `error_occurred`) and prints a finished report; when
/// `abort`, ends the game. Does nothing once an aborting error has been handled.
void Error_Show(const char* text, bool abort);

/// Where the running bytecode stands, for the report.
struct ErrorBytecodeContext {
    bool hasLineTable = false;
    const char* codeName = "";
    /// The script a "#line" directive of the source names; empty when none does.
    std::string directiveName;
    int32_t line = -1;
    std::string sourceLine;
};
/// Answers false when no bytecode runs. Installed by the interpreter (null: none).
using ErrorBytecodeContextFn = bool (*)(ErrorBytecodeContext* context);
void Error_SetBytecodeContext(ErrorBytecodeContextFn context);

/// The built-in variables' view of the error state.
bool Error_Occurred();
void Error_SetOccurred(bool occurred);
/// The last report (engine-held; null before any error). Error_SetLast takes a new reference.
SharedString* Error_Last();
void Error_SetLast(SharedString* record);
/// True once an error has aborted the game.
bool Error_Aborting();
/// Clears the error state for a restart with another game file.
void Error_ResetState();

} // namespace vornak
