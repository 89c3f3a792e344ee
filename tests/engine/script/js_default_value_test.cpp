/*
 * Tests how an object becomes a primitive value and which readers depend on that. Stub valueOf and
 * toString functions log their names in a shared list, so a test sees both the result and the
 * methods tried. The fixture installs the real conversion functions as hooks for each test and
 * puts the former ones back afterwards. The later tests cover the object check used for property
 * definitions and the number conversion behind isNaN and isFinite.
 */
#include "engine/script/objects/js_default_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/script/convert/js_convert.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

// Names of the stubs in call order. The fixture empties it before each test; a test that converts
// several times must clear it between runs.
std::vector<std::string> g_conversionCalls;

// Returns a number where ToStringText returns a string, so the result alone also tells which stub
// supplied it.
VORNAK_BUILTIN(ValueOfNumber) {
    g_conversionCalls.push_back("valueOf");
    result = RValue_MakeReal(7);
}
VORNAK_BUILTIN(ToStringText) {
    g_conversionCalls.push_back("toString");
    RValue_SetString(&result, "x");
}
// An object is not an acceptable primitive, so this stub and ToStringObject force the conversion
// to go on to the other method or fail.
VORNAK_BUILTIN(ValueOfObject) {
    g_conversionCalls.push_back("valueOf");
    result = JS_ObjectValue(JS_NewPlainObject());
}
VORNAK_BUILTIN(ToStringObject) {
    g_conversionCalls.push_back("toString");
    result = JS_ObjectValue(JS_NewPlainObject());
}
class JsDefaultValue : public test::JsFixture {
  protected:
    JsDefaultValue() {
        g_conversionCalls.clear();
        // Both setters return the hook they replace. The hooks outlive the fixture, so the
        // destructor must restore them or later tests would run with these conversions.
        m_previous = JS_SetDefaultValueHook(JS_Object_DefaultValue);
        m_previousConversion = Arg_SetNumberConversion(JS_ToNumber);
    }
    ~JsDefaultValue() override {
        JS_SetDefaultValueHook(m_previous);
        Arg_SetNumberConversion(m_previousConversion);
    }

    // Builds an object with its own valueOf and toString, so no prototype is needed to find them.
    // The class name can be chosen because a conversion without a hint depends on it.
    static WZObjectBase* ObjectWith(BuiltinFn valueOf, BuiltinFn toString, const char* className = "Object") {
        WZObjectBase* object = JS_NewPlainObject();
        object->className = className;
        for (auto [name, native] : {std::pair{"valueOf", valueOf}, std::pair{"toString", toString}}) {
            const RValue method = JS_ObjectValue(JS_NewNativeFunction(native, 0));
            WZObjectBase_AddValueProperty(object, name, &method, kPropHidden);
        }
        return object;
    }

    JSDefaultValueHook m_previous = nullptr;
    ArgNumberConversion m_previousConversion = nullptr;
};

TEST_F(JsDefaultValue, HintsChooseTheMethodOrder) {
    struct Case {
        int hint;
        const char* className;
        const char* first;
    };
    // An explicit hint beats the class: a Date with an integer hint still starts with valueOf.
    // Only with the undefined hint does the class decide, and then Date prefers toString.
    for (const Case& c :
         {Case{KIND_STRING, "Object", "toString"}, Case{KIND_NUMBER, "Object", "valueOf"},
          Case{KIND_INT32, "Object", "valueOf"}, Case{KIND_INT64, "Date", "valueOf"},
          Case{KIND_UNDEFINED, "Object", "valueOf"}, Case{KIND_UNDEFINED, "Date", "toString"}}) {
        g_conversionCalls.clear();
        RValue out = RValue_MakeEmpty(KIND_UNDEFINED);
        EXPECT_EQ(JS_Object_DefaultValue(ObjectWith(ValueOfNumber, ToStringText, c.className), &out, c.hint),
                  0);
        // A primitive from the first method must end the search, so exactly one call is logged.
        // The assertion also guards the index below.
        ASSERT_EQ(g_conversionCalls.size(), 1u) << c.hint << c.className;
        EXPECT_EQ(g_conversionCalls[0], c.first) << c.hint << c.className;
        RValue_Free(&out);
    }
}

