/*
 * Checks the global objects that the script start-up builds: Object and its prototype, the global
 * scope with its constants and functions, the error and boolean prototype chains, and function
 * objects backed by engine callbacks. Most tests read own properties, flags and prototype pointers
 * directly and call a function only to see its results. The accessor test shares one engine value
 * between its read and write callbacks, so a change made on either side is visible on the other.
 */
#include "engine/script/standard/js_object_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_put.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

class JsObjectSetup : public test::JsStandardFixture {
  protected:
    static double Length(WZObjectBase* function) { return Own(function, "length").real; }
};

TEST_F(JsObjectSetup, ObjectPrototypeAndConstructorShape) {
    WZObjectBase* constructor = Global("Object");
    WZObjectBase* prototype = JS_Globals().objectPrototype;
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(Length(constructor), 1);
    EXPECT_EQ(Own(JS_Globals().globalScope, "Object").flags, 0u);
    EXPECT_EQ(JS_InternalObject(constructor, JS_SLOT_PROTOTYPE), prototype);
    EXPECT_EQ(Own(prototype, "constructor").obj, constructor);
    EXPECT_STREQ(prototype->className, "[[Object]]");
    // Prototype chains that reach this object end here.
    EXPECT_EQ(prototype->prototype, nullptr);
    EXPECT_EQ(JS_Globals().functionPrototype->prototype, prototype);
    for (const char* name : {"constructor", "toString", "toLocaleString", "valueOf", "hasOwnProperty",
                             "isPrototypeOf", "propertyIsEnumerable"})
        EXPECT_EQ(Own(prototype, name).flags, kPropHidden) << name;
    // The length is 0 although the method takes a name; the constructor's functions below report
    // their argument counts.
    EXPECT_EQ(Length(Own(prototype, "hasOwnProperty").obj), 0);
    const struct {
        const char* name;
        double length;
    } functions[] = {{"getPrototypeOf", 1},
                     {"getOwnPropertyDescriptor", 2},
                     {"getOwnPropertyNames", 1},
                     {"create", 2},
                     {"defineProperty", 3},
                     {"defineProperties", 2},
                     {"seal", 1},
                     {"freeze", 1},
                     {"preventExtensions", 1},
                     {"isSealed", 1},
                     {"isFrozen", 1},
                     {"isExtensible", 1},
                     {"keys", 1}};
    for (const auto& function : functions) {
        const RValue own = Own(constructor, function.name);
        // Stops the test when the function is absent, because own.obj is followed in the next
        // checks.
        ASSERT_EQ(RValue_Kind(&own), KIND_OBJECT) << function.name;
        EXPECT_EQ(own.flags, kPropHidden) << function.name;
        EXPECT_EQ(Length(own.obj), function.length) << function.name;
        EXPECT_EQ(own.obj->prototype, JS_Globals().functionPrototype) << function.name;
    }
    ForInIterator names(prototype);
    RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
    // Hidden properties are not enumerable. If one were, its name would turn up in a for-in loop
    // over any object that inherits from this prototype.
    EXPECT_FALSE(names.Next(&name));
}

TEST_F(JsObjectSetup, GlobalsOfTheStartUp) {
    WZObjectBase* global = JS_Globals().globalScope;
    EXPECT_EQ(global->prototype, nullptr);
    EXPECT_EQ(Own(global, "global").obj, global);
    // The scope's reference to itself is enumerable, unlike the constants and functions checked
    // below.
    EXPECT_EQ(Own(global, "global").flags, kPropEnumerable);
    // NaN never compares equal, so isnan is used.
    EXPECT_TRUE(std::isnan(Own(global, "NaN").real));
    EXPECT_EQ(Own(global, "Infinity").real, INFINITY);
    const RValue undefined = Own(global, "undefined");
    // A missing property would read as KIND_UNSET, so this shows that the name exists and holds
    // undefined.
    EXPECT_EQ(RValue_Kind(&undefined), KIND_UNDEFINED);
    for (const char* name :
         {"NaN", "Infinity", "undefined", "Function", "Object", "Boolean", "Error", "TypeError"})
        EXPECT_EQ(Own(global, name).flags, 0u) << name;
    for (const char* name : {"isNaN", "isFinite", "parseInt", "parseFloat", "encodeURI"})
        EXPECT_EQ(Own(global, name).flags, kPropHidden) << name;
    EXPECT_EQ(Global("Function"), Own(JS_Globals().functionPrototype, "constructor").obj);
}

TEST_F(JsObjectSetup, ErrorAndBooleanChains) {
    WZObjectBase* typeErrorPrototype = JS_ErrorPrototype(JS_TYPE_ERROR);
    ASSERT_NE(typeErrorPrototype, nullptr);
    EXPECT_EQ(Text(Own(typeErrorPrototype, "name")), "TypeError");
    EXPECT_EQ(Text(Own(typeErrorPrototype, "message")), "");
    // The chain runs from TypeError through Error to Object, so a script's instanceof test for
    // Error also holds for a TypeError.
    EXPECT_EQ(typeErrorPrototype->prototype, JS_ErrorPrototype(JS_ERROR));
    EXPECT_EQ(JS_ErrorPrototype(JS_ERROR)->prototype, JS_Globals().objectPrototype);
    EXPECT_EQ(JS_Globals().booleanPrototype->prototype, JS_Globals().objectPrototype);
    WZObjectBase* objectPrototype = JS_Globals().objectPrototype;
    EXPECT_EQ(Text(Call(objectPrototype, "toString", JS_ErrorPrototype(JS_ERROR))), "[object [[Error]]]");
    JS_ThrowTypeError("gone");
    const RValue& thrown = JS_Exception().current;
    ASSERT_EQ(RValue_Kind(&thrown), KIND_OBJECT);
    // A throw from C++ builds a real error object with the matching prototype and leaves it in the
    // exception state.
    EXPECT_EQ(thrown.obj->prototype, typeErrorPrototype);
    EXPECT_EQ(ThrownText(), "TypeError: gone");
}

