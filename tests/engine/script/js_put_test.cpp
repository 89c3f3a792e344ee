/*
 * Checks the rules for assigning to a property: whether a write is allowed, where it lands and
 * which attributes result. JS_CanPut answers the question alone, while JS_Put also acts on it, and
 * its last argument decides whether a refusal throws. The cases then read the receiver's own
 * property, so a value found through a prototype cannot pass for one written on the child.
 */
#include "engine/script/objects/js_put.h"

#include <gtest/gtest.h>

#include "engine/script/calls/js_function_natives.h"
#include "engine/script/objects/js_elements.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

// RecordSet leaves what it was called with in these two globals. They are not reset between tests,
// so a test that reads them must first make the setter run.
double g_setterSaw = 0;
WZObjectBase* g_setterSelf = nullptr;

VORNAK_BUILTIN(RecordSet) {
    // The receiver is kept so the test can tell the object assigned to from the prototype that
    // holds the accessor.
    g_setterSelf = JS_ObjectOf(self);
    g_setterSaw = argv[0].real;
}
VORNAK_BUILTIN(PutNothing) {}

class JsPut : public test::JsFixture {
  protected:
    // Looks at the object itself without climbing to its prototypes; a missing name comes back as
    // KIND_UNSET.
    static RValue Own(WZObjectBase* object, const char* name) {
        RValue own;
        JS_GetOwnPropertyDispatch(object, &own, name);
        return own;
    }
    static std::uint32_t OwnKind(WZObjectBase* object, const char* name) {
        const RValue own = Own(object, name);
        return RValue_Kind(&own);
    }
};

TEST_F(JsPut, ExistingPropertiesKeepTheirAttributesAndNewOnesGetAll) {
    WZObjectBase* object = JS_NewPlainObject();
    const RValue one = RValue_MakeReal(1);
    WZObjectBase_AddValueProperty(object, "hidden", &one, kPropHidden);
    const RValue two = RValue_MakeReal(2);
    EXPECT_EQ(JS_Put(object, &two, "hidden", false), JS_PUT_WRITTEN);
    EXPECT_EQ(Own(object, "hidden").real, 2);
    EXPECT_EQ(Own(object, "hidden").flags, kPropHidden);
    EXPECT_EQ(JS_Put(object, &two, "fresh", false), JS_PUT_WRITTEN);
    EXPECT_EQ(Own(object, "fresh").flags, kPropAttributes);
}

TEST_F(JsPut, InheritedReadOnlyDataBlocksTheWrite) {
    WZObjectBase* parent = JS_NewPlainObject();
    const RValue one = RValue_MakeReal(1);
    // Enumerable without the writable bit: this is what makes the property read-only for the
    // child.
    WZObjectBase_AddValueProperty(parent, "fixed", &one, kPropEnumerable);
    WZObjectBase* child = JS_NewPlainObject();
    child->prototype = parent;
    EXPECT_FALSE(JS_CanPut(child, "fixed"));
    const RValue two = RValue_MakeReal(2);
    EXPECT_EQ(JS_Put(child, &two, "fixed", false), JS_PUT_NOTHING);
    // The quiet refusal must leave no thrown object, which has to be checked before the next put
    // throws one.
    EXPECT_NE(RValue_Kind(&JS_Exception().current), KIND_OBJECT);
    EXPECT_EQ(JS_Put(child, &two, "fixed", true), JS_PUT_REJECTED);
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
    // Neither refused write may have created a property on the child that would shadow the
    // parent's.
    EXPECT_EQ(OwnKind(child, "fixed"), KIND_UNSET);
}

TEST_F(JsPut, NonExtensibleObjectsTakeNoNewNames) {
    WZObjectBase* object = JS_NewPlainObject();
    object->flags &= ~kObjectExtensible;
    EXPECT_FALSE(JS_CanPut(object, "absent"));
    // The same refusal is expected with no prototype to search, so the answer then rests on the
    // extensible bit alone; setting that bit again makes the write possible.
    object->prototype = nullptr;
    EXPECT_FALSE(JS_CanPut(object, "absent"));
    object->flags |= kObjectExtensible;
    EXPECT_TRUE(JS_CanPut(object, "absent"));
}

TEST_F(JsPut, InheritedSettersRunWithTheReceiver) {
    JS_InitFunction();
    WZObjectBase* parent = JS_NewPlainObject();
    const RValue accessor = JS_ObjectValue(JS_NewAccessorPair(PutNothing, RecordSet));
    WZObjectBase_AddValueProperty(parent, "x", &accessor, kPropHidden);
    WZObjectBase* child = JS_NewPlainObject();
    child->prototype = parent;
    const RValue five = RValue_MakeReal(5);
    EXPECT_EQ(JS_Put(child, &five, "x", true), 0);
    EXPECT_EQ(g_setterSelf, child);
    EXPECT_EQ(g_setterSaw, 5);
    // The setter took the value, so the child gains no property of its own.
    EXPECT_EQ(OwnKind(child, "x"), KIND_UNSET);
}

TEST_F(JsPut, AnAccessorWithoutSetterCannotBeWritten) {
    WZObjectBase* object = JS_NewPlainObject();
    // Built by hand because JS_NewAccessorPair takes both functions: a two-slot object whose kind
    // marks it as an accessor, with neither slot filled.
    WZObjectBase* holder = WZObjectBase_AllocFromPool(2, KIND_UNSET, false);
    holder->objectKind = OBJECT_KIND_ACCESSOR;
    const RValue accessor = JS_ObjectValue(holder);
    WZObjectBase_AddValueProperty(object, "getterOnly", &accessor, kPropHidden);
    EXPECT_FALSE(JS_CanPut(object, "getterOnly"));
}

TEST_F(JsPut, ArgumentsElementsAreWrittenInTheirHolder) {
    JS_InitFunction();
    RValue args[] = {RValue_MakeReal(1), RValue_MakeReal(2)};
    RValue arguments;
    JS_CreateArgumentsObject(&arguments, JS_NewNativeFunction(PutNothing, 0), 2, args, true);
    const RValue nine = RValue_MakeReal(9);
    const struct {
        const char* name;
        double read;
    } cases[] = {{"1", 9}, {"", 9}, {"length", 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(JS_Put(arguments.obj, &nine, c.name, true), JS_PUT_WRITTEN) << c.name;
        EXPECT_EQ(Own(arguments.obj, c.name).real, c.read) << c.name;
    }
    EXPECT_EQ(Own(arguments.obj, "length").flags, kPropHidden);
    WZObjectBase* holder = JS_InternalObject(arguments.obj, JS_SLOT_ELEMENTS);
    // Writing 9 to length changes that property alone; the holder keeps the two slots made for the
    // two arguments.
    EXPECT_EQ(holder->slotCount, 2);
    // The element keeps the attributes it had.
    EXPECT_EQ(Own(arguments.obj, "0").flags, kPropAttributes);
}

} // namespace
} // namespace vornak
