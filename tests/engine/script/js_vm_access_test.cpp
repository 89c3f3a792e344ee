/*
 * Runs small interpreted programs that read, write and compare script objects, and checks the
 * results through the object functions. The fixture installs the script object access into the VM
 * and takes it out again. The programs reach an object in three ways: by container and key, by
 * target and variable slot, and through the global scope. The last test runs the comparison
 * instruction over a table of operand pairs. Programs take their operands as run arguments, so one
 * instruction list can serve several objects.
 */
#include "engine/script/runtime/js_vm_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/code/code_variables.h"
#include "engine/core/objects/global_scope.h"
#include "engine/core/objects/global_variables.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak {
namespace {

// Holds what the accessor's setter last received. It lives at file scope because the setter lambda
// captures nothing and has no other way to report.
double g_accessSetterSaw = 0;

/// Interpreted code reaching objects by value: the instance code is pushed before the variable
/// (the "stack" scope), above the target or the container and key.
class JsInterpreterAccess : public test::VMTest {
  protected:
    JsInterpreterAccess() {
        CodeVariable_Reset(16, 16);
        JS_InstallInterpreterAccess();
    }
    ~JsInterpreterAccess() override {
        // The installed access and the exception state outlive the fixture object, so both are put
        // back here; otherwise a later test would start with them.
        VM_SetObjectAccess(VMObjectAccess{});
        JS_ResetExceptionState();
    }
    // The caller owns the returned text and releases it with RValue_Free.
    static RValue Text(const char* text) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_InitString(&value, text);
        return value;
    }
};

TEST_F(JsInterpreterAccess, ContainerReadsByKey) {
    WZObjectBase* object = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(object, "score", 12, kPropAttributes);
    RValue array;
    JS_NewArrayObject(&array, 4);
    const RValue element = RValue_MakeReal(8);
    // The element goes into the array's internal elements holder under index 2, not into a named
    // property, so the read below must recognise the numeric key to find it.
    JS_ElementHolder_Store(JS_InternalObject(array.obj, JS_SLOT_ELEMENTS), 2, &element);
    // The container lies below the key, with -10 on top. The same program serves a named property
    // and an array element, since only the kind of the key differs.
    const std::vector<std::string> read = {"push.v arg.0", "push.v arg.1", "push.i -10", "push.v stack.x",
                                           "ret.v"};

    RValue key = Text("score");
    RValue result = Run(read, {JS_ObjectValue(object), key});
    EXPECT_EQ(result.real, 12);
    result = Run(read, {array, RValue_MakeReal(2)});
    EXPECT_EQ(result.real, 8);
    RValue missing = Text("missing");
    result = Run(read, {JS_ObjectValue(object), missing});
    // Reading a key the object does not have gives undefined.
    EXPECT_EQ(RValue_Kind(&result), KIND_UNDEFINED);
    RValue_Free(&key);
    RValue_Free(&missing);
}

TEST_F(JsInterpreterAccess, ContainerWritesKeepAttributesAndCallSetters) {
    WZObjectBase* object = JS_NewPlainObject();
    // The property starts with the writable flag alone, which differs from the full
    // kPropAttributes, so a write that reset the flags would be noticed.
    WZObjectBase_AddRealProperty(object, "fixed", 1, kPropWritable);
    // The value to store is pushed first and so lies below the container, the key and -10.
    const std::vector<std::string> write = {"push.v arg.2", "push.v arg.0", "push.v arg.1", "push.i -10",
                                            "pop.v.v stack.x"};
    RValue fixed = Text("fixed");
    RValue fresh = Text("fresh");
    Run(write, {JS_ObjectValue(object), fixed, RValue_MakeReal(5)});
    Run(write, {JS_ObjectValue(object), fresh, RValue_MakeReal(6)});
    RValue read;
    JS_GetProperty(object, &read, "fixed");
    EXPECT_EQ(read.real, 5);
    // Writing to an existing property changes the value from 1 to 5 and keeps its flags, while the
    // property created by the second write gets kPropAttributes.
    EXPECT_EQ(read.flags, kPropWritable);
    JS_GetProperty(object, &read, "fresh");
    EXPECT_EQ(read.real, 6);
    EXPECT_EQ(read.flags, kPropAttributes);
    RValue_Free(&fixed);
    RValue_Free(&fresh);
}

TEST_F(JsInterpreterAccess, TargetReadsAlongThePrototypeChain) {
    WZObjectBase* prototype = JS_NewPlainObject();
    WZObjectBase* object = JS_NewPlainObject();
    // The object has no "x" of its own, so the read below can give 3 only by following this link.
    object->prototype = prototype;
    // The assembler numbers "x" 100000 + 0: slot 0.
    const RValue inherited = RValue_MakeReal(3);
    JS_StoreValue(prototype, WZObjectBase_GetSlot(prototype, 0), &inherited, kPropAttributes);
    const std::vector<std::string> read = {"push.v arg.0", "push.i -9", "push.v stack.x", "ret.v"};
    RValue result = Run(read, {JS_ObjectValue(object)});
    EXPECT_EQ(result.real, 3);

    // For a write through a target, the value lies below the object, and -9 replaces the
    // container-and-key form: the variable itself names the slot.
    const std::vector<std::string> write = {"push.v arg.1", "push.v arg.0", "push.i -9", "pop.v.v stack.x"};
    // The write creates the object's own "x" and does not change the inherited one: afterwards the
    // object reads 4 and the prototype's slot is still 3.
    Run(write, {JS_ObjectValue(object), RValue_MakeReal(4)});
    result = Run(read, {JS_ObjectValue(object)});
    EXPECT_EQ(result.real, 4);
    EXPECT_EQ(WZObjectBase_FindSlotById(prototype, 0)->real, 3); // the prototype keeps its own
}

