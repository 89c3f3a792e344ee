/*
 * Installs the script runtime into the engine's links and checks that core code reaches script
 * functions through them: printing a value, calling a method and running scope accessors. The
 * links are global, so the fixture saves or clears them around each test.
 */
#include "engine/script/runtime/js_runtime.h"

#include <gtest/gtest.h>

#include "engine/core/objects/global_scope.h"
#include "engine/core/objects/object_runtime_link.h"
#include "engine/core/values/value_object_hooks.h"
#include "engine/core/values/value_text.h"
#include "engine/script/convert/js_convert.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

/// Installs the runtime for one test and puts the previous links back afterwards.
class JsRuntime : public test::JsFixture {
  protected:
    // The members copy the current links before the body installs the runtime; copying afterwards
    // would save the runtime's own links and restore nothing.
    JsRuntime() : m_link(g_objectRuntimeLink), m_hooks(g_valueObjectHooks) { JS_InstallRuntime(); }
    ~JsRuntime() override {
        ObjectRuntime_SetLink(m_link);
        Value_SetObjectHooks(m_hooks);
        // The accessor link and the default value hook are not saved, so they go back to empty and
        // not to an earlier value.
        Variable_SetScopeAccessorLink(ScopeAccessorLink{});
        JS_SetDefaultValueHook(nullptr);
    }

    ObjectRuntimeLink m_link;
    ValueObjectHooks m_hooks;
};

VORNAK_BUILTIN(Describe) {
    RValue_SetString(&result, "described");
}
// Stores its argument on the receiver, so a later read of "probe" shows both the value passed and
// the object the setter ran on.
VORNAK_BUILTIN(SetProbe) {
    WZObjectBase_AddValueProperty(JS_ObjectOf(self), "probe", &argv[0], 7);
}

TEST_F(JsRuntime, ValuesPrintAndCallThroughTheRuntime) {
    WZObjectBase* object = JS_NewPlainObject();
    RValue method = JS_ObjectValue(JS_NewNativeFunction(Describe, 0));
    WZObjectBase_AddValueProperty(object, "toString", &method, kPropHidden);
    const RValue value = JS_ObjectValue(object);
    // The text comes from the object's own toString, so core printing must have called into the
    // script runtime.
    EXPECT_EQ(RValue_ToStdString(&value), "described");
    EXPECT_STREQ(RValue_TypeName(&method), "method");
    EXPECT_TRUE(g_objectRuntimeLink.isCallable(&method));

    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    g_objectRuntimeLink.callIfCallable(object, &result, &method, 0, nullptr);
    EXPECT_STREQ(RValue_GetCString(&result), "described");
    RValue_Free(&result);
    // Names still resolve through the name tables after the install.
    EXPECT_GE(g_objectRuntimeLink.findOrAddSlot(object, "fresh"), 0);
}

TEST_F(JsRuntime, ScopeAccessorsRunTheirFunctions) {
    WZObjectBase* receiver = JS_NewPlainObject();
    const RValue accessor = JS_ObjectValue(JS_NewAccessorPair(Describe, SetProbe));
    // Setting a link hands back the previous one. Swapping in an empty link is thus the way to get
    // hold of the installed one, which is put back at once.
    const ScopeAccessorLink link = Variable_SetScopeAccessorLink(ScopeAccessorLink{});
    Variable_SetScopeAccessorLink(link);
    RValue read = RValue_MakeEmpty(KIND_UNDEFINED);
    link.callGetter(receiver, &read, &accessor);
    EXPECT_STREQ(RValue_GetCString(&read), "described");
    RValue_Free(&read);
    const RValue five = RValue_MakeReal(5);
    link.callSetter(receiver, &five, &accessor);
    RValue probe;
    JS_GetProperty(receiver, &probe, "probe");
    // Read from the receiver, so 5 here proves that the setter got this object as self.
    EXPECT_EQ(probe.real, 5);
}

} // namespace
} // namespace vornak