TEST_F(JsDefaultValue, ObjectResultsFallThroughToTheOtherMethod) {
    RValue out = RValue_MakeEmpty(KIND_UNDEFINED);
    // The number hint picks valueOf first, but its object result is skipped and the string from
    // toString is accepted without turning it into a number.
    EXPECT_EQ(JS_Object_DefaultValue(ObjectWith(ValueOfObject, ToStringText), &out, KIND_NUMBER), 0);
    EXPECT_STREQ(RValue_GetCString(&out), "x");
    RValue_Free(&out);
    g_conversionCalls.clear();
    // When both methods return objects the conversion reports failure with 1, after trying each
    // once in hint order.
    EXPECT_EQ(JS_Object_DefaultValue(ObjectWith(ValueOfObject, ToStringObject), &out, KIND_NUMBER), 1);
    EXPECT_EQ(g_conversionCalls, (std::vector<std::string>{"valueOf", "toString"}));
}

TEST_F(JsDefaultValue, ArgumentReadersConvertObjects) {
    RValue args[] = {JS_ObjectValue(ObjectWith(ValueOfNumber, ToStringText))};
    // The same object reads as 7 for a number and as "x" for a string, so each reader must pass
    // its own hint through the installed hooks.
    EXPECT_EQ(Arg_GetReal(args, 0), 7);
    RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
    EXPECT_EQ(JS_ToString(&text, &args[0]), 0);
    EXPECT_STREQ(RValue_GetCString(&text), "x");
    RValue_Free(&text);
}

TEST_F(JsDefaultValue, RestrictedToObjectTakesOnlyObjects) {
    WZObjectBase* object = JS_NewPlainObject();
    RValue out = RValue_MakeEmpty(KIND_UNDEFINED);
    const RValue objectValue = JS_ObjectValue(object);
    EXPECT_EQ(JS_ToObjectForDefine(&out, &objectValue), 0);
    // An object comes back as itself, not as a wrapper or copy.
    EXPECT_EQ(out.obj, object);
    for (const RValue& value : {RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeEmpty(KIND_NULL),
                                RValue_MakeReal(1), RValue_MakeEmpty(KIND_INT32)}) {
        RValue other = RValue_MakeEmpty(KIND_UNDEFINED);
        // Primitives are refused rather than boxed, and the output keeps the undefined it started
        // with.
        EXPECT_EQ(JS_ToObjectForDefine(&other, &value), 1);
        EXPECT_EQ(RValue_Kind(&other), KIND_UNDEFINED);
    }
}

TEST_F(JsDefaultValue, IsNaNAndIsFinite) {
    struct Case {
        std::vector<RValue> args;
        bool nan;
        bool finite;
    };
    RValue abc = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&abc, "abc");
    RValue twelve = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&twelve, "12");
    // A missing argument counts as NaN, and the text "12" is converted before the check. Infinity
    // is the one row where both answers are false.
    const std::vector<Case> cases = {{{abc}, true, false},
                                     {{twelve}, false, true},
                                     {{}, true, false},
                                     {{RValue_MakeReal(1.0 / 0.0)}, false, false}};
    // Copies the row because the list is const and the natives are handed a writable argument
    // array.
    for (Case c : cases) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        const auto argc = static_cast<std::int32_t>(c.args.size());
        JS_IsNaN(result, nullptr, nullptr, argc, c.args.data());
        // The boolean answer is read through the number field, where nonzero means true.
        EXPECT_EQ(result.real != 0, c.nan);
        JS_IsFinite(result, nullptr, nullptr, argc, c.args.data());
        EXPECT_EQ(result.real != 0, c.finite);
    }
    RValue_Free(&abc);
    RValue_Free(&twelve);
}

} // namespace
} // namespace vornak
