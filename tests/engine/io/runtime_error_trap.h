#pragma once

#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/core/exit_trap.h"

#include <string>

namespace vornak::test {

/// The message of the runtime (or fatal) error that `action` ends the run with, the process
/// exit being trapped; empty when `action` returns without one. Runs outside soft-error mode.
template <typename Action> std::string RuntimeErrorOf(Action&& action) {
    const ExitTrap trap;
    const SoftErrorScope loud(false);
    Error_ResetState();
    std::string message;
    try {
        action();
    } catch (const ProcessExited&) {
        message = ReportMessage(SharedString_Text(Error_Last()));
    }
    // The report leaves the error state aborting; later reports must start afresh.
    Error_ResetState();
    return message;
}

} // namespace vornak::test
