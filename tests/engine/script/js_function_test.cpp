/*
 * Tests the natives behind bind, call and apply, plus default construction and the instance check.
 * A recording function stands in as the target, and each test reads from a shared record which
 * receiver and numbers reached it. The natives are mostly invoked directly, with the target
 * function passed as their receiver. Error cases compare the text of the current exception, which
 * has to be reset between cases that share a test.
 */
#include "engine/script/calls/js_function_natives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

/// What the recording function saw at its last call.
struct Seen {
    WZObjectBase* self = nullptr;
    std::vector<double> numbers;
};
Seen g_seen;

// Replaces the record of the previous call. Arguments are read as numbers, so tests should pass
// only numeric ones.
VORNAK_BUILTIN(Record) {
    g_seen.self = JS_ObjectOf(self);
    g_seen.numbers.clear();
    for (std::int32_t i = 0; i < argc; ++i)
        g_seen.numbers.push_back(argv[i].real);
}

class JsFunctions : public test::JsFixture {
  protected:
    JsFunctions() {
        // The function prototype is set up before the target is made. The target declares 3
        // parameters, which the bound length below depends on.
        JS_InitFunction();
        m_target = JS_NewNativeFunction(Record, 3);
    }
    // Drops the raw receiver pointer, because the collector disposes of the objects after each
    // test.
    ~JsFunctions() override { g_seen = Seen{}; }

    // Calls a native without going through a script call, so the receiver is exactly the object
    // given.
    static RValue Invoke(BuiltinFn native, WZObjectBase* self, std::vector<RValue> args) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        native(result, JS_SelfOf(self), JS_SelfOf(self), static_cast<std::int32_t>(args.size()), args.data());
        return result;
    }

    CScriptRef* m_target;
};

TEST_F(JsFunctions, BindFixesThisAndLeadingArguments) {
    WZObjectBase* receiver = JS_NewPlainObject();
    const RValue bound = Invoke(JS_Function_Bind, m_target,
                                {JS_ObjectValue(receiver), RValue_MakeReal(1), RValue_MakeReal(2)});
    ASSERT_EQ(RValue_Kind(&bound), KIND_OBJECT);
    RValue length;
    JS_GetProperty(bound.obj, &length, "length");
    // Two of the 3 declared parameters are fixed by the binding, which leaves a length of 1.
    EXPECT_EQ(length.real, 1);

    RValue third = RValue_MakeReal(3);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    // The receiver passed here is a fresh object that the bound one must override, and 3 is
    // appended after the fixed 1 and 2.
    EXPECT_EQ(
        JS_CallFunctionObject(JS_NewPlainObject(), &result, static_cast<CScriptRef*>(bound.obj), 1, &third),
        0);
    EXPECT_EQ(g_seen.self, receiver);
    EXPECT_EQ(g_seen.numbers, (std::vector<double>{1, 2, 3}));

    // Its caller and arguments throw (uncaught here: no interpreter runs).
    for (const char* name : {"caller", "arguments"}) {
        // Clears the exception of the previous round, so each message comes from the access below.
        JS_ResetExceptionState();
        RValue poisoned = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Get(bound.obj, &poisoned, name);
        RValue_Free(&poisoned);
        EXPECT_EQ(ThrownText(), "TypeError: NoMessage") << name;
    }
}

TEST_F(JsFunctions, BindWithOneArgumentMakesItTheThisValue) {
    const RValue bound = Invoke(JS_Function_Bind, m_target, {RValue_MakeReal(7)});
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    // No receiver is passed. The bound 7 becomes the this value and arrives boxed in a Number
    // object, not as an argument.
    JS_CallFunctionObject(nullptr, &result, static_cast<CScriptRef*>(bound.obj), 0, nullptr);
    ASSERT_NE(g_seen.self, nullptr);
    EXPECT_STREQ(g_seen.self->className, "Number");
    EXPECT_TRUE(g_seen.numbers.empty());
}

TEST_F(JsFunctions, CallAndApply) {
    WZObjectBase* receiver = JS_NewPlainObject();
    Invoke(JS_Function_Call, m_target, {JS_ObjectValue(receiver), RValue_MakeReal(4)});
    EXPECT_EQ(g_seen.self, receiver);
    EXPECT_EQ(g_seen.numbers, (std::vector<double>{4}));

    // Apply needs no real array: an object with a length and numbered properties is enough.
    WZObjectBase* list = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(list, "length", 2, 7);
    WZObjectBase_AddRealProperty(list, "0", 8, 7);
    WZObjectBase_AddRealProperty(list, "1", 9, 7);
    Invoke(JS_Function_Apply, m_target, {JS_ObjectValue(receiver), JS_ObjectValue(list)});
    EXPECT_EQ(g_seen.numbers, (std::vector<double>{8, 9}));

    // The rows cover call on a plain object, apply with a number as its list, and toString on the
    // function prototype itself.
    const struct {
        BuiltinFn native;
        WZObjectBase* self;
        std::vector<RValue> args;
        const char* thrown;
    } errors[] = {
        {JS_Function_Call, receiver, {}, "TypeError: Using Function.prototype.call on a non-callable object"},
        {JS_Function_Apply,
         m_target,
         {JS_ObjectValue(receiver), RValue_MakeReal(1)},
         "TypeError: Second argument to Function.prototype.apply is not an object"},
        {JS_Function_ToString, JS_Globals().functionPrototype, {}, "TypeError: NoMessage"},
    };
    for (const auto& row : errors) {
        JS_ResetExceptionState();
        Invoke(row.native, row.self, row.args);
        EXPECT_EQ(ThrownText(), row.thrown);
    }
}

TEST_F(JsFunctions, ConstructAndHasInstance) {
    CScriptRef* constructor = JS_NewNativeFunction(Record, 0);
    RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_DefaultConstruct(made, constructor, nullptr, 0, nullptr);
    // The constructor has no prototype object yet, so the new object gets none either.
    EXPECT_EQ(made.obj->prototype, nullptr); // slot 0 holds no object
    // The answer has three values: 2 when the constructor holds no prototype object to compare
    // with, 1 for an instance and 0 otherwise.
    EXPECT_EQ(JS_DefaultHasInstance(constructor, &made), 2);
    WZObjectBase* prototype = JS_NewPlainObject();
    JS_SetInternalObject(constructor, JS_SLOT_PROTOTYPE, prototype, kPropHidden);
    // Constructs again because the prototype is taken when the object is made; the earlier one had
    // none.
    JS_DefaultConstruct(made, constructor, nullptr, 0, nullptr);
    EXPECT_EQ(JS_DefaultHasInstance(constructor, &made), 1);
    const RValue number = RValue_MakeReal(1);
    // A primitive is never an instance, even with a valid prototype in place.
    EXPECT_EQ(JS_DefaultHasInstance(constructor, &number), 0);
}

} // namespace
} // namespace vornak
