#include "engine/script/js_vm_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code_variables.h"
#include "engine/script/js_elements.h"
#include "engine/script/js_exception.h"
#include "engine/script/js_function.h"
#include "engine/script/js_object.h"
#include "engine/vm/vm_object_access.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak {
namespace {

/// Interpreted code reaching objects by value: the instance code is pushed before the variable
/// (the "stack" scope), above the target or the container and key.
class JsInterpreterAccess : public test::VMTest {
  protected:
    JsInterpreterAccess() {
        CodeVariable_Reset(16, 16);
        JS_InstallInterpreterAccess();
    }
    ~JsInterpreterAccess() override {
        VM_SetObjectAccess(VMObjectAccess{});
        JS_ResetExceptionState();
    }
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
    JS_ElementHolder_Store(JS_InternalObject(array.obj, JS_SLOT_ELEMENTS), 2, &element);
    const std::vector<std::string> read = {"push.v arg.0", "push.v arg.1", "push.i -10", "push.v stack.x", "ret.v"};

    RValue key = Text("score");
    RValue result = Run(read, {JS_ObjectValue(object), key});
    EXPECT_EQ(result.real, 12);
    result = Run(read, {array, RValue_MakeReal(2)});
    EXPECT_EQ(result.real, 8);
    RValue missing = Text("missing");
    result = Run(read, {JS_ObjectValue(object), missing});
    EXPECT_EQ(RValue_Kind(&result), KIND_UNDEFINED);
    RValue_Free(&key);
    RValue_Free(&missing);
}

TEST_F(JsInterpreterAccess, ContainerWritesKeepAttributesAndCallSetters) {
    WZObjectBase* object = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(object, "fixed", 1, kPropWritable);
    const std::vector<std::string> write = {"push.v arg.2", "push.v arg.0", "push.v arg.1",
                                            "push.i -10",   "pop.v.v stack.x"};
    RValue fixed = Text("fixed");
    RValue fresh = Text("fresh");
    Run(write, {JS_ObjectValue(object), fixed, RValue_MakeReal(5)});
    Run(write, {JS_ObjectValue(object), fresh, RValue_MakeReal(6)});
    RValue read;
    JS_GetProperty(object, &read, "fixed");
    EXPECT_EQ(read.real, 5);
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
    object->prototype = prototype;
    // The assembler numbers "x" 100000 + 0: slot 0.
    const RValue inherited = RValue_MakeReal(3);
    JS_StoreValue(prototype, WZObjectBase_GetSlot(prototype, 0), &inherited, kPropAttributes);
    const std::vector<std::string> read = {"push.v arg.0", "push.i -9", "push.v stack.x", "ret.v"};
    RValue result = Run(read, {JS_ObjectValue(object)});
    EXPECT_EQ(result.real, 3);

    const std::vector<std::string> write = {"push.v arg.1", "push.v arg.0", "push.i -9", "pop.v.v stack.x"};
    Run(write, {JS_ObjectValue(object), RValue_MakeReal(4)});
    result = Run(read, {JS_ObjectValue(object)});
    EXPECT_EQ(result.real, 4);
    EXPECT_EQ(WZObjectBase_FindSlotById(prototype, 0)->real, 3); // the prototype keeps its own
}

} // namespace
} // namespace vornak
