#pragma once

#include <string>
#include <vector>

#include "engine/app/program.h"
#include "engine/app/shell.h"

namespace vornak {

/// Thrown by the exit handler the in-process runs install, so a pass that ends the process
/// returns to the test.
struct ProcessEnded {
    int code;
};

inline void ThrowOnExit(int code) {
    throw ProcessEnded{code};
}

/// One pass of the program with `arguments`; the exit code when the pass ended the process,
/// else -1. The test has installed ThrowOnExit.
inline int RunProgramPass(std::vector<std::string> arguments) {
    Shell_State().commandLine = std::move(arguments);
    try {
        Program_RunPass();
    } catch (const ProcessEnded& ended) {
        return ended.code;
    }
    return -1;
}

} // namespace vornak
