#include <gtest/gtest.h>

#include <functional>

#include "engine/core/report/stack_trace.h"
#include "engine/core/values/value_text.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "engine/vm/vm_debug_builtins.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

struct RunCase {
    std::vector<std::string> code;
    const char* expected; ///< the returned value's text
};

TEST_F(VMTest, ArithmeticAndComparisonResults) {
    const RunCase cases[] = {
        {{"push.i 3", "push.s \"12\"", "add.s.i", "ret.i"}, "15"},
        {{"push.d 1.5", "push.s \"2.7\"", "add.s.d", "ret.d"}, "3.50"},
        {{"push.s \"ab\"", "push.s \"cd\"", "add.s.s", "ret.s"}, "abcd"},
        {{"push.i 3", "push.s \"ab\"", "mul.s.i", "ret.s"}, "ababab"},
        {{"push.i 0", "push.s \"ab\"", "mul.s.i", "ret.s"}, ""},
        {{"push.i 7", "push.i 2", "div.i.i", "ret.i"}, "3"},
        {{"push.d 7", "push.i 2", "div.i.d", "ret.d"}, "3.50"},
        {{"push.d 7.9", "push.d 2", "rem.d.d", "ret.d"}, "3"},
        {{"push.d 7.5", "push.i 2", "mod.i.d", "ret.d"}, "1.50"},
        {{"push.i -7", "push.i 2", "mod.i.i", "ret.i"}, "-1"},
        {{"push.d -7.5", "conv.d.v", "push.i 2", "mod.i.v", "ret.v"}, "-1.50"},
        {{"push.d 7.5", "conv.d.v", "push.d 0.5", "conv.d.v", "mod.v.v", "ret.v"}, "0"},
        {{"push.d -2.9", "conv.d.v", "conv.v.i", "ret.i"}, "-2"},
        {{"push.d 1e20", "conv.d.v", "conv.v.i", "ret.i"}, "-1"},
        {{"push.s \"12\"", "conv.s.v", "conv.v.i", "ret.i"}, "12"},
        {{"push.i 12", "push.i 10", "and.i.i", "ret.i"}, "8"},
        {{"push.i 12", "push.i 3", "or.i.i", "ret.i"}, "15"},
        {{"push.i 12", "push.i 10", "xor.i.i", "ret.i"}, "6"},
        {{"push.i 1", "push.i 33", "shl.i.i", "ret.i"}, "2"},
        {{"push.d -8", "push.i 1", "shr.i.d", "ret.d"}, "18446744073709551616.00"},
        {{"push.i 5", "neg.i.i", "ret.i"}, "-5"},
        {{"push.b true", "not.b.b", "ret.b"}, "0"},
        // A float past the int32 range is truncated (3e9), wrapped to 32 bits and inverted.
        {{"push.f 3e9", "not.f.f", "ret.f"}, "1294967296"},
        {{"push.d 0.1", "push.d 0.2", "add.d.d", "push.d 0.3", "set.d.d eq", "ret.b"}, "1"},
        {{"push.d 1", "push.d 2", "set.d.d lt", "ret.b"}, "1"},
        {{"push.s \"b\"", "push.s \"a\"", "set.s.s gt", "ret.b"}, "1"},
        {{"push.s \"x\"", "push.i 1", "set.i.s ne", "ret.b"}, "1"},
        {{"push.i 2", "conv.i.v", "ret.v"}, "2"},
        {{"push.f 2.7", "conv.f.d", "ret.d"}, "2"},
        {{"push.f 2.7", "conv.f.v", "ret.v"}, "2.70"},
        {{"push.s \"TRUE\"", "conv.s.v", "conv.v.b", "ret.b"}, "1"},
        {{"push.i 42", "conv.i.s", "ret.s"}, "42"},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(Text(Run(c.code)), c.expected) << c.code.front() << " ... " << c.code[c.code.size() - 2];
}

TEST_F(VMTest, ErrorMessagesOfRefusedOperands) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"push.i 1", "push.i 0", "div.i.i", "ret.i"}, "DoDiv :: Divide by zero"},
        {{"push.d 1", "push.d 0.5", "rem.d.d", "ret.d"}, "DoRem :: Divide by zero"},
        {{"push.d 1", "push.d 1e-11", "mod.d.d", "ret.d"}, "DoMod :: Divide by zero"},
        {{"push.d 1", "conv.d.v", "push.d 1e-11", "conv.d.v", "mod.v.v", "ret.v"}, "DoMod :: Divide by zero"},
        {{"push.d 1", "conv.d.v", "push.i 0", "mod.i.v", "ret.v"}, "DoMod :: Divide by zero"},
        {{"push.s \"a\"", "push.i 1", "add.i.s", "ret.i"}, "DoAdd :: Execution Error"},
        {{"push.s \"a\"", "push.s \"b\"", "sub.s.s", "ret.d"}, "unable to convert string \"b\" to float"},
        {{"push.v unset.none", "push.i 1", "add.i.v", "ret.v"}, "DoAdd :2: Malformed variable"},
        {{"push.l.v never", "ret.v"},
         "local variable <unknown variable>(100001, -2147483648) not set before reading it."},
        {{"push.i -7", "pushenv end", "end:", "popenv end"}, "Cannot use local in with statement"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(ErrorOf(code), message) << code[code.size() - 2];
}

