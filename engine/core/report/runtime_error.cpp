/*
 * Turns a runtime error into a flag in soft-error mode, and otherwise into a fatal report followed
 * by the end of the process. Value and memory errors take the same path once
 * Code_InstallErrorRoutes has run.
 */
#include "engine/core/report/runtime_error.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/values/value_error.h"

namespace vornak {
namespace {

constexpr int kErrorMessageSize = 1024;

bool g_softErrorMode = false;

void ReportValueError(const char* message) {
    // The finished message is passed as an argument, so a percent sign in it is not read as a
    // conversion.
    Code_RuntimeError("%s", message);
}

void ReportMemoryFailure(const char* message, int32_t) {
    Code_RuntimeError("%s", message);
}

} // namespace

bool detail::g_codeErrorFlag = false;

void Code_RuntimeError(const char* format, ...) {
    if (g_softErrorMode) {
        detail::g_codeErrorFlag = true;
        return;
    }
    char message[kErrorMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Error_ShowFatal(message, true);
    Process_Exit(1);
}

bool Code_SoftErrorMode() {
    return g_softErrorMode;
}

void Code_SetSoftErrorMode(bool on) {
    g_softErrorMode = on;
}

void Code_InstallErrorRoutes() {
    Value_SetErrorHandler(&ReportValueError);
    MemoryManager_SetFailureCallback(&ReportMemoryFailure);
}

} // namespace vornak