TEST_F(JsObjectSetup, GlobalNumberFunctions) {
    // parseInt skips blanks, then takes a sign and a 0x prefix, so " -0x1F" is -(16 + 15) = -31,
    // and it stops at the first character that is no digit, so 12abc gives 12. A radix above 36
    // gives NaN. 3000000000 comes back whole, so the result is not confined to a signed 32-bit
    // integer.
    const struct {
        const char* function;
        // parseFloat reads the longest number at the start: 3.5e2xyz gives 3.5 * 100 = 350. isNaN
        // and isFinite convert their argument first, so the text 12 is finite, and a missing
        // argument is not.
        std::vector<RValue> args;
        const char* text;
    } cases[] = {
        {"parseInt", {String(" -0x1F")}, "-31"},
        {"parseInt", {String("12abc")}, "12"},
        {"parseInt", {String("abc")}, "NaN"},
        {"parseInt", {String("1"), RValue_MakeReal(37)}, "NaN"},
        {"parseInt", {String("ff"), RValue_MakeReal(16)}, "255"},
        {"parseInt", {String("3000000000")}, "3000000000"},
        {"parseInt", {String("\v1")}, "NaN"},
        {"parseInt", {}, "NaN"},
        {"parseFloat", {String("  3.5e2xyz")}, "350"},
        {"parseFloat", {String("1e999")}, "NaN"},
        {"parseFloat", {String("Infinity")}, "Infinity"},
        {"parseFloat", {String("x")}, "NaN"},
        {"isNaN", {String("abc")}, "true"},
        {"isFinite", {String("12")}, "true"},
        {"isFinite", {}, "false"},
    };
    for (const auto& c : cases) {
        const RValue result = Call(JS_Globals().globalScope, c.function, nullptr, c.args);
        EXPECT_EQ(Text(result), c.text) << c.function << " " << (c.args.empty() ? "" : Text(c.args[0]));
    }
}

TEST_F(JsObjectSetup, UnimplementedGlobalsThrow) {
    // The name resolves on the global scope, so a script fails at the call and not at the lookup.
    Call(JS_Globals().globalScope, "encodeURI", nullptr, {String("a b")});
    EXPECT_EQ(ThrownText(), "ReferenceError: unimplemented function");
}

// Shared by the two callbacks below, which are plain functions and have no other place to keep
// state.
std::int32_t g_engineValue = 0;
bool ReadEngineValue(CInstance*, std::int32_t, RValue* value) {
    *value = RValue_MakeReal(g_engineValue);
    return true;
}
bool WriteEngineValue(CInstance*, std::int32_t, RValue* value) {
    // The number is cut to a whole one, so writing 7.9 would store 7.
    g_engineValue = static_cast<std::int32_t>(value->real);
    return true;
}

TEST_F(JsObjectSetup, BuiltinAccessorsReachEngineVariables) {
    WZObjectBase* object = JS_NewPlainObject();
    const RValue accessor = JS_ObjectValue(JS_NewBuiltinAccessor(ReadEngineValue, WriteEngineValue));
    // The accessor is stored as the property's value, but get and put on the object run its
    // callbacks instead of returning or replacing it.
    WZObjectBase_AddValueProperty(object, "score", &accessor, kPropEnumerable);
    g_engineValue = 12;
    RValue read = RValue_MakeEmpty(KIND_UNDEFINED);
    EXPECT_EQ(JS_Get(object, &read, "score"), 0);
    EXPECT_EQ(read.real, 12);
    const RValue seven = RValue_MakeReal(7);
    JS_Put(object, &seven, "score", true);
    // The put went through the write callback, so the engine's variable changed from 12 to 7.
    EXPECT_EQ(g_engineValue, 7);

    const RValue readOnly = JS_ObjectValue(JS_NewBuiltinAccessor(ReadEngineValue, nullptr));
    WZObjectBase_AddValueProperty(object, "fixed", &readOnly, kPropEnumerable);
    // Without a write callback the put is refused. The last argument, true, turns the refusal into
    // a TypeError, and the call returns 2.
    EXPECT_EQ(JS_Put(object, &seven, "fixed", true), 2);
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
}

TEST_F(JsObjectSetup, EngineFunctionObjects) {
    CScriptRef* function = JS_NewBuiltinFunction(ReadEngineValue, 1);
    // Not linked to Function.prototype, unlike the functions on Object, although the class name is
    // the same.
    EXPECT_EQ(function->prototype, nullptr);
    EXPECT_EQ(Length(function), 1);
    EXPECT_STREQ(function->className, "Function");
    RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
    // Constructing from such a function gives an object linked to Object.prototype, with no names
    // to enumerate.
    function->construct(made, function, nullptr, 0, nullptr);
    ASSERT_EQ(RValue_Kind(&made), KIND_OBJECT);
    EXPECT_EQ(made.obj->prototype, JS_Globals().objectPrototype);
    ForInIterator names(made.obj, 0);
    RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
    EXPECT_FALSE(names.Next(&name));
}

} // namespace
} // namespace vornak
