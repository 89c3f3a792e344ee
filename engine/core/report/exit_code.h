#pragma once

/// The code the runner returns from the process when it ends normally; the error report sets
/// it to 1. Main thread only.
namespace vornak {

int Runner_ExitCode();
void Runner_SetExitCode(int code);

} // namespace vornak