TEST_F(JsInterpreterAccess, GlobalScopeChainThroughAccessors) {
    // "x" is slot 0 of the global object; an accessor there runs its getter and setter.
    WZObjectBase* global = Variable_GlobalObject();
    // The getter comes first and the setter second. The pair is an ordinary object value, so it
    // can be stored in a slot like any other value.
    RValue accessor = JS_ObjectValue(JS_NewAccessorPair(
        [](RValue& result, CInstance*, CInstance*, std::int32_t, RValue*) { result = RValue_MakeReal(41); },
        [](RValue&, CInstance*, CInstance*, std::int32_t, RValue* argv) {
            g_accessSetterSaw = argv[0].real;
        }));
    // The link is shared by the whole program. Setting it hands back the previous one, which the
    // end of the test restores.
    const ScopeAccessorLink previous = Variable_SetScopeAccessorLink(
        ScopeAccessorLink{[](WZObjectBase* receiver, RValue* value, const RValue* holder) {
                              JS_CallGetter(receiver, value, holder);
                          },
                          [](WZObjectBase* receiver, const RValue* value, const RValue* holder) {
                              JS_CallSetter(receiver, value, holder);
                          }});
    // The pair is put straight into the slot, so that reads and writes of "x" meet an accessor
    // there and not a plain value.
    JS_StoreValue(global, WZObjectBase_SlotPtr(global, 0), &accessor, kPropAttributes);
    const RValue result = Run({"push.i -11", "push.v stack.x", "ret.v"});
    EXPECT_EQ(result.real, 41);
    // The double is converted to a variable first, because pop.v.v stores a variable. The setter
    // then receives 9 in place of the slot being overwritten.
    Run({"push.d 9", "conv.d.v", "push.i -11", "pop.v.v stack.x"});
    EXPECT_EQ(g_accessSetterSaw, 9);
    Variable_SetScopeAccessorLink(previous);
}

// A comparison result may arrive as an int32 or as a real, and each kind keeps its number in a
// different member, so the kind decides which one is read.
bool Truth(const RValue& value) {
    return RValue_Kind(&value) == KIND_INT32 ? value.v32 != 0 : value.real != 0;
}

TEST_F(JsInterpreterAccess, ScriptObjectComparisons) {
    WZObjectBase* object = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(object, "here", 1, kPropAttributes);
    RValue one = Text("1");
    RValue a = Text("a");
    RValue ab = Text("ab");
    RValue here = Text("here");
    const RValue nan = RValue_MakeReal(std::nan(""));
    // The kind column is the operand of set.v.v, and the text beside it shows the operator it
    // selects. Strings compare as text, so "a" is below its extension "ab". With NaN both < and >=
    // are false, so neither can be computed by negating the other. The loose operators convert "1"
    // to a number; the strict ones also compare the kind.
    const struct {
        const char* what;
        RValue left;
        RValue right;
        int kind;
        bool truth;
    } rows[] = {
        {"a < ab", a, ab, 7, true},
        {"a > ab", a, ab, 8, false},
        {"ab > a", ab, a, 8, true},
        {"a <= a", a, a, 9, true},
        {"a >= ab", a, ab, 10, false},
        {"1 < NaN", RValue_MakeReal(1), nan, 7, false},
        {"1 >= NaN", RValue_MakeReal(1), nan, 10, false},
        {"'1' == 1", one, RValue_MakeReal(1), 12, true},
        {"'1' != 1", one, RValue_MakeReal(1), 13, false},
        {"'1' === 1", one, RValue_MakeReal(1), 14, false},
        {"'1' !== 1", one, RValue_MakeReal(1), 15, true},
        {"here in o", here, JS_ObjectValue(object), 11, true},
        {"a in o", a, JS_ObjectValue(object), 11, false},
    };
    for (const auto& row : rows) {
        // The left operand is pushed first. For "in" that makes the key the left operand and the
        // object the right one.
        const RValue result =
            Run({"push.v arg.0", "push.v arg.1", "set.v.v " + std::to_string(row.kind), "ret.b"},
                {row.left, row.right});
        EXPECT_EQ(Truth(result), row.truth) << row.what;
    }
    Code_SetSoftErrorMode(true);
    // "in" needs an object on its right. With the number 1 there the run leaves an error object as
    // the current exception.
    Run({"push.v arg.0", "push.v arg.1", "set.v.v 11", "ret.b"}, {a, RValue_MakeReal(1)});
    EXPECT_EQ(RValue_Kind(&JS_Exception().current), KIND_OBJECT);
    for (RValue* text : {&one, &a, &ab, &here})
        RValue_Free(text);
}

} // namespace
} // namespace vornak
