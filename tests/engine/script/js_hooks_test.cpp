/*
 * Exercises the script runtime's hook built-ins by finding them by name in the function table and
 * calling them with one object as both self and other. The fixture rebuilds the table around each
 * test, so order and argument counts are checked from a known start. Results come back as raw
 * RValues, and the tests free the strings in them. Two tests go past the table and call a function
 * object and the sort comparator directly.
 */
#include "engine/script/runtime/js_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/objects/js_elements.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

/// Calls the hooks by name through the built-in table, as interpreted code reaches them.
class JsHooks : public test::JsFixture {
  protected:
    // The table is emptied before registering, so that the ids and counts seen by the tests come
    // from these hooks alone.
    JsHooks() {
        Function_FreeTable();
        JS_RegisterHooks();
    }
    ~JsHooks() override { Function_FreeTable(); }

    // Release hands the result over to the test, so a returned string has to be given back with
    // RValue_Free.
    static RValue Call(const char* name, std::vector<RValue> args, WZObjectBase* self = nullptr) {
        return test::CallBuiltinAs(JS_SelfOf(self), JS_SelfOf(self), name, args).Release();
    }
    // The caller owns the string and frees it once the hook that takes it has returned.
    static RValue Text(const char* text) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_InitString(&value, text);
        return value;
    }
};

// An operand that does not exist. The hooks answer it with a ReferenceError, while a value of the
// wrong kind gives a TypeError.
const RValue kUnset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));

TEST_F(JsHooks, RegisteredInOrderWithTheirCounts) {
    const struct {
        const char* name;
        std::int32_t count;
    } rows[] = {{"$PRINT", 1},
                {"testFailed", 1},
                {"@@try_hook@@", 2},
                {"@@instanceof@@", 2},
                {"@@ForInIteratorDelete@@", 0}};
    // -1 lies below every valid index, so the first row passes the order check even with id 0.
    std::int32_t previous = -1;
    for (const auto& row : rows) {
        std::int32_t id = -1;
        ASSERT_TRUE(Function_Find(row.name, &id)) << row.name;
        // -2 matches no row, so a lookup that leaves the count unwritten fails the comparison.
        std::int32_t count = -2;
        Function_GetByIndex(id, nullptr, nullptr, &count);
        EXPECT_EQ(count, row.count) << row.name;
        EXPECT_GT(id, previous) << row.name;
        previous = id;
    }
}

TEST_F(JsHooks, TypeOfAndObjectLiterals) {
    RValue text = Call("@@typeof@@", {RValue_MakeEmpty(KIND_NULL)});
    EXPECT_STREQ(RValue_GetCString(&text), "object");
    RValue_Free(&text);

    RValue a = Text("a");
    // Arguments are name and value pairs, so this is the literal {a: 1, a: 2}.
    const RValue object = Call("@@NewObject@@", {a, RValue_MakeReal(1), a, RValue_MakeReal(2)});
    RValue_Free(&a);
    RValue read;
    JS_GetProperty(object.obj, &read, "a");
    EXPECT_EQ(read.real, 2); // the later value wins
    EXPECT_EQ(read.flags, kPropAttributes);

    const RValue array = Call("@@NewArray@@", {RValue_MakeReal(4), RValue_MakeReal(5)});
    RValue length;
    JS_Get(array.obj, &length, "length");
    EXPECT_EQ(length.real, 2);
    // Index 1 is the second element, the 5 of [4, 5].
    const RValue key = RValue_MakeReal(1);
    ASSERT_TRUE(JS_Array_GetElement(&array, &key, &read));
    EXPECT_EQ(read.real, 5);
}