// In the program a fatal error ends the process where the run stands; where the exit throws
// instead (as here), every level of the run releases what it held on the stack, refused operands
// included: the argument's text is left with its caller's one reference.
TEST_F(VMTest, AFatalErrorReleasesWhatEveryLevelOfTheRunHeld) {
    AddScript("hold", {"push.v arg.0", "push.i 1", "push.i 0", "div.i.i", "ret.i"});
    const std::vector<std::string> cases[] = {
        {"push.v arg.0", "push.v arg.0", "push.i 1", "push.i 0", "div.i.i", "ret.i"},
        {"push.v arg.0", "push.v arg.0", "call.i hold(1)", "ret.v"},
        {"push.v arg.0", "push.v arg.0", "push.i 1", "add.i.v", "ret.v"},
    };
    for (const std::vector<std::string>& code : cases) {
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&text, "held");
        const std::unique_ptr<VMBuffer> buffer = Assemble(code);
        EXPECT_THROW(
            VM_ExecuteBuffer(buffer.get(), "gml_Script_test", nullptr, nullptr, nullptr, nullptr, 1, &text),
            ProcessExited);
        EXPECT_EQ(text.str->refcount.load(), 1) << code[code.size() - 2];
        RValue_Free(&text);
    }
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
}

TEST_F(VMTest, WhileLoopSumsIntoAFloatLocal) {
    const RValue sum = Run({
        "push.d 0",
        "pop.v.d local.sum",
        "push.i 1",
        "pop.v.i local.i",
        "loop:",
        "push.l.v i",
        "push.i 100",
        "set.i.v le",
        "bf done",
        "push.l.v sum",
        "push.l.v i",
        "add.v.v",
        "pop.v.v local.sum",
        "push.l.v i",
        "push.i 1",
        "add.i.v",
        "pop.v.v local.i",
        "b loop",
        "done:",
        "push.l.v sum",
        "ret.v",
    });
    EXPECT_EQ(Text(sum), "5050");
}

TEST_F(VMTest, ScriptsTakeArgumentsAndReturnThroughTheStack) {
    AddScript("add3", {"push.v arg.0", "push.v arg.1", "add.v.v", "push.v arg.2", "add.v.v", "ret.v"});
    AddScript("no_ret", {"push.i 9", "popz.i"});
    EXPECT_EQ(Text(Run({"push.i 3", "conv.i.v", "push.i 2", "conv.i.v", "push.i 1", "conv.i.v",
                        "call.i add3(3)", "ret.v"})),
              "6");
    EXPECT_EQ(Text(Run({"call.i no_ret(0)", "ret.v"})), "0");
    // script_execute: the topmost value names the script and is not an argument.
    EXPECT_EQ(Text(Run({"push.i 3", "conv.i.v", "push.i 2", "conv.i.v", "push.i 1", "conv.i.v", "push.i 0",
                        "conv.i.v", "call.i script_execute(4)", "ret.v"})),
              "6");
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
}

