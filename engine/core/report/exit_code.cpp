/*
 * Holds the exit code: 0 until set, last write wins.
 */
#include "engine/core/report/exit_code.h"

namespace vornak {
namespace {
int g_exitCode = 0;
}

int Runner_ExitCode() {
    return g_exitCode;
}

void Runner_SetExitCode(int code) {
    g_exitCode = code;
}

} // namespace vornak
