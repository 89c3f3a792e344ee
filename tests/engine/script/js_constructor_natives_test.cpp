/*
 * Calls the Array, Object and String constructor natives as plain functions and checks what they
 * build from different argument lists. Bad array lengths end in a pending RangeError, while an
 * unsupported kind given to Object raises the engine's error flag instead.
 */
#include "engine/script/standard/js_constructor_natives.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/script/objects/js_elements.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

class JsConstructorNatives : public test::JsFixture {
  protected:
    // Passes null for both object parameters, so these natives have to work without a this value.
    static RValue Run(BuiltinFn native, std::vector<RValue> args) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        native(result, nullptr, nullptr, static_cast<std::int32_t>(args.size()), args.data());
        return result;
    }
    // Counts the slots of the internal elements object. A missing holder gives -1, which keeps it
    // distinct from an array with 0 elements.
    static double Length(const RValue& array) {
        WZObjectBase* holder = JS_InternalObject(array.obj, JS_SLOT_ELEMENTS);
        return holder != nullptr ? holder->slotCount : -1;
    }
};

TEST_F(JsConstructorNatives, ArrayArguments) {
    RValue x = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&x, "x");
    // A lone number is taken as a length and adds no elements, so 3 gives a count of 0. A lone
    // string becomes the single element, and two numbers become two elements.
    struct Case {
        std::vector<RValue> args;
        double length;
    };
    for (const Case& c : {Case{{RValue_MakeReal(3)}, 0}, Case{{x}, 1},
                          Case{{RValue_MakeReal(1), RValue_MakeReal(2)}, 2}, Case{{}, 0}}) {
        const RValue array = Run(JS_ArrayConstructor, c.args);
        ASSERT_EQ(RValue_Kind(&array), KIND_OBJECT);
        EXPECT_STREQ(array.obj->className, "Array");
        EXPECT_EQ(Length(array), c.length);
    }
    RValue_Free(&x);
}

TEST_F(JsConstructorNatives, ArrayRejectsImpossibleLengths) {
    // A length must be a whole number that fits in 32 unsigned bits. 4294967296 is 2 to the power
    // 32, one above the largest allowed, and 0.0 / 0.0 is NaN.
    for (double bad : {3.5, -1.0, 4294967296.0, 0.0 / 0.0}) {
        // Clears the previous round's exception, so that the text read below belongs to this
        // length.
        JS_ResetExceptionState();
        const RValue array = Run(JS_ArrayConstructor, {RValue_MakeReal(bad)});
        EXPECT_NE(RValue_Kind(&array), KIND_OBJECT) << bad;
        EXPECT_EQ(ThrownText(), "RangeError: NoMessage") << bad;
    }
}

TEST_F(JsConstructorNatives, ObjectCallWrapsByKind) {
    const RValue fromNull = Run(JS_Object_Call, {RValue_MakeEmpty(KIND_NULL)});
    ASSERT_EQ(RValue_Kind(&fromNull), KIND_OBJECT);
    EXPECT_STREQ(fromNull.obj->className, "Object");
    RValue int32 = RValue_MakeEmpty(KIND_INT32);
    int32.v32 = 4;
    EXPECT_STREQ(Run(JS_Object_Call, {int32}).obj->className, "Number");
    EXPECT_STREQ(Run(JS_Object_Call, {RValue_MakeBool(true)}).obj->className, "Boolean");
    // An object passes through unwrapped, so the result must be the very same pointer.
    WZObjectBase* object = JS_NewPlainObject();
    EXPECT_EQ(Run(JS_Object_Call, {JS_ObjectValue(object)}).obj, object);

    // The flag is cleared first so that only the int64 call can account for it being set
    // afterwards.
    Code_ClearErrorFlag();
    RValue int64 = RValue_MakeEmpty(KIND_INT64);
    int64.v64 = 5;
    Run(JS_Object_Call, {int64});
    EXPECT_TRUE(Code_ErrorFlag());
}

TEST_F(JsConstructorNatives, StringCall) {
    RValue empty = Run(JS_String_Call, {});
    EXPECT_STREQ(RValue_GetCString(&empty), "");
    RValue_Free(&empty);
    RValue five = Run(JS_String_Call, {RValue_MakeReal(5)});
    EXPECT_STREQ(RValue_GetCString(&five), "5");
    RValue_Free(&five);
}

} // namespace
} // namespace vornak
