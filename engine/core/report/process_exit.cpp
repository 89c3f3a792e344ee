/*
 * Ends the process through a replaceable handler held in an atomic.
 */
#include "engine/core/report/process_exit.h"

#include <atomic>
#include <cstdlib>

namespace vornak {
namespace {
std::atomic<ExitHandler> g_exitHandler{nullptr};
}

void Process_Exit(int code) {
    if (ExitHandler handler = g_exitHandler.load(std::memory_order_acquire)) {
        handler(code);
        // Reached only if the handler returns; unlike std::exit, it runs no atexit functions or
        // static destructors.
        std::_Exit(code);
    }
    std::exit(code);
}

ExitHandler Process_SetExitHandler(ExitHandler handler) {
    return g_exitHandler.exchange(handler, std::memory_order_acq_rel);
}

} // namespace vornak
