/*
 * Tests that Process_Exit passes its code to the installed handler, and that the default handler
 * ends the process.
 */
#include "engine/core/report/process_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vornak {
namespace {

struct ExitCalled {
    int code;
};

// Throwing satisfies noreturn and still brings control back to the test.
[[noreturn]] void ThrowingExit(int code) {
    throw ExitCalled{code};
}

TEST(ProcessExit, InstalledHandlerSeesTheCodeAndCanBeRestored) {
    ExitHandler previous = Process_SetExitHandler(&ThrowingExit);
    for (int code : {1, -1, 0}) {
        try {
            Process_Exit(code);
            FAIL() << "Process_Exit returned";
        } catch (const ExitCalled& e) {
            EXPECT_EQ(e.code, code);
        }
    }
    // Restores the old handler and checks that the replaced one is returned.
    EXPECT_EQ(Process_SetExitHandler(previous), &ThrowingExit);
}

TEST(ProcessExitDeathTest, DefaultHandlerEndsTheProcessWithTheCode) {
    EXPECT_EXIT(Process_Exit(3), ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace vornak