TEST_F(VMTest, DeepRecursionGrowsTheStackAndKeepsArguments) {
    // depth(n) = n <= 0 ? 0 : depth(n - 1) + 1, with a local on every level.
    AddScript("depth",
              {"push.v arg.0", "pop.v.v local.n", "push.l.v n", "push.i 0", "set.i.v le", "bf deeper",
               "push.i 0", "conv.i.v", "ret.v", "deeper:", "push.l.v n", "push.i 1", "sub.i.v",
               "call.i depth(1)", "push.i 1", "add.i.v", "push.l.v n", "popz.v", "ret.v"});
    EXPECT_EQ(Text(Run({"push.i 2000", "conv.i.v", "call.i depth(1)", "ret.v"})), "2000");
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
}

/// The message and exit code of a run that ends the process.
std::pair<std::string, int> FatalOf(const std::function<void()>& run) {
    Error_ResetState();
    try {
        run();
    } catch (const ProcessExited& exited) {
        return {ReportMessage(SharedString_Text(Error_Last())), exited.code};
    }
    return {"", 0};
}

TEST_F(VMTest, NativeReentryIsCappedByTheStackGuard) {
    static VMBuffer* s_reentered = nullptr;
    Function_Add(
        "vm_test_reenter",
        [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
            VM_ExecuteBuffer(s_reentered, "gml_Script_test", nullptr, nullptr, &result, nullptr, 0, nullptr);
        },
        0, false);
    const std::unique_ptr<VMBuffer> buffer = Assemble({"call.i vm_test_reenter(0)", "ret.v"});
    s_reentered = buffer.get();
    const auto [message, code] = FatalOf([&] {
        VM_ExecuteBuffer(buffer.get(), "gml_Script_test", nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    });
    EXPECT_EQ(message, "Stack overflow detected - gml_Script_test");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
    EXPECT_EQ(VM_CurrentFrame(), nullptr);
}

TEST_F(VMTest, EndlessRecursionStopsAtTheStackLimit) {
    AddScript("forever", {"call.i forever(0)", "ret.v"});
    const auto [message, code] = FatalOf([&] { Run({"call.i forever(0)", "ret.v"}); });
    EXPECT_EQ(message, "Stack overflow detected - forever");
    EXPECT_EQ(code, 1);
}

TEST_F(VMTest, BuiltinCallsGetTheirArgumentsFirstOnTop) {
    Function_Add(
        "vm_test_minus",
        [](RValue& result, CInstance*, CInstance*, int32_t argc, RValue* argv) {
            result = RValue_MakeReal(argc == 2 ? argv[0].real - argv[1].real : -1);
        },
        2, false);
    EXPECT_EQ(
        Text(Run({"push.i 3", "conv.i.v", "push.i 10", "conv.i.v", "call.i vm_test_minus(2)", "ret.v"})),
        "7");
}

TEST_F(VMTest, SoftErrorModeStopsTheFrameWithAnUndefinedResult) {
    SoftErrorScope soft;
    const RValue result = Run({"push.i 1", "push.i 0", "div.i.i", "conv.i.v", "ret.v"});
    EXPECT_EQ(RValue_Kind(&result), static_cast<uint32_t>(KIND_UNDEFINED));
    EXPECT_TRUE(Code_ErrorFlag());
}

TEST_F(VMTest, DupAndSwapModes) {
    EXPECT_EQ(Text(Run({"push.i 5", "dup.i 0", "add.i.i", "ret.i"})), "10");
    // 0x8002 copies the value two values deep onto the top.
    EXPECT_EQ(Text(Run({"push.i 7", "push.i 1", "push.i 2", "dup.i 0x8002", "ret.i"})), "7");
    // Swap: the top value moves below the next one.
    EXPECT_EQ(Text(Run({"push.i 1", "conv.i.v", "push.i 2", "conv.i.v", "dup.v 0x0111", "sub.v.v", "ret.v"})),
              "1");
}

TEST_F(VMTest, CallstackListsTheTraceFramesInnermostFirst) {
    VM_RegisterDebugBuiltins();
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("debug_get_callstack", &id));
    RValue stack = RValue_MakeEmpty(KIND_UNDEFINED);
    Function_Record(id)->function(stack, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Text(stack), "{ { 0 },  }");

    StackTraceGuard outer("gml_Script_outer");
    outer.Line(4);
    StackTraceGuard inner("inner_builtin");
    inner.Line(-1);
    RValue framed = RValue_MakeEmpty(KIND_UNDEFINED);
    Function_Record(id)->function(framed, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Text(framed), "{ { inner_builtin,gml_Script_outer:5,0 },  }");
}

} // namespace
} // namespace vornak::test
