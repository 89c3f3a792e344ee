/*
 * Assembles small bytecode programs and runs them to see where a thrown value ends up: in the same
 * call, across script calls, across a second interpreter run started by a builtin, and in finally
 * blocks. A program enters a try block through the hook call, throws, and its handler leaves the
 * block, finishes the catch and uses the thrown value left on the stack. Other tests check what
 * preparation proves about handler offsets and what is reported when nothing catches. Builtins
 * take no context, so g_inner and g_held must be set before the code that uses them runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code/code_variables.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/runtime/js_hooks.h"
#include "engine/vm/verify/vm_verify.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak {
namespace {

/// Runs assembly with the object runtime's hooks registered. Labels cannot be operands, so a
/// try block's offsets are measured: the byte size of the lines before the handler.
class JsInterpreter : public test::VMTest {
  protected:
    JsInterpreter() {
        CodeVariable_Reset(16, 16);
        JS_RegisterHooks();
    }
    // Some tests end with an exception still recorded; clearing it keeps it out of the next test.
    ~JsInterpreter() override { JS_ResetExceptionState(); }

    // Code starts at offset 0, so the byte size of these lines is the offset of whatever follows
    // them.
    std::int32_t OffsetAfter(const std::vector<std::string>& lines) { return Assemble(lines)->size; }

    /// Enters a try block whose catch (or finally) starts after `before` plus the try lines.
    static std::vector<std::string> TryHook(std::int32_t catchOffset, std::int32_t finallyOffset) {
        // The finally offset is pushed first and the catch offset last; -1 means that the block
        // has no such handler. Each push takes 8 bytes and each conversion 4, which puts the call
        // at 24.
        return {"push.i " + std::to_string(finallyOffset),
                "conv.i.v",
                "push.i " + std::to_string(catchOffset),
                "conv.i.v",
                "call.i @@try_hook@@(2)",
                "popz.v"};
    }
    static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> lines;
        for (auto& part : parts)
            lines.insert(lines.end(), part.begin(), part.end());
        return lines;
    }
    /// The two forms of the same code: measured with placeholder offsets, then built.
    std::vector<std::string> WithHandler(bool isCatch, const std::vector<std::string>& body,
                                         const std::vector<std::string>& handler) {
        // Measuring with 0 works because push.i takes the same number of bytes for any value, so
        // the real offset does not move the handler.
        const std::int32_t at = OffsetAfter(Join({TryHook(0, 0), body}));
        return Join({TryHook(isCatch ? at : -1, isCatch ? -1 : at), body, handler});
    }
};

/// The code the built-in run_inner runs in a second interpreter frame.
std::unique_ptr<VMBuffer> g_inner;

// The lines after the throw return 99, so that result would mean execution went on past it.
const std::vector<std::string> kThrowSeven = {
    "push.d 7", "conv.d.v", "call.i @@throw@@(1)", "popz.v", "push.i 99", "conv.i.v", "ret.v"};
// On entry the thrown value lies on the stack. Both calls push a result that must be popped, or
// ret.v would return it in place of the thrown value.
const std::vector<std::string> kCatchAndReturnIt = {"call.i @@try_unhook@@(0)", "popz.v",
                                                    "call.i @@finish_catch@@(0)", "popz.v", "ret.v"};

double NumberOf(const RValue& value) {
    EXPECT_EQ(RValue_Kind(&value), KIND_NUMBER);
    return value.real;
}

TEST_F(JsInterpreter, CatchInTheSameCall) {
    const RValue result = Run(WithHandler(true, kThrowSeven, kCatchAndReturnIt));
    EXPECT_EQ(NumberOf(result), 7);
    // A finished catch must clear both states, or later code would still be treated as unwinding.
    EXPECT_FALSE(JS_Exception().inFlight);
    EXPECT_FALSE(VM_Unwind().active);
}

TEST_F(JsInterpreter, CatchAcrossNestedScriptCalls) {
    AddScript("thrower", kThrowSeven);
    // Would return 50 if execution resumed here after the throw; the 7 below shows that this call
    // was abandoned too.
    AddScript("middle", {"call.i thrower(0)", "popz.v", "push.i 50", "conv.i.v", "ret.v"});
    const RValue result = Run(WithHandler(true, {"call.i middle(0)", "ret.v"}, kCatchAndReturnIt));
    EXPECT_EQ(NumberOf(result), 7);
}

// Drops the inner result and answers -1, so the outer code can tell an inner run that ended
// normally (-1) from an exception passed on to its own catch (7).
VORNAK_BUILTIN(RunInner) {
    RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
    VM_ExecuteBuffer(g_inner.get(), "inner", nullptr, nullptr, &ignored, nullptr, 0, nullptr);
    RValue_Free(&ignored);
    result = RValue_MakeReal(-1);
}

TEST_F(JsInterpreter, CatchAcrossTwoInterpreterFrames) {
    Function_Add("run_inner", RunInner, 0, false);
    g_inner = Assemble(kThrowSeven);
    const RValue result = Run(WithHandler(true, {"call.i run_inner(0)", "ret.v"}, kCatchAndReturnIt));
    // Frees the global buffer once the run is over, before the fixture is torn down.
    g_inner.reset();
    EXPECT_EQ(NumberOf(result), 7);
}

TEST_F(JsInterpreter, CatchInsideTheInnerFrameLeavesTheOuterAlone) {
    Function_Add("run_inner", RunInner, 0, false);
    g_inner = Assemble(WithHandler(true, kThrowSeven, kCatchAndReturnIt));
    // The outer code has no handler at all. The inner catch returns 7 to the builtin, which
    // discards it, so -1 comes back.
    const RValue result = Run({"call.i run_inner(0)", "ret.v"});
    g_inner.reset();
    EXPECT_EQ(NumberOf(result), -1);
}

TEST_F(JsInterpreter, FinallyHandsTheExceptionOnToTheNextHandler) {
    // The inner frame has only a finally block; the outer frame catches what it passes on.
    Function_Add("run_inner", RunInner, 0, false);
    // The second popz.v drops the exception value that the handler was entered with.
    // finish_finally then passes the exception on, so the outer catch sees 7 and not -1.
    const std::vector<std::string> finallyBlock = {"call.i @@try_unhook@@(0)", "popz.v", "popz.v",
                                                   "call.i @@finish_finally@@(0)", "ret.v"};
    g_inner = Assemble(WithHandler(false, kThrowSeven, finallyBlock));
    const RValue result = Run(WithHandler(true, {"call.i run_inner(0)", "ret.v"}, kCatchAndReturnIt));
    g_inner.reset();
    EXPECT_EQ(NumberOf(result), 7);
}

/// One counted string; `js_test_hold` hands out references to it.
SharedString* g_held = nullptr;

VORNAK_BUILTIN(HoldString) {
    // The result owns a reference of its own, which popping or unwinding the stack must give back.
    SharedString_AddRef(g_held);
    result = RValue_MakeEmpty(KIND_STRING);
    result.str = g_held;
}

// Leaves the string on the stack, so a throw after it forces the unwinding to release it.
const std::vector<std::string> kHold = {"call.i js_test_hold(0)"};
/// Where TryHook's call of the hook lies.
constexpr std::int32_t kHookAt = 24;
// Pushed before the block is entered, so it must survive the throw. The handler adds to it, 40 + 7
// = 47, which works only if everything pushed inside the block is gone by then.
const std::vector<std::string> kForty = {"push.i 40", "conv.i.v"};
/// The catch handler: leaves the block and adds the thrown number to the value below it.
const std::vector<std::string> kCatchAndAdd = {
    "call.i @@try_unhook@@(0)", "popz.v", "call.i @@finish_catch@@(0)", "popz.v", "add.v.v", "ret.v"};

TEST_F(JsInterpreter, HandlersResumeWithTheStackTheirBlockStartedWith) {
    g_held = SharedString_CreateFromText("held");
    Function_Add("js_test_hold", HoldString, 0, false);
    // Holds two strings in its own call, so the unwinding must also clean up a script's stack that
    // it abandons.
    AddScript("thrower", Join({kHold, kHold, kThrowSeven}));
    // An inner block whose catch drops the exception and throws 2 to the outer block.
    const std::vector<std::string> innerCatch = {"call.i @@try_unhook@@(0)",
                                                 "popz.v",
                                                 "call.i @@finish_catch@@(0)",
                                                 "popz.v",
                                                 "popz.v",
                                                 "push.d 2",
                                                 "conv.d.v",
                                                 "call.i @@throw@@(1)",
                                                 "ret.v"};
    const auto nested = [&](std::int32_t outer, std::int32_t inner) {
        return Join({kForty, TryHook(outer, -1), kHold, TryHook(inner, -1), kHold, kHold, kThrowSeven,
                     innerCatch, kCatchAndAdd});
    };
    // Covers everything before the inner handler, with placeholders in both hooks. The outer
    // handler follows the inner one directly, so its offset is this plus the inner handler's size.
    const std::int32_t innerAt =
        OffsetAfter(Join({kForty, TryHook(0, -1), kHold, TryHook(0, -1), kHold, kHold, kThrowSeven}));
    const std::int32_t outerAt = innerAt + OffsetAfter(innerCatch);
    // WithHandler does not fit here: the 40 is pushed before the hook and moves the handler
    // further along.
    const auto caught = [&](const std::vector<std::string>& body) {
        const std::int32_t at = OffsetAfter(Join({kForty, TryHook(0, -1), body}));
        return Join({kForty, TryHook(at, -1), body, kCatchAndAdd});
    };
    const struct {
        const char* what;
        std::vector<std::string> code;
        double result;
    } cases[] = {
        {"a throw inside the block", caught(Join({kHold, kHold, kThrowSeven})), 7},
        {"a throw two script calls deep", caught(Join({kHold, {"call.i thrower(0)", "ret.v"}})), 7},
        {"nested blocks, the inner catch throwing to the outer", nested(outerAt, innerAt), 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The expected sums are 47, 47 and 42; in the last case the inner catch drops 7 and throws
        // 2.
        EXPECT_EQ(NumberOf(Run(row.code)), 40 + row.result);
        // The one reference left is the test's own from creation. A higher count means a value was
        // leaked, a lower one that it was released twice.
        EXPECT_EQ(g_held->refcount.load(), 1) << "every value the unwinding passed is released once";
        EXPECT_FALSE(JS_Exception().inFlight);
    }
    SharedString_Release(g_held);
}

TEST_F(JsInterpreter, PreparationProvesEveryHandler) {
    // The first byte after the throwing code, where a handler would start. Adding 4 lands inside
    // the call that begins the handler.
    const std::int32_t at = OffsetAfter(Join({TryHook(0, -1), kThrowSeven}));
    const std::string hookFault = "offset " + std::to_string(kHookAt) + ": try handler offset ";
    // In the first case the catch offset comes from an argument and needs no conversion, so the
    // hook call lies at 20 instead of 24. The last case has a valid offset, but its handler pops
    // an int32 where the thrown value lies.
    const struct {
        const char* what;
        std::vector<std::string> code;
        std::string fault;
    } cases[] = {
        {"an offset computed at run time",
         Join({{"push.i -1", "conv.i.v", "push.v arg.0", "call.i @@try_hook@@(2)", "popz.v"}, kThrowSeven}),
         "offset 20: a try block's handler offsets are not constants"},
        {"an offset inside an instruction", Join({TryHook(at + 4, -1), kThrowSeven, kCatchAndReturnIt}),
         hookFault + std::to_string(at + 4) + " is no instruction start"},
        {"an offset past the code", Join({TryHook(-1, 4096), kThrowSeven}),
         hookFault + "4096 is no instruction start"},
        {"a handler that reads the thrown value as a number",
         Join({TryHook(at, -1), kThrowSeven, {"popz.i"}}),
         "offset " + std::to_string(at) + ": type mismatch: pops an int32 where a value lies"},
    };
    for (const auto& row : cases) {
        const std::unique_ptr<VMBuffer> buffer = Assemble(row.code);
        EXPECT_FALSE(VMBuffer_Prepare(buffer.get())) << row.what;
        // rfind with position 0 tests for a prefix, so the fault may carry more text after it.
        EXPECT_EQ(buffer->fault.rfind(row.fault, 0), 0u) << row.what << ": " << buffer->fault;
    }
}

TEST_F(JsInterpreter, ABlockThatPreparationDidNotProveIsRefused) {
    // Prepared while no try hook was known: its handler was never checked.
    VM_SetTryHookFunction(nullptr);
    const std::unique_ptr<VMBuffer> unproven = Assemble(WithHandler(true, kThrowSeven, kCatchAndReturnIt));
    // Preparation succeeds because the hook call looks like any other call at this point. The
    // hooks must be registered again only after it, or the block would be checked and the refusal
    // below would not occur.
    ASSERT_TRUE(VMBuffer_Prepare(unproven.get()));
    JS_RegisterHooks();
    Error_ResetState();
    // The error ends the run by throwing ProcessExited in tests; it is swallowed so that the
    // recorded message can be read.
    try {
        VM_ExecuteBuffer(unproven.get(), "gml_Script_test", nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    } catch (const test::ProcessExited&) {
    }
    EXPECT_EQ(LastErrorMessage(), "try block at offset " + std::to_string(kHookAt) +
                                      " of gml_Script_test was not proven by preparation");
}

TEST_F(JsInterpreter, UncaughtThrowsAreReported) {
    EXPECT_EQ(MessageOf([this] { Run(kThrowSeven); }),
              "Unable to find a handler for exception 7\nNO CALLSTACK\n");
    const std::string message = MessageOf([this] {
        // Using new on the number 3 makes the runtime itself throw an error object, in contrast to
        // the script's own throw above.
        Run({"push.d 3", "conv.d.v", "call.i @@new@@(1)", "ret.v"});
    });
    EXPECT_EQ(message.rfind("Unable to find a handler for exception ", 0), 0u) << message;
    EXPECT_EQ(message.substr(message.size() - 2), "\n\n") << message; // the runtime's errors: empty callstack
    // The error object is still recorded after the report.
    EXPECT_EQ(JS_Exception().current.kind, KIND_OBJECT);
}

} // namespace
} // namespace vornak