TEST_F(JsHooks, NewAndInstanceOf) {
    CScriptRef* constructor = JS_NewNativeFunction(nullptr, 0);
    // The new hook needs both a construct handler and an object in the prototype slot; that object
    // becomes the prototype of what is made.
    constructor->construct = JS_DefaultConstruct;
    WZObjectBase* prototype = JS_NewPlainObject();
    JS_SetInternalObject(constructor, JS_SLOT_PROTOTYPE, prototype, kPropHidden);
    const RValue made = Call("@@new@@", {JS_ObjectValue(constructor)});
    ASSERT_EQ(RValue_Kind(&made), KIND_OBJECT);
    EXPECT_EQ(made.obj->prototype, prototype);
    // The constructor goes first and the tested value second, the reverse of the order in script
    // source.
    RValue answer = Call("@@instanceof@@", {JS_ObjectValue(constructor), made});
    EXPECT_EQ(answer.kind, KIND_BOOL);
    EXPECT_EQ(answer.real, 1);
    answer = Call("@@instanceof@@", {JS_ObjectValue(constructor), JS_ObjectValue(JS_NewPlainObject())});
    EXPECT_EQ(answer.real, 0);

    // Each hook is tried with a missing operand, with something that is no object, and with an
    // object that cannot be called; prototype serves as the last of these.
    const struct {
        const char* hook;
        std::vector<RValue> args;
        const char* thrown;
    } errors[] = {
        {"@@new@@", {kUnset}, "ReferenceError: Trying to find a constructor which does not exist"},
        {"@@new@@", {RValue_MakeReal(3)}, "TypeError: Trying to construct something which isn't an object"},
        {"@@new@@",
         {JS_ObjectValue(prototype)},
         "TypeError: Trying to construct something that isn't a function"},
        {"@@instanceof@@",
         {JS_ObjectValue(constructor), kUnset},
         "ReferenceError: lhs of instanceof does not exist"},
        {"@@instanceof@@",
         {RValue_MakeReal(1), made},
         "TypeError: Trying to look for instances of something which isn't an object"},
        {"@@instanceof@@",
         {JS_ObjectValue(prototype), made},
         "TypeError: Trying to find instances of something which isn't a function (2)"},
    };
    for (const auto& row : errors) {
        // Clears the error of the row before, so the text compared below belongs to this call.
        JS_ResetExceptionState();
        Call(row.hook, row.args);
        EXPECT_EQ(ThrownText(), row.thrown);
    }
}

TEST_F(JsHooks, ForInLoops) {
    // Over null no loop runs, and the delete accepts the undefined iterator.
    const RValue none = Call("@@ForInIterator@@", {RValue_MakeEmpty(KIND_NULL)});
    EXPECT_EQ(RValue_Kind(&none), KIND_UNDEFINED);
    Call("@@ForInIteratorDelete@@", {none});

    RValue text = Text("ab");
    RValue iterator = Call("@@ForInIterator@@", {text});
    // Freed before the first name is fetched, so the iteration must not depend on the caller's
    // string.
    RValue_Free(&text);
    ASSERT_EQ(RValue_Kind(&iterator), KIND_ITERATOR);
    std::vector<std::string> names;
    // Exhaustion shows in the kind: the first result that is not a string ends the loop. Each name
    // is an owned string and is freed before the next one replaces it.
    for (RValue name = Call("@@ForInIteratorGetNext@@", {iterator}); RValue_Kind(&name) == KIND_STRING;
         name = Call("@@ForInIteratorGetNext@@", {iterator})) {
        names.emplace_back(RValue_GetCString(&name));
        RValue_Free(&name);
    }
    // Sorted because the test fixes which names appear, not their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1"}));
    // An iterator is given back through its own hook, not through RValue_Free.
    Call("@@ForInIteratorDelete@@", {iterator});
}

TEST_F(JsHooks, BoundSelfReplacesTheCaller) {
    // Returns its own self, which reveals the object the call really delivered.
    CScriptRef* function = JS_NewNativeFunction([](RValue& result, CInstance* self, CInstance*, std::int32_t,
                                                   RValue*) { result = JS_ObjectValue(JS_ObjectOf(self)); },
                                                0);
    WZObjectBase* bound = JS_NewPlainObject();
    function->boundSelf = JS_ObjectValue(bound);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    // A fresh object is passed as self, yet bound comes out, because boundSelf takes precedence.
    EXPECT_EQ(JS_CallFunctionObject(JS_NewPlainObject(), &result, function, 0, nullptr), 0);
    EXPECT_EQ(result.obj, bound);
}

TEST_F(JsHooks, UserComparatorsAnswerBySign) {
    // The sign is taken from the number as it is: 0.5 gives 1 and -0.9 gives -1, where cutting to
    // whole numbers first would make both 0. NaN has no order and counts as equal.
    const struct {
        double returned;
        std::int32_t order;
    } rows[] = {{0.5, 1}, {-0.9, -1}, {0, 0}, {std::nan(""), 0}, {7, 1}};
    for (const auto& row : rows) {
        // The lambda captures nothing, so the value reaches it through a static that is set anew
        // for each row.
        static double s_returned;
        s_returned = row.returned;
        const RValue comparator =
            JS_ObjectValue(JS_NewNativeFunction([](RValue& result, CInstance*, CInstance*, std::int32_t,
                                                   RValue*) { result = RValue_MakeReal(s_returned); },
                                                2));
        // Both operands are the same number, so the order can come only from the comparator.
        const RValue x = RValue_MakeReal(1);
        EXPECT_EQ(JS_SortCompareUser(&comparator, &x, &x), row.order) << row.returned;
    }
    const RValue notAFunction = RValue_MakeReal(1);
    // -5 lies outside -1, 0 and 1, so a comparator that cannot be called is told apart from a real
    // ordering.
    EXPECT_EQ(JS_SortCompareUser(&notAFunction, &notAFunction, &notAFunction), -5);
}

} // namespace
} // namespace vornak
