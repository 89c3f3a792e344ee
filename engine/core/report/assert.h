#pragma once

/// VORNAK_ASSERT(condition) checks an internal invariant in every build: something the engine's
/// own code guarantees, never something read from outside (bad outside data gets an error
/// report). A false condition is reported (file, line, condition as written) through the assert
/// handler, then the process ends through Process_Exit. Any thread.
namespace vornak {

/// A broken invariant: where it is checked and the condition as written.
struct AssertFailure {
    const char* file;
    int line;
    const char* condition;
};

using AssertHandler = void (*)(const AssertFailure& failure);

/// Code the process ends with after a failed assertion, as after the engine's other internal
/// failures.
constexpr int kAssertExitCode = -1;

/// Reports the failure through the installed handler, then ends the process with
/// kAssertExitCode; a handler may throw instead of returning, as tests do.
[[noreturn]] void Assert_Fail(const char* file, int line, const char* condition);

/// Installs `handler` (nullptr restores the default, one line on stderr) and returns the
/// previous one.
AssertHandler Assert_SetHandler(AssertHandler handler);

} // namespace vornak

#define VORNAK_ASSERT(condition)                                                                             \
    do {                                                                                                     \
        if (!(condition)) [[unlikely]]                                                                       \
            ::vornak::Assert_Fail(__FILE__, __LINE__, #condition);                                           \
    } while (false)
