/*
 * Tests how calls carry many arguments, from assembled code and from native code, up to the limit
 * of 1024 and one past it. Helpers push numbered arguments and unwrap numeric results, so a wrong
 * order or a lost argument changes the number checked. The refusal tests look at the error state
 * instead, and stack pool counts show that no stack stays in use.
 */
#include <gtest/gtest.h>

#include "engine/core/values/value_text.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "engine/vm/verify/vm_verify.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

/// Pushes the numbers 1 to `count` as arguments (the first argument ends on top).
std::vector<std::string> PushCounting(int32_t count) {
    // Counting down puts the first argument on top: for 3 the pushes are 3, 2, 1, so argument 0 is
    // 1.
    std::vector<std::string> lines;
    for (int32_t i = count; i >= 1; --i)
        lines.insert(lines.end(), {"push.i " + std::to_string(i), "conv.i.v"});
    return lines;
}

double NumberOf(RValue value) {
    EXPECT_EQ(RValue_Kind(&value), KIND_NUMBER) << RValue_ToStdString(&value);
    // The number is read before the value is freed, so the caller must not use its own copy
    // afterwards. A wrong kind is recorded as a failure without stopping the test.
    const double number = value.real;
    RValue_Free(&value);
    return number;
}

TEST_F(VMTest, CallsPassManyArguments) {
    Function_Add(
        "vm_test_sum",
        [](RValue& result, CInstance*, CInstance*, int32_t argc, RValue* argv) {
            double sum = 0;
            for (int32_t i = 0; i < argc; ++i)
                sum += argv[i].real * (i + 1); // weighted, so that the order counts
            result = RValue_MakeReal(sum);
        },
        -1, false);
    // With 100 or more arguments this gives 100 - 1 = 99. Shorter calls have no argument 99, which
    // is why the count is checked before it is used.
    AddScript("vm_test_last", {"push.v arg.99", "push.v arg.0", "sub.v.v", "ret.v"});
    for (const int32_t count : {64, 100, kVMMaxCallArguments}) {
        // Argument i holds i + 1 and is weighted by i + 1, giving a sum of squares: 89440 for 64.
        // Reversed arguments would give 45760.
        SCOPED_TRACE(count);
        // The sum of i * i for i = 1 to count.
        const double squares = count * (count + 1.0) * (2.0 * count + 1) / 6;
        EXPECT_EQ(NumberOf(Run(Then(PushCounting(count),
                                    {"call.i vm_test_sum(" + std::to_string(count) + ")", "ret.v"}))),
                  squares);
        if (count >= 100) {
            EXPECT_EQ(NumberOf(Run(Then(PushCounting(count),
                                        {"call.i vm_test_last(" + std::to_string(count) + ")", "ret.v"}))),
                      99);
        }
    }
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
}

TEST_F(VMTest, NativeCodeRunsCodeWithManyArgumentsUpToTheBound) {
    std::vector<RValue> arguments;
    for (int32_t i = 1; i <= kVMMaxCallArguments; ++i)
        arguments.push_back(RValue_MakeReal(i));
    // Index 255 holds the 256th value, which is 256.
    EXPECT_EQ(NumberOf(Run({"push.v arg.255", "ret.v"}, arguments)), 256);

    // One more argument makes 1025, which must be refused before any result is produced.
    arguments.push_back(RValue_MakeReal(0));
    SoftErrorScope soft;
    RValue refused = Run({"push.v arg.255", "ret.v"}, arguments);
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(RValue_Kind(&refused), static_cast<uint32_t>(KIND_UNDEFINED));
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
}

// Reading past the passed arguments must end in an error, not in a default value.
TEST_F(VMTest, AnArgumentTheCallLacksIsReported) {
    EXPECT_EQ(ErrorOf({"push.v arg.1", "ret.v"}),
              "Push :: Execution Error - Variable Get -13.<unknown built-in variable>(1, -2147483648)");
}

TEST_F(VMTest, TooManyArgumentsFromNativeCodeAreReported) {
    std::vector<RValue> arguments(static_cast<size_t>(kVMMaxCallArguments) + 1, RValue_MakeReal(1));
    // The code only exits, so the argument count is the one thing that can fail.
    const std::unique_ptr<VMBuffer> buffer = Assemble({"exit.i"});
    Error_ResetState();
    // Without a soft error scope the error leaves as ProcessExited. It is swallowed here because
    // the message is what gets checked.
    try {
        VM_ExecuteBuffer(buffer.get(), "gml_Script_many", nullptr, nullptr, nullptr, nullptr,
                         static_cast<int32_t>(arguments.size()), arguments.data());
    } catch (const ProcessExited&) {
    }
    EXPECT_EQ(LastErrorMessage(),
              "gml_Script_many is called with 1025 arguments, more than the 1024 a call may pass");
}

} // namespace
} // namespace vornak::test
