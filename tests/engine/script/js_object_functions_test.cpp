/*
 * Checks the functions on the script's Object constructor and the methods on Object.prototype.
 * Objects and descriptors are built natively, passed through the script functions, and then
 * inspected through those functions or by reading own properties and their flags directly. A
 * refused call is seen as a TypeError through ThrownText, and several tests also check what such a
 * call left on its target.
 */
#include "engine/script/standard/js_object_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

class JsObjectFunctions : public test::JsStandardFixture {
  protected:
    JsObjectFunctions() : m_object(Global("Object")) {}

    // The trailing underscore keeps this apart from the fixture's Object, which wraps a pointer as
    // a value and appears in the same expressions.
    RValue Object_(const char* name, std::vector<RValue> args) {
        return Call(m_object, name, m_object, args);
    }
    // True needs a bool that is not zero. Any other kind counts as false, so a false answer alone
    // does not prove that the function returned a bool.
    bool Is(const char* test, WZObjectBase* object) {
        const RValue answer = Object_(test, {Object(object)});
        return RValue_Kind(&answer) == KIND_BOOL && answer.real != 0;
    }
    /// The elements of an Array as texts.
    static std::vector<std::string> Elements(const RValue& array) {
        std::vector<std::string> texts;
        // An Array keeps its elements in the slots of a separate holder object. Without a holder
        // the list is empty.
        WZObjectBase* holder = JS_InternalObject(array.obj, JS_SLOT_ELEMENTS);
        for (std::int32_t i = 0; holder != nullptr && i < holder->slotCount; ++i)
            texts.push_back(Text(holder->slots[i]));
        return texts;
    }
    // A descriptor is an ordinary object with fields such as value, writable or get; the separate
    // name only marks its role in the tests.
    static WZObjectBase* Descriptor(std::initializer_list<std::pair<const char*, RValue>> fields) {
        return Plain(fields);
    }

    WZObjectBase* m_object;
};

TEST_F(JsObjectFunctions, DescriptorsOfOwnProperties) {
    // The property u exists but holds undefined, and the lookup below answers for it as it does
    // for a name that is absent.
    WZObjectBase* object = Plain({{"a", RValue_MakeReal(1)}, {"u", RValue_MakeEmpty(KIND_UNDEFINED)}});
    const RValue descriptor = Object_("getOwnPropertyDescriptor", {Object(object), String("a")});
    ASSERT_EQ(RValue_Kind(&descriptor), KIND_OBJECT);
    EXPECT_EQ(Text(Own(descriptor.obj, "value")), "1");
    for (const char* name : {"writable", "enumerable", "configurable"})
        EXPECT_EQ(Text(Own(descriptor.obj, name)), "true") << name;
    for (const char* absent : {"u", "missing"}) {
        const RValue none = Object_("getOwnPropertyDescriptor", {Object(object), String(absent)});
        EXPECT_EQ(RValue_Kind(&none), KIND_UNDEFINED) << absent;
    }
}

TEST_F(JsObjectFunctions, RejectedDescriptorsThrow) {
    // Any function object will do as an accessor, and the Object constructor is one.
    WZObjectBase* getter = Global("Object");
    // The first two mix a data field (value, writable) with an accessor field (get, set), which a
    // descriptor may not do. The third has a getter that cannot be called.
    const std::vector<WZObjectBase*> rejected = {
        Descriptor({{"value", RValue_MakeReal(1)}, {"get", Object(getter)}}),
        Descriptor({{"writable", RValue_MakeBool(true)}, {"set", Object(getter)}}),
        Descriptor({{"get", RValue_MakeReal(3)}}),
    };
    for (WZObjectBase* descriptor : rejected) {
        WZObjectBase* target = JS_NewPlainObject();
        JS_ResetExceptionState();
        Object_("defineProperty", {Object(target), String("x"), Object(descriptor)});
        EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
        const RValue own = Own(target, "x");
        // KIND_UNSET marks a property that does not exist, so the refused descriptor left nothing
        // on the target.
        EXPECT_EQ(RValue_Kind(&own), KIND_UNSET);
    }
}

