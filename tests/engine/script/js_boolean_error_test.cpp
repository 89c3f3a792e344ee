/*
 * Installs the script runtime's Boolean and Error built-ins into freshly built globals and calls
 * their native functions directly, with no script source involved. The fixture constructor must
 * run first, because it supplies the object prototype and the global scope that the tests read
 * back. Each test then calls its installer, JS_InitBoolean or JS_RegisterErrorConstructors, before
 * it looks up a prototype or constructor. Failures inside a native show up as a pending script
 * exception, which the tests read as text through ThrownText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/calls/js_error_constructors.h"
#include "engine/script/calls/js_function_natives.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_boolean.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

class JsBooleanError : public test::JsFixture {
  protected:
    JsBooleanError() {
        JS_InitFunction();
        JS_Globals().objectPrototype = JS_NewStandardObjectPrototype();
        JS_Globals().globalScope = JS_NewPlainObject();
    }
    // Overwrites the shared globals with a value-initialised record, so that the next test does
    // not start with prototypes or a scope made by this one.
    ~JsBooleanError() override { JS_Globals() = JSRuntimeGlobals{}; }

    // Starts from a plain object and clears its prototype link, so that a walk up any chain
    // through this object ends here.
    static WZObjectBase* JS_NewStandardObjectPrototype() {
        WZObjectBase* prototype = JS_NewPlainObject();
        prototype->prototype = nullptr;
        return prototype;
    }
    // The returned record carries the property's flags as well as its value; the tests compare
    // those flags with 0.
    static RValue Own(WZObjectBase* object, const char* name) {
        RValue own;
        JS_GetOwnPropertyDispatch(object, &own, name);
        return own;
    }
    // A std::string cannot be built from a null pointer, so a value without text becomes "(none)"
    // and fails the comparison readably.
    static std::string Text(const RValue& value) {
        const char* text = RValue_GetCString(&value);
        return text != nullptr ? text : "(none)";
    }
    // The same self goes into both object parameters. The result starts as undefined, so a native
    // that throws before writing an answer leaves undefined behind.
    static RValue Call(BuiltinFn native, WZObjectBase* self, std::vector<RValue> args = {}) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        native(result, JS_SelfOf(self), JS_SelfOf(self), static_cast<std::int32_t>(args.size()), args.data());
        return result;
    }
};

TEST_F(JsBooleanError, BooleanPrototypeAndConstructor) {
    CScriptRef* constructor = JS_InitBoolean();
    WZObjectBase* prototype = JS_Globals().booleanPrototype;
    // These three checks close a loop: global scope to constructor, prototype to constructor, and
    // the constructor's internal slot back to the prototype.
    EXPECT_EQ(Own(JS_Globals().globalScope, "Boolean").obj, constructor);
    EXPECT_EQ(Own(prototype, "constructor").obj, constructor);
    EXPECT_EQ(JS_InternalObject(constructor, JS_SLOT_PROTOTYPE), prototype);
    for (const char* name : {"toString", "valueOf"})
        EXPECT_EQ(Own(prototype, name).flags, 0u) << name;

    // The prototype is itself accepted as a Boolean and holds false, so both methods work on it
    // directly.
    RValue text = Call(JS_Boolean_ToString, prototype);
    EXPECT_EQ(Text(text), "false");
    RValue_Free(&text);
    const RValue value = Call(JS_Boolean_ValueOf, prototype);
    EXPECT_EQ(RValue_Kind(&value), KIND_BOOL);
    EXPECT_EQ(value.real, 0);
}

TEST_F(JsBooleanError, BooleanObjectsAndCalls) {
    JS_InitBoolean();
    RValue x = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&x, "x");
    RValue empty = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&empty, "");
    struct Case {
        std::vector<RValue> args;
        const char* text;
    };
    for (const Case& c : {Case{{RValue_MakeReal(0)}, "false"}, Case{{x}, "true"}, Case{{}, "false"},
                          Case{{empty}, "false"}, Case{{JS_ObjectValue(JS_NewPlainObject())}, "true"}}) {
        // c is const, so its arguments are copied into a vector whose data() gives a mutable
        // pointer for the native.
        std::vector<RValue> args = c.args;
        RValue object = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Boolean_Construct(object, nullptr, nullptr, static_cast<std::int32_t>(args.size()), args.data());
        ASSERT_EQ(RValue_Kind(&object), KIND_OBJECT);
        EXPECT_EQ(object.obj->prototype, JS_Globals().booleanPrototype);
        RValue text = Call(JS_Boolean_ToString, object.obj);
        EXPECT_EQ(Text(text), c.text);
        RValue_Free(&text);
        // Called as a function, JS_Boolean gives a bare truth value instead of an object. It must
        // agree with the wrapper's text: the number 0 gives "false" and 0, while a plain object
        // without properties gives "true" and a nonzero real.
        const RValue truth = Call(JS_Boolean, nullptr, args);
        EXPECT_EQ(truth.real != 0, std::string(c.text) == "true");
    }
    RValue_Free(&x);
    RValue_Free(&empty);
}

TEST_F(JsBooleanError, BooleanMethodsRejectOtherObjects) {
    JS_InitBoolean();
    // The result is dropped because the outcome under test is the pending TypeError, whose text
    // names the method that refused the object.
    Call(JS_Boolean_ToString, JS_NewPlainObject());
    EXPECT_EQ(ThrownText(), "TypeError: Boolean.toString : object is not a Boolean");
    Call(JS_Boolean_ValueOf, JS_NewPlainObject());
    EXPECT_EQ(ThrownText(), "TypeError: Boolean.valueOf : object is not a Boolean");
}

TEST_F(JsBooleanError, ErrorChainsAndTexts) {
    JS_RegisterErrorConstructors();
    WZObjectBase* error = JS_ErrorPrototype(JS_ERROR);
    WZObjectBase* typeError = JS_ErrorPrototype(JS_TYPE_ERROR);
    EXPECT_EQ(error->prototype, JS_Globals().objectPrototype);
    EXPECT_EQ(typeError->prototype, error);
    // The TypeError prototype has the class name "[[Error]]"; its own name property is what tells
    // it apart from other errors.
    EXPECT_STREQ(typeError->className, "[[Error]]");
    EXPECT_EQ(Text(Own(typeError, "name")), "TypeError");
    EXPECT_EQ(Text(Own(typeError, "message")), "");
    EXPECT_NE(Own(typeError, "toString").obj, Own(error, "toString").obj);
    // Walks the enum by number, so a class added below JS_ERROR_CLASS_COUNT is checked too,
    // provided the values stay contiguous from 0.
    for (std::int32_t i = 0; i < JS_ERROR_CLASS_COUNT; ++i) {
        const auto errorClass = static_cast<JSErrorClass>(i);
        const RValue constructor = Own(JS_Globals().globalScope, JS_ErrorClassName(errorClass));
        ASSERT_EQ(RValue_Kind(&constructor), KIND_OBJECT);
        EXPECT_EQ(constructor.flags, 0u);
        EXPECT_EQ(Own(JS_ErrorPrototype(errorClass), "constructor").obj, constructor.obj);
    }

    // Throwing from native code stores an error object in JS_Exception().current instead of
    // raising a C++ exception. Its text joins name and message with a colon and a space.
    JS_ThrowRangeError("too far");
    EXPECT_EQ(JS_Exception().current.obj->prototype, JS_ErrorPrototype(JS_RANGE_ERROR));
    EXPECT_EQ(ThrownText(), "RangeError: too far");

    auto* uriError = static_cast<CScriptRef*>(Own(JS_Globals().globalScope, "URIError").obj);
    RValue message = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&message, "bad");
    RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
    // Goes through the constructor's own construct pointer with one argument, so the name in
    // "URIError: bad" must come from the object it builds.
    uriError->construct(made, uriError, nullptr, 1, &message);
    RValue text = Call(JS_Error_ToString, made.obj);
    EXPECT_EQ(Text(text), "URIError: bad");
    RValue_Free(&text);
    RValue_Free(&message);
}

} // namespace
} // namespace vornak
