#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "tests/engine/core/exit_trap.h"

namespace vornak::test {

/// The message inside a framed report: the text between the header's two empty lines and the
/// closing rule of '#'; empty when `report` is not one.
inline std::string ReportMessage(const std::string& report) {
    const size_t start = report.find("\n\n\n");
    const size_t end = report.rfind("\n" + std::string(92, '#'));
    if (start == std::string::npos || end == std::string::npos || end < start + 3) {
        return "";
    }
    return report.substr(start + 3, end - start - 3);
}

/// Empties the built-in and script tables, clears the error state and leaves soft-error mode.
inline void ResetCallRuntime() {
    Function_FreeTable();
    Script_Resize(0);
    Error_ResetState();
    Code_SetSoftErrorMode(false);
    Code_ClearErrorFlag();
    ArgScratch_Reset();
}

/// Empty built-in and script tables, a clean error state, normal (not soft) errors, and a
/// process exit that throws ProcessExited.
class CallPathTest : public ::testing::Test {
  protected:
    CallPathTest() { ResetRuntime(); }
    ~CallPathTest() override { ResetRuntime(); }

    static void ResetRuntime() { ResetCallRuntime(); }

    /// The text of the last report, empty before any.
    static std::string LastError() { return SharedString_Text(Error_Last()); }

    /// The message inside the last framed report; empty before any report.
    static std::string LastErrorMessage() { return ReportMessage(LastError()); }

    /// The message `call` reports in normal mode, where the report ends the process; "" when it
    /// reports nothing.
    static std::string MessageOf(const std::function<void()>& call) {
        Error_ResetState();
        try {
            call();
        } catch (const ProcessExited& exited) {
            EXPECT_EQ(exited.code, 1);
            return LastErrorMessage();
        }
        return "";
    }

    ExitTrap m_exitTrap;
};

} // namespace vornak::test