TEST_F(JsObjectFunctions, CreateWithProperties) {
    WZObjectBase* parent = JS_NewPlainObject();
    // The outer object maps names to descriptors. The one for x gives only a value, and the
    // attributes it leaves out end up off, hence the flags of 0 below.
    WZObjectBase* properties = Plain({{"x", Object(Descriptor({{"value", RValue_MakeReal(1)}}))}});
    const RValue made = Object_("create", {Object(parent), Object(properties)});
    ASSERT_EQ(RValue_Kind(&made), KIND_OBJECT);
    EXPECT_EQ(made.obj->prototype, parent);
    const RValue x = Own(made.obj, "x");
    EXPECT_EQ(x.real, 1);
    EXPECT_EQ(x.flags, 0u);
    // The property belongs to the new object and must not land on its prototype.
    const RValue parentX = Own(parent, "x");
    EXPECT_EQ(RValue_Kind(&parentX), KIND_UNSET);

    // null is accepted and gives an object without a prototype, while the number below is refused.
    const RValue orphan = Object_("create", {RValue_MakeEmpty(KIND_NULL)});
    ASSERT_EQ(RValue_Kind(&orphan), KIND_OBJECT);
    EXPECT_EQ(orphan.obj->prototype, nullptr);
    Object_("create", {RValue_MakeReal(1)});
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
}

TEST_F(JsObjectFunctions, DefinePropertiesKeepsWhatWasDoneBeforeARejection) {
    WZObjectBase* target = JS_NewPlainObject();
    const RValue fixed = RValue_MakeReal(1);
    // With no flags set, b cannot take another value, so the change from 1 to 2 is what gets
    // refused.
    WZObjectBase_AddValueProperty(target, "b", &fixed, 0);
    WZObjectBase* properties = Plain({{"a", Object(Descriptor({{"value", RValue_MakeReal(5)}}))},
                                      {"b", Object(Descriptor({{"value", RValue_MakeReal(2)}}))},
                                      {"c", Object(Descriptor({{"value", RValue_MakeReal(3)}}))}});
    Object_("defineProperties", {Object(target), Object(properties)});
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
    EXPECT_EQ(Own(target, "b").real, 1);
    // The descriptors are defined in the properties' own-name order, up to the rejected one.
    bool beforeRejection = true;
    // The order is taken from keys, so the test does not assume where b falls. If it is a, b, c,
    // then a must be a number on the target and c must be unset.
    for (const std::string& name : Elements(Object_("keys", {Object(properties)}))) {
        if (name == "b") {
            beforeRejection = false;
            continue;
        }
        const RValue own = Own(target, name.c_str());
        EXPECT_EQ(RValue_Kind(&own), beforeRejection ? KIND_NUMBER : KIND_UNSET) << name;
    }
}

TEST_F(JsObjectFunctions, DefinePropertiesOfTextIsRejected) {
    WZObjectBase* target = JS_NewPlainObject();
    // Text is no usable map of descriptors: the call throws and returns undefined, not the target.
    const RValue answer = Object_("defineProperties", {Object(target), String("abc")});
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
    EXPECT_EQ(RValue_Kind(&answer), KIND_UNDEFINED);
}

TEST_F(JsObjectFunctions, KeysAndNames) {
    WZObjectBase* object = Plain({{"a", RValue_MakeReal(1)}});
    const RValue hidden = RValue_MakeReal(2);
    // Not enumerable, so keys leaves b out while getOwnPropertyNames still lists it.
    WZObjectBase_AddValueProperty(object, "b", &hidden, kPropHidden);
    // This internal slot appears in neither list, even though it carries the same flags as an
    // ordinary property.
    WZObjectBase_AddValueProperty(object, "[[PrimitiveValue]]", &hidden, kPropAttributes);
    EXPECT_EQ(Elements(Object_("keys", {Object(object)})), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Elements(Object_("getOwnPropertyNames", {Object(object)})),
              (std::vector<std::string>{"a", "b"}));
}

