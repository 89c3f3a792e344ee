/*
 * Runs interpreted calls of script values and arithmetic under script rules, then compares results
 * or thrown errors with literal text. A native function records the this object and the arguments
 * it receives, so a test can see what a call delivered. The fixture's constructor turns on soft
 * errors, which leaves a throw as the current exception for the tests to read. The arithmetic
 * tests use the same fixture and turn both results and errors into text, so one column can
 * describe either.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/code/code_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/calls/js_function_natives.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/runtime/js_vm_access.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak {
namespace {

/// What the recording function saw at its last call.
struct OperationSeen {
    // Null also means that no call has been recorded since the last reset.
    WZObjectBase* self = nullptr;
    std::vector<double> numbers;
};
// A native function reaches the test only through its result and shared state, so the record is
// global. The fixture's destructor resets it.
OperationSeen g_operationSeen;

VORNAK_BUILTIN(RecordOperation) {
    g_operationSeen.self = JS_ObjectOf(self);
    // The old numbers are cleared first, so the record describes the last call only and does not
    // grow across calls.
    g_operationSeen.numbers.clear();
    for (std::int32_t i = 0; i < argc; ++i)
        g_operationSeen.numbers.push_back(argv[i].real);
    // Returning the argument count lets a test check from the result alone how many arguments
    // arrived.
    result = RValue_MakeReal(argc);
}

/// Pushes run argument `index`; an unset one cannot be read as an argument and is pushed through
/// instance code -14 instead.
std::string PushOf(const RValue& value, int index) {
    return RValue_Kind(&value) == KIND_UNSET ? "push.v unset.u" : "push.v arg." + std::to_string(index);
}

/// Interpreted code under script-object rules, with uncaught throws left as the current
/// exception. For callv the arguments are pushed last first, then this, then the function, as
/// the run's arguments 2, 1 and 0.
class JsCallValue : public test::VMTest {
  protected:
    JsCallValue() {
        CodeVariable_Reset(16, 16);
        JS_InitFunction();
        JS_InstallInterpreterAccess();
        Code_SetSoftErrorMode(true);
    }
    ~JsCallValue() override {
        Code_SetSoftErrorMode(false);
        VM_SetObjectAccess(VMObjectAccess{});
        // One of the tests switches this on, and the setting would otherwise stay on for the tests
        // that follow.
        VM_SetBadReferencesIgnored(false);
        JS_ResetExceptionState();
        g_operationSeen = OperationSeen{};
    }
    RValue CallWithOneArgument(const RValue& function, const RValue& thisValue, double argument) {
        // The operand of call.v counts only the real arguments: here it is 1, although the this
        // value and the function are on the stack too.
        return Run({"push.v arg.2", "push.v arg.1", "push.v arg.0", "call.v 1", "ret.v"},
                   {function, thisValue, RValue_MakeReal(argument)});
    }
    // Formats the current exception through the script's own error-to-text function, giving forms
    // such as "TypeError: ...". When the current value is no object it returns a fixed phrase, so
    // tests can also assert that nothing was thrown.
    static std::string ThrownText() {
        const RValue& thrown = JS_Exception().current;
        if (RValue_Kind(&thrown) != KIND_OBJECT) return "(nothing thrown)";
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Error_ToString(text, JS_SelfOf(thrown.obj), nullptr, 0, nullptr);
        std::string result = RValue_GetCString(&text);
        RValue_Free(&text);
        return result;
    }
};

TEST_F(JsCallValue, BoundArgumentsComeFirstAndTheBoundThisWins) {
    WZObjectBase* receiver = JS_NewPlainObject();
    // The first bind argument becomes the bound this and the rest become leading arguments, so the
    // count of 3 passed below covers one receiver and two numbers.
    RValue bindArguments[] = {JS_ObjectValue(receiver), RValue_MakeReal(1), RValue_MakeReal(2)};
    RValue bound = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Function_Bind(bound, JS_SelfOf(JS_NewNativeFunction(RecordOperation, 3)), nullptr, 3, bindArguments);
    // The call supplies a different this and the single argument 3. The function must see the
    // bound receiver and the arguments 1, 2, 3, hence a result of 3.
    const RValue result = CallWithOneArgument(bound, JS_ObjectValue(JS_NewPlainObject()), 3);
    EXPECT_EQ(result.real, 3);
    EXPECT_EQ(g_operationSeen.self, receiver);
    EXPECT_EQ(g_operationSeen.numbers, (std::vector<double>{1, 2, 3}));
}

TEST_F(JsCallValue, ScriptFunctionsArePaddedToTheirLength) {
    AddScript("third", {"push.v arg.2", "ret.v"});
    // Declares three arguments for the script just added, which is the last buffer. The script
    // returns its third argument while the call supplies one.
    m_buffers.back()->argumentsWord = 3;
    RValue function = JS_ObjectValue(JS_NewScriptFunction(Script_Get(0)));
    const RValue result = CallWithOneArgument(function, JS_ObjectValue(JS_NewPlainObject()), 5);
    // The arguments that were not supplied are filled with undefined, so reading the third gives
    // undefined and raises no error.
    EXPECT_EQ(RValue_Kind(&result), KIND_UNDEFINED);
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(JsCallValue, PrimitiveThisValuesAreWrapped) {
    RValue function = JS_ObjectValue(JS_NewNativeFunction(RecordOperation, 0));
    CallWithOneArgument(function, RValue_MakeReal(4), 1);
    // Stops the test here if no object was recorded, because the next line reads through the
    // pointer.
    ASSERT_NE(g_operationSeen.self, nullptr);
    EXPECT_STREQ(g_operationSeen.self->className, "Number");
}

TEST_F(JsCallValue, UnusableTargetsThrow) {
    // Three ways a target can fail: no value at all, a value that is not a function, and a
    // function object without a native entry. The last two differ by the number at the end of the
    // message.
    const struct {
        const char* what;
        RValue function;
        const char* thrown;
    } rows[] = {
        {"unset", RValue_MakeEmpty(KIND_UNSET), "ReferenceError: Invalid callv target"},
        {"number", RValue_MakeReal(2), "TypeError: Invalid callv target #2"},
        {"no entry", JS_ObjectValue(JS_NewNativeFunction(nullptr, 0)), "TypeError: Invalid callv target #1"},
    };
    for (const auto& row : rows) {
        // An exception stays current until it is reset, so without this a row could pass on the
        // error of the row before it.
        JS_ResetExceptionState();
        Run({"push.v arg.2", "push.v arg.1", PushOf(row.function, 0), "call.v 1", "ret.v"},
            {row.function, JS_ObjectValue(JS_NewPlainObject()), RValue_MakeReal(1)});
        EXPECT_EQ(ThrownText(), row.thrown) << row.what;
    }
}

TEST_F(JsCallValue, IgnoredBadReferencesLeaveTheStack) {
    VM_SetBadReferencesIgnored(true);
    // Three different numbers are pushed, so the result tells which one the skipped call left on
    // top: 2 is the function, 8 the this value and 1 the argument.
    const RValue result = CallWithOneArgument(RValue_MakeReal(2), RValue_MakeReal(8), 1);
    EXPECT_EQ(result.real, 2); // the function value is still on top
    EXPECT_EQ(ThrownText(), "(nothing thrown)");
}

// Takes over the value: it is freed here once its text has been copied, so the caller must not use
// or free it afterwards.
std::string ScriptText(RValue value) {
    RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_ToString(&text, &value);
    std::string result = RValue_GetCString(&text);
    RValue_Free(&text);
    RValue_Free(&value);
    return result;
}

using JsArithmetic = JsCallValue;

TEST_F(JsArithmetic, ScriptObjectModes) {
    RValue one = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&one, "1");
    RValue three = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&three, "3");
    const RValue unset = RValue_MakeEmpty(KIND_UNSET);
    const RValue nan = RValue_MakeReal(std::nan(""));
    // The instruction's operand selects the mode: "1" and 2 give "12" under add mode 1 but 3 under
    // mode 2. The remainder keeps the sign of the left operand, so -7 by 3 gives -1. Bit
    // operations drop the fraction, so 4.9 | 1 is 4 | 1, which is 5. A shift count uses its low
    // five bits, so 33 shifts by 1 and gives 2.
    const struct {
        const char* instruction;
        RValue left;
        RValue right;
        const char* expected; ///< the result's text, or the thrown error's
    } rows[] = {
        {"add.v.v 1", one, RValue_MakeReal(2), "12"},
        {"add.v.v 2", one, RValue_MakeReal(2), "3"},
        {"sub.v.v 1", three, RValue_MakeReal(1), "2"},
        {"mul.v.v 1", three, three, "9"},
        {"div.v.v 1", RValue_MakeReal(1), RValue_MakeReal(0), "Infinity"},
        {"mod.v.v 1", RValue_MakeReal(7), RValue_MakeReal(-0.0), "NaN"},
        {"mod.v.v 1", RValue_MakeReal(7), RValue_MakeReal(INFINITY), "7"},
        {"mod.v.v 1", RValue_MakeReal(-7), RValue_MakeReal(3), "-1"},
        {"mod.v.v 1", nan, RValue_MakeReal(3), "NaN"},
        {"and.v.v 1", RValue_MakeReal(6), three, "2"},
        {"or.v.v 1", RValue_MakeReal(4.9), one, "5"},
        {"xor.v.v 1", RValue_MakeReal(-1), RValue_MakeReal(1), "-2"},
        {"shl.v.v 1", RValue_MakeReal(1), RValue_MakeReal(33), "2"},
        {"shr.v.v 1", RValue_MakeReal(-8), RValue_MakeReal(1), "-4"},
        {"sub.v.v 1", unset, one, "ReferenceError: could not find variable before '-'"},
        {"sub.v.v 1", one, unset, "ReferenceError: could not find variable after '-'"},
        {"add.v.v 1", one, unset, "ReferenceError: could not find variable after '+' operator"},
        {"add.v.v 2", unset, one, "ReferenceError: could not find variable before '+'"},
        {"or.v.v 1", one, unset, "ReferenceError: could not find variable after '|'"},
        {"mul.v.v 1", unset, one, "ReferenceError: could not find lhs variable on multiply"},
    };
    for (const auto& row : rows) {
        JS_ResetExceptionState();
        // Each operand goes through PushOf, since the rows that expect a ReferenceError hold an
        // unset value that cannot be read as an argument.
        const RValue result =
            Run({PushOf(row.left, 0), PushOf(row.right, 1), row.instruction, "ret.v"}, {row.left, row.right});
        // The exception decides which text is compared. After a throw the run's result has no
        // meaning for the row and is not converted.
        const bool thrown = RValue_Kind(&JS_Exception().current) == KIND_OBJECT;
        EXPECT_EQ(thrown ? ThrownText() : ScriptText(result), row.expected) << row.instruction;
    }
    // Several rows use these two strings, so they are released only after the last row has run.
    RValue_Free(&one);
    RValue_Free(&three);
}

TEST_F(JsArithmetic, OneOperandModes) {
    RValue five = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&five, "5");
    // For not.v.v, mode 1 is logical, so 0 gives true and "5" gives false, while mode 2 is
    // bitwise, so "5" becomes the number 5 and then -6. For neg.v.v, mode 1 changes the sign and
    // mode 2 leaves 5 as it is. An unset operand throws with a message of its own for each mode
    // shown.
    const struct {
        const char* instruction;
        RValue operand;
        const char* expected;
    } rows[] = {
        {"neg.v.v 1", five, "-5"},
        {"neg.v.v 2", five, "5"},
        {"not.v.v 1", RValue_MakeReal(0), "true"},
        {"not.v.v 1", five, "false"},
        {"not.v.v 2", five, "-6"},
        {"neg.v.v 1", RValue_MakeEmpty(KIND_UNSET), "ReferenceError: could not find lhs variable in unary-"},
        {"neg.v.v 2", RValue_MakeEmpty(KIND_UNSET),
         "ReferenceError: could not find lhs variable in unary - #2"},
        {"not.v.v 2", RValue_MakeEmpty(KIND_UNSET),
         "ReferenceError: could not find lhs variable in binary not"},
        {"conv.v.v 2", five, "5"},
        {"conv.v.v 2", RValue_MakeEmpty(KIND_UNSET), "ReferenceError: could not find lhs variable on conv"},
    };
    for (const auto& row : rows) {
        JS_ResetExceptionState();
        // A single operand is always the run's argument 0, unless it is unset and PushOf takes the
        // other route.
        const RValue result = Run({PushOf(row.operand, 0), row.instruction, "ret.v"}, {row.operand});
        const bool thrown = RValue_Kind(&JS_Exception().current) == KIND_OBJECT;
        EXPECT_EQ(thrown ? ThrownText() : ScriptText(result), row.expected) << row.instruction;
    }
    // ToBoolean leaves a 4-byte bool.
    EXPECT_EQ(ScriptText(Run({"push.v arg.0", "conv.v.b 1", "ret.b"}, {five})), "true");
    // The expected text is a word and not 0 or 1, so the result must still be a boolean after it
    // is returned.
    EXPECT_EQ(ScriptText(Run({"push.v arg.0", "conv.v.b 1", "ret.b"}, {RValue_MakeReal(0)})), "false");
    RValue_Free(&five);
}

} // namespace
} // namespace vornak
