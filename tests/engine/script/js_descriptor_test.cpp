/*
 * Tests the conversion between a stored property, which is a value with attribute flags, and the
 * script-visible descriptor object with named fields. Most tests convert one way and back, then
 * compare values, flags and the exact set of field names. The helpers build descriptor objects
 * from name and value pairs and list or read their fields. The rest checks the inputs for which no
 * descriptor exists or which must be refused.
 */
#include "engine/script/objects/js_descriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/script/calls/js_function_natives.h"
#include "engine/script/objects/js_for_in.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

// Only needs to be callable; the tests compare the function object and never rely on running it.
VORNAK_BUILTIN(Nothing) {}

class JsDescriptor : public test::JsFixture {
  protected:
    static WZObjectBase* Fields(const std::vector<std::pair<const char*, RValue>>& fields) {
        WZObjectBase* object = JS_NewPlainObject();
        for (const auto& [name, value] : fields)
            WZObjectBase_AddValueProperty(object, name, &value, kPropAttributes);
        return object;
    }
    // Sorted, so that comparisons don't depend on enumeration order. Each name is freed once its
    // text has been copied.
    static std::vector<std::string> Names(WZObjectBase* object) {
        ForInIterator names(object, 0);
        std::vector<std::string> result;
        RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
        while (names.Next(&name)) {
            result.push_back(RValue_GetCString(&name));
            RValue_Free(&name);
        }
        std::sort(result.begin(), result.end());
        return result;
    }
    static RValue Field(WZObjectBase* object, const char* name) {
        RValue value;
        JS_GetProperty(object, &value, name);
        return value;
    }
};

TEST_F(JsDescriptor, DataPropertiesRoundTrip) {
    // Built in a lambda so the flags can be set while the result stays const.
    const RValue stored = [] {
        RValue value = RValue_MakeReal(1);
        value.flags = kPropAttributes;
        return value;
    }();
    RValue descriptor;
    JS_FromPropertyDescriptor(&descriptor, &stored);
    // Stops the test here on failure, since the lines below dereference the object.
    ASSERT_EQ(RValue_Kind(&descriptor), KIND_OBJECT);
    EXPECT_EQ(Names(descriptor.obj),
              (std::vector<std::string>{"configurable", "enumerable", "value", "writable"}));
    EXPECT_EQ(Field(descriptor.obj, "value").real, 1);
    RValue back;
    EXPECT_EQ(JS_ToPropertyDescriptor(&back, &descriptor), 0);
    EXPECT_EQ(back.real, 1);
    EXPECT_EQ(back.flags, kPropAttributes);
}

TEST_F(JsDescriptor, UndefinedAndAbsentHaveNoDescriptor) {
    for (const RValue& stored :
         {RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET))}) {
        // Starts as a number so that the undefined result proves the output was written.
        RValue descriptor = RValue_MakeReal(0);
        JS_FromPropertyDescriptor(&descriptor, &stored);
        EXPECT_EQ(RValue_Kind(&descriptor), KIND_UNDEFINED);
    }
}

TEST_F(JsDescriptor, AccessorsRoundTrip) {
    JS_InitFunction();
    const RValue getter = JS_ObjectValue(JS_NewNativeFunction(Nothing, 0));
    // An explicit undefined setter is allowed and makes an accessor with only a getter.
    const RValue descriptorObject = JS_ObjectValue(Fields({{"get", getter},
                                                           {"set", RValue_MakeEmpty(KIND_UNDEFINED)},
                                                           {"configurable", RValue_MakeBool(true)}}));
    RValue stored;
    ASSERT_EQ(JS_ToPropertyDescriptor(&stored, &descriptorObject), 0);
    ASSERT_TRUE(JS_IsAccessorHolder(&stored));
    // Enumerable was left out, so its flag stays clear; only the configurable bit is set.
    EXPECT_EQ(stored.flags, kPropConfigurable);
    RValue back;
    JS_FromPropertyDescriptor(&back, &stored);
    // The way back writes out both attributes, even the one not given, and has no writable or
    // value field.
    EXPECT_EQ(Names(back.obj), (std::vector<std::string>{"configurable", "enumerable", "get", "set"}));
    EXPECT_EQ(Field(back.obj, "get").obj, getter.obj);
    const RValue setter = Field(back.obj, "set");
    EXPECT_EQ(RValue_Kind(&setter), KIND_UNDEFINED);
}

TEST_F(JsDescriptor, MixedOrUncallableDescriptorsAreRejected) {
    JS_InitFunction();
    const RValue function = JS_ObjectValue(JS_NewNativeFunction(Nothing, 0));
    // Data and accessor fields may not be mixed. Presence is what counts, so even writable set to
    // false clashes with a setter. The last row fails because a getter must be callable.
    const std::vector<std::vector<std::pair<const char*, RValue>>> rejected = {
        {{"value", RValue_MakeReal(1)}, {"get", function}},
        {{"writable", RValue_MakeBool(false)}, {"set", function}},
        {{"get", RValue_MakeReal(2)}},
    };
    for (const auto& fields : rejected) {
        const RValue descriptor = JS_ObjectValue(Fields(fields));
        RValue stored;
        // A return of 1 means the descriptor was refused, 0 that it was converted.
        EXPECT_EQ(JS_ToPropertyDescriptor(&stored, &descriptor), 1);
    }
    // A value that is not an object can't serve as a descriptor at all.
    const RValue number = RValue_MakeReal(3);
    RValue stored;
    EXPECT_EQ(JS_ToPropertyDescriptor(&stored, &number), 1);
}

} // namespace
} // namespace vornak
