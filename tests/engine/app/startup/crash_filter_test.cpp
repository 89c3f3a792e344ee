/*
 * Raises a segmentation fault in a death test's child process while two script frames are open,
 * and checks that the crash filter prints them innermost first and exits with code 1.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "engine/app/startup/crash_filter.h"
#include "engine/core/report/stack_trace.h"

namespace vornak {
namespace {

void CrashInsideGameCode() {
    ::dup2(STDERR_FILENO, STDOUT_FILENO); // the filter writes to stdout; death tests read stderr
    Shell_InstallCrashFilter();
    StackTraceGuard outer("wzl_Object_obj_test_Step_0");
    outer.Line(3);
    StackTraceGuard inner("wzl_Script_scr_crash");
    inner.Line(7);
    std::raise(SIGSEGV);
}

TEST(CrashFilterDeathTest, PrintsTheScriptStackAndExitsWithOne) {
    EXPECT_EXIT(CrashInsideGameCode(), ::testing::ExitedWithCode(1),
                "Exception detected during headless!\nWZL stack frame is!\n"
                "wzl_Script_scr_crash \\(line 7\\)\nwzl_Object_obj_test_Step_0 \\(line 3\\)\n"
                "Failing function is\nwzl_Script_scr_crash\nException happened signal=11");
}

} // namespace
} // namespace vornak
