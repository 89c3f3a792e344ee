/*
 * Tests how runtime errors are reported and how the stack of script frames follows scopes. Outside
 * soft-error mode an error records its message and ends the process, which the fixture turns into
 * a ProcessExited exception; inside it, the error only raises a flag and returns. Value and memory
 * errors take the same path once their routes are installed. The frame tests check that guards
 * unlink themselves on return and on exceptions alike.
 */
#include "engine/core/report/runtime_error.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/stack_trace.h"
#include "engine/core/values/value_error.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak {
namespace {

using RuntimeError = test::CallPathTest;

TEST_F(RuntimeError, ReportsAndEndsTheProcessWithCode1) {
    try {
        Code_RuntimeError("Variable Index [%d,%d] out of range", 3, 4);
        FAIL() << "Code_RuntimeError returned outside soft-error mode";
    } catch (const test::ProcessExited& exited) {
        EXPECT_EQ(exited.code, 1);
    }
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Variable Index [3,4] out of range"));
    EXPECT_TRUE(Error_Occurred());
    // The flag belongs to soft-error mode, so an error that ends the process leaves it clear.
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(RuntimeError, LongMessagesAreCutAt1023Bytes) {
    const std::string longText(3000, 'x');
    EXPECT_THROW(Code_RuntimeError("%s", longText.c_str()), test::ProcessExited);
    // Finding 1023 characters but not 1024 in a row pins the cut to an exact length.
    EXPECT_THAT(LastError(), ::testing::HasSubstr(std::string(1023, 'x')));
    EXPECT_THAT(LastError(), ::testing::Not(::testing::HasSubstr(std::string(1024, 'x'))));
}

TEST_F(RuntimeError, SoftErrorModeOnlySetsTheFlag) {
    {
        const SoftErrorScope soft;
        Code_RuntimeError("ignored %s", "error");
        EXPECT_TRUE(Code_ErrorFlag());
        // No message is recorded in this mode, so callers can learn of the error only through the
        // flag.
        EXPECT_EQ(Error_Last(), nullptr);
        EXPECT_FALSE(Error_Occurred());
    }
    EXPECT_FALSE(Code_SoftErrorMode()) << "the scope restores the mode";
    EXPECT_TRUE(Code_ErrorFlag()) << "the flag stays until code runs again";
}

TEST_F(RuntimeError, ValueAndMemoryErrorsGoThroughTheRuntimeErrorOnceInstalled) {
    Code_InstallErrorRoutes();
    {
        // Soft mode lets both failing calls return, so their flags can be checked without an exit.
        const SoftErrorScope soft;
        Value_RuntimeError("unable to mod by 0");
        EXPECT_TRUE(Code_ErrorFlag());
        // Cleared so that the next flag can come only from the allocation.
        Code_ClearErrorFlag();
        // Asks for 2 to the power 40 bytes, which must give null and not a smaller block.
        EXPECT_EQ(MemoryManager_Alloc(size_t{1} << 40, __FILE__, __LINE__, false), nullptr);
        EXPECT_TRUE(Code_ErrorFlag()) << "a request that cannot be sized is a runtime error";
    }
    // The soft scope has ended, so the same kind of error now ends the process.
    EXPECT_THROW(Value_RuntimeError("Divide by zero"), test::ProcessExited);
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Divide by zero"));
    // The handlers are global; resetting them keeps later tests off this route.
    Value_SetErrorHandler(nullptr);
    MemoryManager_SetFailureCallback(nullptr);
}

void CompiledCallee() {
    StackTraceGuard frame("wzl_Script_inner");
    frame.Line(12);
    ASSERT_EQ(StackTrace_Head(), &frame.Frame());
    // Thrown while the frame is still linked, so only the guard's destructor can take it off the
    // stack.
    throw std::runtime_error("unwinds");
}

TEST(StackTrace, TheGuardRestoresTheCallersFrameOnExceptionAndReturn) {
    // The test needs an empty stack at the start, since it expects to get back to null at the end.
    ASSERT_EQ(StackTrace_Head(), nullptr);
    {
        StackTraceGuard outer("wzl_Object_obj_player_Step_0");
        outer.Line(3);
        EXPECT_THROW(CompiledCallee(), std::runtime_error);
        EXPECT_EQ(StackTrace_Head(), &outer.Frame());
        EXPECT_EQ(StackTrace_Head()->line, 3);
        {
            StackTraceGuard inner("wzl_Script_other");
            // Each new frame links to the one that was on top, which is how the guard knows what
            // to restore.
            EXPECT_EQ(StackTrace_Head()->previous, &outer.Frame());
            EXPECT_STREQ(StackTrace_Head()->name, "wzl_Script_other");
            EXPECT_EQ(StackTrace_Head()->line, 0);
        }
        EXPECT_EQ(StackTrace_Head(), &outer.Frame());
    }
    EXPECT_EQ(StackTrace_Head(), nullptr);
}

} // namespace
} // namespace vornak
