/*
 * Reports a broken invariant through a replaceable handler, then ends the process.
 */
#include "engine/core/report/assert.h"

#include "engine/core/report/process_exit.h"

#include <atomic>
#include <cstdio>

namespace vornak {
namespace {

void ReportOnStderr(const AssertFailure& failure) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", failure.file, failure.line, failure.condition);
}

std::atomic<AssertHandler> g_assertHandler{nullptr};

} // namespace

void Assert_Fail(const char* file, int line, const char* condition) {
    // The acquire pairs with the exchange in Assert_SetHandler, so a failing thread sees whatever
    // was written before the handler was installed.
    AssertHandler handler = g_assertHandler.load(std::memory_order_acquire);
    (handler != nullptr ? handler : ReportOnStderr)(AssertFailure{file, line, condition});
    // Reached when the handler returns; one that throws skips it.
    Process_Exit(kAssertExitCode);
}

AssertHandler Assert_SetHandler(AssertHandler handler) {
    return g_assertHandler.exchange(handler, std::memory_order_acq_rel);
}

} // namespace vornak