TEST_F(JsObjectFunctions, SealFreezeAndTheIsTests) {
    WZObjectBase* object = Plain({{"a", RValue_MakeReal(1)}});
    EXPECT_FALSE(Is("isSealed", object));
    Object_("seal", {Object(object)});
    EXPECT_TRUE(Is("isSealed", object));
    EXPECT_FALSE(Is("isFrozen", object));
    // Sealing takes away only the configurable flag. The value can still be written, which is why
    // the object is not yet frozen.
    EXPECT_EQ(Own(object, "a").flags, kPropEnumerable | kPropWritable);
    Object_("freeze", {Object(object)});
    EXPECT_TRUE(Is("isFrozen", object));
    EXPECT_FALSE(Is("isExtensible", object));
    // Freezing takes away the writable flag as well and leaves only enumerable.
    EXPECT_EQ(Own(object, "a").flags, kPropEnumerable);

    // Only enumerable properties are looked at.
    WZObjectBase* hiddenOnly = JS_NewPlainObject();
    const RValue one = RValue_MakeReal(1);
    WZObjectBase_AddValueProperty(hiddenOnly, "h", &one, kPropHidden);
    // With h passed over, closing the object to new properties is enough for both tests to answer
    // true.
    Object_("preventExtensions", {Object(hiddenOnly)});
    EXPECT_TRUE(Is("isFrozen", hiddenOnly));
    EXPECT_TRUE(Is("isSealed", hiddenOnly));
    // A number is refused with an error, not reported as frozen.
    Object_("isFrozen", {RValue_MakeReal(1)});
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
}

TEST_F(JsObjectFunctions, PrototypeMethods) {
    WZObjectBase* prototype = JS_Globals().objectPrototype;
    WZObjectBase* parent = Plain({{"inherited", RValue_MakeReal(1)}});
    WZObjectBase* object = Plain({{"own", RValue_MakeReal(1)}});
    // Linked by hand, so that the name inherited can be reached through the chain without being an
    // own property.
    object->prototype = parent;
    const struct {
        const char* method;
        RValue argument;
        // hasOwnProperty answers with a bool, whose text is true or false; propertyIsEnumerable
        // answers with a number, whose text is 1 or 0.
        const char* text;
    } cases[] = {
        {"hasOwnProperty", String("own"), "true"},
        {"hasOwnProperty", String("inherited"), "false"},
        {"propertyIsEnumerable", String("own"), "1"},
        {"propertyIsEnumerable", String("inherited"), "0"},
        {"isPrototypeOf", RValue_MakeReal(5), "false"},
        {"toString", RValue_MakeEmpty(KIND_UNDEFINED), "[object Object]"},
        {"toLocaleString", RValue_MakeEmpty(KIND_UNDEFINED), "[object Object]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Call(prototype, c.method, object, {c.argument})), c.text) << c.method;
    // The receiver is the possible prototype, and the argument is the object whose chain is
    // searched.
    EXPECT_EQ(Text(Call(prototype, "isPrototypeOf", parent, {Object(object)})), "true");
    // The text is built from the class name, and the prototype's own is [[Object]], which explains
    // the extra brackets.
    EXPECT_EQ(Text(Call(prototype, "toString", prototype)), "[object [[Object]]]");
    const RValue same = Call(prototype, "valueOf", object);
    EXPECT_EQ(same.obj, object);
    const RValue number = Call(prototype, "propertyIsEnumerable", object, {String("own")});
    EXPECT_EQ(RValue_Kind(&number), KIND_NUMBER);
}

} // namespace
} // namespace vornak
