#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code_variables.h"
#include "engine/script/js_exception.h"
#include "engine/script/js_hooks.h"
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
    ~JsInterpreter() override { JS_ResetExceptionState(); }

    std::int32_t OffsetAfter(const std::vector<std::string>& lines) { return Assemble(lines)->size; }

    /// Enters a try block whose catch (or finally) starts after `before` plus the try lines.
    static std::vector<std::string> TryHook(std::int32_t catchOffset, std::int32_t finallyOffset) {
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
        const std::int32_t at = OffsetAfter(Join({TryHook(0, 0), body}));
        return Join({TryHook(isCatch ? at : -1, isCatch ? -1 : at), body, handler});
    }
};

/// The code the built-in run_inner runs in a second interpreter frame.
std::unique_ptr<VMBuffer> g_inner;

const std::vector<std::string> kThrowSeven = {
    "push.d 7", "conv.d.v", "call.i @@throw@@(1)", "popz.v", "push.i 99", "conv.i.v", "ret.v"};
const std::vector<std::string> kCatchAndReturnIt = {"call.i @@try_unhook@@(0)", "popz.v",
                                                    "call.i @@finish_catch@@(0)", "popz.v", "ret.v"};

double NumberOf(const RValue& value) {
    EXPECT_EQ(RValue_Kind(&value), KIND_NUMBER);
    return value.real;
}

TEST_F(JsInterpreter, CatchInTheSameCall) {
    const RValue result = Run(WithHandler(true, kThrowSeven, kCatchAndReturnIt));
    EXPECT_EQ(NumberOf(result), 7);
    EXPECT_FALSE(JS_Exception().inFlight);
    EXPECT_FALSE(VM_Unwind().active);
}

TEST_F(JsInterpreter, CatchAcrossNestedScriptCalls) {
    AddScript("thrower", kThrowSeven);
    AddScript("middle", {"call.i thrower(0)", "popz.v", "push.i 50", "conv.i.v", "ret.v"});
    const RValue result = Run(WithHandler(true, {"call.i middle(0)", "ret.v"}, kCatchAndReturnIt));
    EXPECT_EQ(NumberOf(result), 7);
}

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
    g_inner.reset();
    EXPECT_EQ(NumberOf(result), 7);
}

TEST_F(JsInterpreter, CatchInsideTheInnerFrameLeavesTheOuterAlone) {
    Function_Add("run_inner", RunInner, 0, false);
    g_inner = Assemble(WithHandler(true, kThrowSeven, kCatchAndReturnIt));
    const RValue result = Run({"call.i run_inner(0)", "ret.v"});
    g_inner.reset();
    EXPECT_EQ(NumberOf(result), -1);
}

TEST_F(JsInterpreter, FinallyHandsTheExceptionOnToTheNextHandler) {
    // The inner frame has only a finally block; the outer frame catches what it passes on.
    Function_Add("run_inner", RunInner, 0, false);
    const std::vector<std::string> finallyBlock = {"call.i @@try_unhook@@(0)", "popz.v", "popz.v",
                                                   "call.i @@finish_finally@@(0)", "ret.v"};
    g_inner = Assemble(WithHandler(false, kThrowSeven, finallyBlock));
    const RValue result = Run(WithHandler(true, {"call.i run_inner(0)", "ret.v"}, kCatchAndReturnIt));
    g_inner.reset();
    EXPECT_EQ(NumberOf(result), 7);
}

TEST_F(JsInterpreter, UncaughtThrowsAreReported) {
    EXPECT_EQ(MessageOf([this] { Run(kThrowSeven); }),
              "Unable to find a handler for exception 7\nNO CALLSTACK\n");
    const std::string message = MessageOf([this] {
        Run({"push.d 3", "conv.d.v", "call.i @@new@@(1)", "ret.v"});
    });
    EXPECT_EQ(message.rfind("Unable to find a handler for exception ", 0), 0u) << message;
    EXPECT_EQ(message.substr(message.size() - 2), "\n\n") << message; // the runtime's errors: empty callstack
    EXPECT_EQ(JS_Exception().current.kind, KIND_OBJECT);
}

} // namespace
} // namespace vornak
