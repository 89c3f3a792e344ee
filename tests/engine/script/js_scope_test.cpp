/*
 * Runs small bytecode programs to check how script code finds variables through scopes: a
 * function's own locals, the locals and arguments of its creator, and the global scope with the
 * built-ins behind it. Scopes are objects linked by outerScope, and a variable id is a slot number
 * plus kScriptVariableIdBase. Slot numbers follow the order in which names are first used, so the
 * order of scripts and instructions in a test matters. One fixture runs functions under the hooks,
 * the other builds the runtime on the game's global object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/objects/global_scope.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/calls/js_function_natives.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/runtime/js_hooks.h"
#include "engine/script/runtime/js_startup.h"
#include "engine/script/runtime/js_vm_access.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "tests/engine/core/gc_fixture.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak {
namespace {

/// Bits of a code's argument word: it uses `arguments`.
constexpr std::uint16_t kUsesArguments = 1u << 13;

/// Scripts run as function objects under the runtime, with its hooks and callv installed.
class JsScopes : public test::VMTest {
  protected:
    JsScopes() {
        // Starts each test with a fresh name table, so the first variable a test names gets slot
        // 0, the one used for the Arguments object.
        CodeVariable_Reset(16, 16);
        JS_RegisterHooks();
        JS_InitFunction();
        JS_InstallInterpreterAccess();
    }
    ~JsScopes() override {
        // The access table is shared by the whole VM, so it is emptied for tests that run without
        // scripts.
        VM_SetObjectAccess(VMObjectAccess{});
        JS_ResetExceptionState();
    }

    /// Calls script `index` as a function object with `args` and this = a plain object.
    static RValue CallScript(std::int32_t index, std::vector<RValue> args) {
        CScriptRef* function = JS_NewScriptFunction(Script_Get(index));
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_CallFunctionObject(JS_NewPlainObject(), &result, function, static_cast<std::int32_t>(args.size()),
                              args.data());
        return result;
    }
    static double Number(WZObjectBase* object, const char* name) {
        RValue value;
        JS_GetProperty(object, &value, name);
        // No test here expects a negative property, so -1 marks one that is missing or not a
        // number.
        return RValue_Kind(&value) == KIND_NUMBER ? value.real : -1;
    }
};

TEST_F(JsScopes, AClosureReadsAndWritesItsCreatorsLocalsOutward) {
    // inner sets count, found one scope out, and answers what it reads back.
    AddScript("inner", {"push.d 5", "conv.d.v", "push.i -12", "pop.v.v stack.count", "push.i -12",
                        "push.v stack.count", "ret.v"});
    // Script 0 is addressed as 100000, and the script_ref call turns it into a function bound to
    // the running code's locals. The 7 lies beneath the function on the stack and is no argument,
    // as call.v 0 passes none.
    const RValue result = Run({"push.d 1", "conv.d.v", "pop.v.v local.count", "push.i 100000", "conv.i.v",
                               "call.i @@script_ref@@(1)", "pop.v.v local.f", "push.d 7", "conv.d.v",
                               "push.v local.f", "call.v 0", "pop.v.v local.answer", "push.v local.count",
                               "push.v local.answer", "add.v.v", "ret.v"});
    // The sum is 5 + 5. Had the closure written a variable of its own, the creator's count would
    // still be 1 and the sum 6.
    EXPECT_EQ(result.real, 10) << "the creator's local became 5 and the closure read 5";
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(JsScopes, ACapturedScopeOutlivesTheCodeThatMadeIt) {
    AddScript("inner", {"push.i -12", "push.v stack.count", "ret.v"});
    const RValue closure = Run({"push.d 4", "conv.d.v", "pop.v.v local.count", "push.i 100000", "conv.i.v",
                                "call.i @@script_ref@@(1)", "ret.v"});
    // Guards the cast to CScriptRef below.
    ASSERT_EQ(RValue_Kind(&closure), KIND_OBJECT);
    // More code takes locals objects from the pool meanwhile.
    Run({"push.d 9", "conv.d.v", "pop.v.v local.count"});
    // The creator has returned, and the later run stored 9 under the same name. An answer of 4
    // shows that the closure kept its creator's locals object from being reused.
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_CallFunctionObject(JS_NewPlainObject(), &result, static_cast<CScriptRef*>(closure.obj), 0, nullptr);
    EXPECT_EQ(result.real, 4);
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(JsScopes, TheNearestScopeHoldingTheVariableWins) {
    WZObjectBase* outer = WZObjectBase_AllocFromPool(4, KIND_UNSET, true);
    WZObjectBase* inner = WZObjectBase_AllocFromPool(4, KIND_UNSET, true);
    inner->outerScope = outer;
    // Stands for slot 2 in both objects, since the id is the base plus the slot.
    constexpr std::int32_t kId = kScriptVariableIdBase + 2;
    outer->slots[2] = RValue_MakeReal(1);
    RValue value = RValue_MakeEmpty(KIND_UNSET);
    // The inner slot exists but is unset, which counts as not holding the variable, so the search
    // moves outward.
    ASSERT_TRUE(Variable_GetInLocalsChain(inner, kId, kNoArrayIndex, &value));
    EXPECT_EQ(value.real, 1);
    inner->slots[2] = RValue_MakeReal(2);
    // Cleared so that the check after the write can tell whether setting replaced the flags as
    // well.
    inner->slots[2].flags = 0;
    ASSERT_TRUE(Variable_GetInLocalsChain(inner, kId, kNoArrayIndex, &value));
    EXPECT_EQ(value.real, 2);
    RValue three = RValue_MakeReal(3);
    // The write stops at the nearest holder; the outer slot must still read 1.
    ASSERT_TRUE(Variable_SetInLocalsChain(inner, kId, kNoArrayIndex, &three));
    EXPECT_EQ(inner->slots[2].real, 3);
    EXPECT_EQ(inner->slots[2].flags, 0u) << "the slot keeps its flags";
    EXPECT_EQ(outer->slots[2].real, 1);
    // Slot 3 is unset in both scopes, so get and set fail instead of creating the variable.
    EXPECT_FALSE(Variable_GetInLocalsChain(inner, kId + 1, kNoArrayIndex, &value));
    EXPECT_FALSE(Variable_SetInLocalsChain(inner, kId + 1, kNoArrayIndex, &three)) << "nothing holds it";
}

TEST_F(JsScopes, DeletingATargetsPropertyRemovesIt) {
    // The property's id is the runtime's slot for its name, as a game's loader binds it, and
    // the name is found by that slot.
    m_symbols.NameVariable("p", kScriptVariableIdBase + CodeVariable_FindOrAdd(nullptr, "p"));
    // A global switch, so it is turned off again at the end of the test.
    CodeVariable_SetExtendedCodeEntries(true);
    // Makes a function, stores 5 in its property p and deletes it again. The delete, pop.v.~,
    // leaves its answer on the stack, where the last instruction takes it into local.deleted.
    const std::vector<std::string> setAndDelete{
        "push.i 100000",        "conv.i.v",  "call.i @@script_ref@@(1)",
        "pop.v.v local.f",      "push.d 5",  "conv.d.v",
        "push.v local.f",       "push.i -9", "pop.v.v stack.p",
        "push.v local.f",       "push.i -9", "pop.v.~ stack.p",
        "pop.v.v local.deleted"};
    AddScript("six", {"push.i 6", "conv.i.v", "ret.v"});
    EXPECT_EQ(test::Text(Run(test::Then(setAndDelete, {"push.v local.deleted", "ret.v"}))), "1");
    // The whole sequence runs again on a new function object, then reads p: a deleted property
    // reads as undefined and raises no error.
    const RValue after =
        Run(test::Then(setAndDelete, {"push.v local.f", "push.i -9", "push.v stack.p", "ret.v"}));
    EXPECT_EQ(RValue_Kind(&after), KIND_UNDEFINED);
    EXPECT_FALSE(Code_ErrorFlag());
    CodeVariable_SetExtendedCodeEntries(false);
}

TEST_F(JsScopes, AScriptNameTheGlobalScopeLeavesUnsetCallsTheScript) {
    AddScript("six", {"push.i 6", "conv.i.v", "ret.v"});
    // Gives the name a slot without a value. The read from the global scope then finds it unset
    // and falls back to the script called "six".
    CodeVariable_FindOrAddName("six");
    EXPECT_EQ(
        test::Text(Run({"push.i 1", "conv.i.v", "push.i -11", "push.v stack.six", "call.v 0", "ret.v"})),
        "6");
}

TEST_F(JsScopes, WritingAVariableNoScopeHoldsFails) {
    // Position 0 means the message has to begin with this text; what follows it is left open.
    EXPECT_EQ(ErrorOf({"push.d 1", "conv.d.v", "push.i -12", "pop.v.v stack.nowhere"})
                  .find("Pop :: Execution Error - Variable set failed"),
              0u);
}

TEST_F(JsScopes, DeclaringALocalResetsTheFramesOwnSlot) {
    // The declaration (pop of type 9) leaves x undefined; slot 0 (the Arguments object's) keeps
    // its value.
    const RValue zero = Run({"push.d 1", "conv.d.v", "pop.v.v local.zero", "push.i -12", "pop.v.u stack.zero",
                             "push.v local.zero", "ret.v"});
    EXPECT_EQ(zero.real, 1);
    const RValue x = Run({"push.d 3", "conv.d.v", "pop.v.v local.x", "push.i -12", "pop.v.u stack.x",
                          "push.v local.x", "ret.v"});
    EXPECT_EQ(RValue_Kind(&x), KIND_UNDEFINED);
    // Through any other code it stores an unset value: here into self, which this code has not.
    EXPECT_EQ(ErrorOf({"push.i -1", "pop.v.u stack.x"}),
              "Pop :: Execution Error - Variable set failed <unknown variable> - read only variable?");
}

TEST_F(JsScopes, TheArgumentsObjectCountsTheArgumentsGivenAndReachesTheDeclaredCount) {
    // "arguments" is the first variable named, so slot 0 of the locals object.
    AddScript("three", {"push.v local.arguments", "ret.v"});
    // The low bits give the declared count, here 3, and bit 13 asks for the Arguments object.
    m_buffers.back()->argumentsWord = 3 | kUsesArguments;
    const RValue result = CallScript(0, {RValue_MakeReal(4)});
    ASSERT_EQ(RValue_Kind(&result), KIND_OBJECT);
    WZObjectBase* arguments = result.obj;
    EXPECT_STREQ(arguments->className, "Arguments");
    EXPECT_EQ(Number(arguments, "length"), 1);
    EXPECT_EQ(Number(arguments, "0"), 4);
    for (const char* padded : {"1", "2"}) {
        RValue element;
        JS_GetProperty(arguments, &element, padded);
        // JS_GetProperty answers KIND_UNSET for a missing name, so undefined here means the
        // element exists: one argument was given, and the other two of the declared three are
        // filled in.
        EXPECT_EQ(RValue_Kind(&element), KIND_UNDEFINED) << padded;
    }
    RValue callee;
    JS_GetProperty(arguments, &callee, "callee");
    EXPECT_EQ(RValue_Kind(&callee), KIND_OBJECT);
}

TEST_F(JsScopes, CodeWithoutArgumentsGetsNone) {
    AddScript("plain", {"push.v local.arguments", "ret.v"});
    // One declared argument with bit 13 clear, so no Arguments object is made.
    m_buffers.back()->argumentsWord = 1;
    // Lets the failing read set the error flag the test looks at; switched back straight after the
    // call, as the mode is global.
    Code_SetSoftErrorMode(true);
    CallScript(0, {RValue_MakeReal(4)});
    Code_SetSoftErrorMode(false);
    EXPECT_TRUE(Code_ErrorFlag()) << "slot 0 stays an ordinary unset local";
}

TEST_F(JsScopes, AClosureReachesItsCreatorsArgumentsScopesOut) {
    // arg.257: one scope out, argument 1; arg.256: one scope out, argument 0.
    AddScript("reader", {"push.d 5", "conv.d.v", "pop.v.v arg.256", "push.v arg.256", "push.v arg.257",
                         "add.v.v", "ret.v"});
    // "arguments" is named first, so slot 0 of the locals object.
    AddScript("maker",
              {"push.v local.arguments", "popz.v", "push.i 100000", "conv.i.v", "call.i @@script_ref@@(1)",
               "pop.v.v local.f", "push.d 7", "conv.d.v", "push.v local.f", "call.v 0", "ret.v"});
    // The maker's first instruction names "arguments" and popz.v drops the value; the read is
    // there to claim slot 0.
    m_buffers.back()->argumentsWord = 2 | kUsesArguments;
    // Script 1 is the maker. It creates the reader, script 0, and calls it, so the values 10 and
    // 20 belong to the scope one step out.
    const RValue result = CallScript(1, {RValue_MakeReal(10), RValue_MakeReal(20)});
    // The reader adds 5 and 20; without its write reaching the creator's object the sum would be
    // 30.
    EXPECT_EQ(result.real, 25) << "argument 0 became 5 in the creator's Arguments object, argument 1 is 20";
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(JsScopes, AnArgumentScopeBeyondTheChainIsReported) {
    // The operand is 256 times the scopes to go out plus the argument's index: 513 = 2 * 256 + 1,
    // which the message shows as '2 / 1'.
    EXPECT_EQ(
        ErrorOf({"push.v arg.513", "ret.v"}).find("Unable to find any instance for argument scope '2 / 1'"),
        0u);
}

/// A game with a built-in function, its runtime built on the game's global variable object with
/// the collector on, as the game runs it.
class JsGlobalScope : public test::VMTest {
  protected:
    JsGlobalScope() {
        CodeVariable_Reset(16, 16);
        // Added before JS_InitPrototypes so that the function is there when the runtime builds its
        // scope of built-ins.
        Function_Add("ds_map_find_value", FindValue, 2, false);
        JS_Globals() = JSRuntimeGlobals{};
        JS_InitPrototypes();
    }
    ~JsGlobalScope() override {
        // The runtime's globals point at the game's global object, so they are cleared before that
        // object is freed.
        JS_Globals() = JSRuntimeGlobals{};
        JS_ResetExceptionState();
        // Before the collector finishes, which disposes of every object.
        Variable_FreeGlobalObject();
    }
    static VORNAK_BUILTIN(FindValue) { result = RValue_MakeReal(argc); }
    static RValue ReadInScope(const char* name) {
        RValue value = RValue_MakeEmpty(KIND_UNSET);
        // Goes from name to slot to id and then searches the scopes, so a name is found the way
        // running code would find it.
        const std::int32_t slot = JS_FindPropertyId(name);
        EXPECT_GE(slot, 0) << name;
        EXPECT_TRUE(Variable_GetInScope(slot + kScriptVariableIdBase, kNoArrayIndex, &value)) << name;
        return value;
    }

    // As a member it starts before the constructor's body and ends after the destructor's, so the
    // collector is on during setup and still there when the global object is freed.
    test::GCScope m_collector;
};

TEST_F(JsGlobalScope, TheGlobalScopeIsTheGameGlobalsWithTheBuiltinsOutward) {
    WZObjectBase* global = JS_Globals().globalScope;
    EXPECT_EQ(global, Variable_GlobalObject());
    RValue tx;
    JS_GetOwnPropertyDispatch(global, &tx, "tx");
    ASSERT_EQ(RValue_Kind(&tx), KIND_OBJECT);
    // The global object's "tx" property is also its outer scope, and the chain ends there.
    EXPECT_EQ(global->outerScope, tx.obj);
    EXPECT_EQ(tx.obj->outerScope, nullptr);
    // A built-in is found one scope out; the global object's own names come first.
    const RValue function = ReadInScope("ds_map_find_value");
    ASSERT_EQ(RValue_Kind(&function), KIND_OBJECT);
    EXPECT_TRUE(JS_IsCallableObject(function.obj));
    RValue length;
    JS_GetProperty(function.obj, &length, "length");
    // The declared argument count passed to Function_Add becomes the function's length.
    EXPECT_EQ(length.real, 2);
    const RValue self = ReadInScope("global");
    EXPECT_EQ(self.obj, global);
}

TEST_F(JsGlobalScope, TheGlobalScopeHookAnswersIt) {
    // This fixture does not register the hooks itself, so it has to happen before the program
    // calls one.
    JS_RegisterHooks();
    const RValue result = Run({"call.i @@GlobalScope@@(0)", "ret.v"});
    ASSERT_EQ(RValue_Kind(&result), KIND_OBJECT);
    EXPECT_EQ(result.obj, Variable_GlobalObject());
}

} // namespace
} // namespace vornak
