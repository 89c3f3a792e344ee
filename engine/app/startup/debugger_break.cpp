#include "engine/app/startup/debugger_break.h"

#include <csignal>
#include <fstream>
#include <string>

namespace vornak {
namespace {

/// The kernel names the tracing process in the "TracerPid:" line; 0 when none traces us.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
    }
    return false;
}

} // namespace

void Debugger_BreakIfAttached() {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

} // namespace vornak
