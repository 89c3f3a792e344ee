/*
 * Runs the script array methods on arrays built in C++ and compares their results, side effects
 * and thrown errors as text. Array stores the elements straight into the holder object behind
 * JS_SLOT_ELEMENTS, Method looks a function up on the array prototype and calls it on a given
 * object, and Show turns the outcome into a short string. Native callbacks defined at the top
 * stand in for script functions. Holes and stored undefined values are kept apart throughout,
 * since the methods treat them differently.
 */
#include "engine/script/arrays/js_array.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_put.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

using Items = std::vector<std::optional<RValue>>; // nullopt: a hole

VORNAK_BUILTIN(Sum) {
    result = RValue_MakeReal(argv[0].real + argv[1].real);
}
// Reports how many arguments a method hands its callback; as a reducer it returns 4, for
// accumulator, element, index and array.
VORNAK_BUILTIN(ArgumentCount) {
    result = RValue_MakeReal(argc);
}
VORNAK_BUILTIN(Double) {
    result = RValue_MakeReal(argv[0].real * 2);
}
VORNAK_BUILTIN(Above1) {
    result = RValue_MakeBool(argv[0].real > 1);
}
// Positive when the first argument is the smaller, which puts larger numbers first in a sort.
VORNAK_BUILTIN(Descending) {
    result = RValue_MakeReal(argv[1].real - argv[0].real);
}
VORNAK_BUILTIN(Throws) {
    JS_ThrowTypeError("from callback");
}

// Global because a native callback is a plain function and cannot capture the array it is to
// empty.
WZObjectBase* g_shrunk = nullptr;
std::int32_t g_calls = 0;
/// Empties the array under test whenever it is called, then compares as numbers.
VORNAK_BUILTIN(ShrinkWhileCalled) {
    ++g_calls;
    const RValue zero = RValue_MakeReal(0);
    JS_Put(g_shrunk, &zero, "length", false);
    // The second argument is read just when there is one, so the callback also serves methods that
    // are not comparing a pair.
    result = RValue_MakeReal(argc > 1 ? argv[0].real - argv[1].real : 0);
}

class JsArray : public test::JsStandardFixture {
  protected:
    // Builds an array with exact holes. A nullopt entry is skipped, so its slot stays KIND_UNSET,
    // whereas an undefined RValue is stored like any other value.
    static WZObjectBase* Array(const Items& items) {
        RValue made;
        JS_NewArrayObject(&made, static_cast<std::int32_t>(items.size()));
        WZObjectBase* holder = JS_InternalObject(made.obj, JS_SLOT_ELEMENTS);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]) JS_ElementHolder_Store(holder, static_cast<std::int64_t>(i), &*items[i]);
        // Set by hand because a store that is skipped does not raise the count: without this, {1,
        // nullopt} would lose its trailing hole.
        holder->slotCount = static_cast<std::int32_t>(items.size());
        return made.obj;
    }
    static Items Numbers(std::initializer_list<double> numbers) {
        Items items;
        for (double number : numbers)
            items.emplace_back(RValue_MakeReal(number));
        return items;
    }
    /// "[1,_,3]" with holes as _ and texts quoted.
    static std::string Show(const RValue& value) {
        // Anything but an array is shown as plain text, so one table column can hold numbers,
        // texts and arrays alike.
        if (RValue_Kind(&value) != KIND_OBJECT || !JS_HasClass(value.obj, "Array")) return Text(value);
        WZObjectBase* holder = JS_InternalObject(value.obj, JS_SLOT_ELEMENTS);
        std::string text = "[";
        for (std::int32_t i = 0; i < holder->slotCount; ++i) {
            const RValue& element = holder->slots[i];
            if (i > 0) text += ",";
            // The kind tells a hole from an undefined element, which is printed as "undefined".
            if (RValue_Kind(&element) == KIND_UNSET) {
                text += '_';
            } else if (RValue_Kind(&element) == KIND_STRING) {
                text.append(1, '\'').append(Text(element)).append(1, '\'');
            } else {
                text += Text(element);
            }
        }
        return text + "]";
    }
    static RValue Native(BuiltinFn native) { return Object(JS_NewNativeFunction(native, 0)); }
    // Takes the function from the array prototype, not from self, so it can also be run on objects
    // that do not inherit it.
    RValue Method(WZObjectBase* self, const char* name, std::vector<RValue> args = {}) {
        return Call(JS_Globals().arrayPrototype, name, self, std::move(args));
    }
};

TEST_F(JsArray, MethodsByTable) {
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    // Some rows need a second look. Join passes over a hole, giving "1,3", but an undefined
    // element counts as empty text, giving "1--3". Sort without a callback compares as text, so 10
    // comes before 9, and undefined goes last. Slice to -1 on four elements ends at index 3, and a
    // start of -9 is raised to 0. On an empty array every is true and some is false. ReduceRight
    // with 10 yields 10 + 3 + 2 + 1 = 16.
    const struct {
        Items array;
        const char* method;
        std::vector<RValue> args;
        const char* result;
        // The array itself after the call: changed by push or splice, but untouched by slice, map
        // or concat.
        const char* after;
    } cases[] = {
        {{RValue_MakeReal(1), std::nullopt, RValue_MakeReal(3)}, "join", {}, "1,3", "[1,_,3]"},
        {{RValue_MakeReal(1), undefined, RValue_MakeReal(3)},
         "join",
         {String("-")},
         "1--3",
         "[1,undefined,3]"},
        {{}, "join", {}, "", "[]"},
        {Numbers({1, 2}), "join", {undefined}, "1undefined2", "[1,2]"},
        {Numbers({1, 2}), "toString", {}, "1,2", "[1,2]"},
        {Numbers({1}),
         "concat",
         {RValue_MakeReal(2), Object(Array({RValue_MakeReal(3), std::nullopt, RValue_MakeReal(4)}))},
         "[1,'2',3,4]",
         "[1]"},
        {Numbers({1, 2}), "push", {RValue_MakeReal(7)}, "3", "[1,2,7]"},
        {Numbers({1, 2}), "push", {RValue_MakeReal(7), RValue_MakeReal(8)}, "4", "[1,2,7,8]"},
        {{}, "pop", {}, "undefined", "[]"},
        {Numbers({1, 2, 3}), "pop", {}, "3", "[1,2]"},
        {Numbers({1, 2}), "unshift", {RValue_MakeReal(0)}, "3", "[0,1,2]"},
        {Numbers({1, 2, 3}), "shift", {}, "1", "[2,3]"},
        // Deleting an element below the count leaves undefined.
        {{RValue_MakeReal(1), std::nullopt, RValue_MakeReal(3), RValue_MakeReal(4)},
         "reverse",
         {},
         "[4,3,undefined,1]",
         "[4,3,undefined,1]"},
        {Numbers({1, 2, 3, 4}), "slice", {RValue_MakeReal(1), RValue_MakeReal(-1)}, "[2,3]", "[1,2,3,4]"},
        {Numbers({1, 2, 3, 4}), "slice", {RValue_MakeReal(-9)}, "[1,2,3,4]", "[1,2,3,4]"},
        {Numbers({1, 2, 3, 4}),
         "splice",
         {RValue_MakeReal(1), RValue_MakeReal(2), RValue_MakeReal(9)},
         "[2,3]",
         "[1,9,4]"},
        {Numbers({1, 2}),
         "splice",
         {RValue_MakeReal(1), RValue_MakeReal(0), RValue_MakeReal(8), RValue_MakeReal(9)},
         "[]",
         "[1,8,9,2]"},
        {Numbers({1, 2, 1}), "indexOf", {RValue_MakeReal(1), RValue_MakeReal(-1)}, "-1", "[1,2,1]"},
        {Numbers({1, 2, 1}), "indexOf", {RValue_MakeReal(1), RValue_MakeReal(1)}, "2", "[1,2,1]"},
        {Numbers({1, 2, 3}), "lastIndexOf", {RValue_MakeReal(1), RValue_MakeReal(99)}, "0", "[1,2,3]"},
        {Numbers({10, 9, 1}), "sort", {}, "[1,10,9]", "[1,10,9]"},
        {{undefined, RValue_MakeReal(2), RValue_MakeReal(1)},
         "sort",
         {},
         "[1,2,undefined]",
         "[1,2,undefined]"},
        {Numbers({1, 3, 2}), "sort", {Native(Descending)}, "[3,2,1]", "[3,2,1]"},
        {{RValue_MakeReal(1), std::nullopt, RValue_MakeReal(3)},
         "map",
         {Native(Double)},
         "[2,_,6]",
         "[1,_,3]"},
        {{RValue_MakeReal(1), std::nullopt, RValue_MakeReal(3)},
         "filter",
         {Native(Above1)},
         "[3]",
         "[1,_,3]"},
        {{}, "every", {Native(Above1)}, "true", "[]"},
        {{}, "some", {Native(Above1)}, "false", "[]"},
        {Numbers({2, 3}), "every", {Native(Above1)}, "true", "[2,3]"},
        {Numbers({0, 3}), "some", {Native(Above1)}, "true", "[0,3]"},
        {Numbers({1, 2, 3}), "reduce", {Native(Sum)}, "6", "[1,2,3]"},
        {Numbers({1, 2, 3}), "reduce", {Native(ArgumentCount), RValue_MakeReal(0)}, "4", "[1,2,3]"},
        {Numbers({1, 2, 3}), "reduceRight", {Native(Sum), RValue_MakeReal(10)}, "16", "[1,2,3]"},
    };
    for (const auto& c : cases) {
        WZObjectBase* array = Array(c.array);
        const RValue result = Method(array, c.method, c.args);
        // The message builds the input again, because the call may already have changed the array.
        EXPECT_EQ(Show(result), c.result) << c.method << " on " << Show(JS_ObjectValue(Array(c.array)));
        EXPECT_EQ(Show(JS_ObjectValue(array)), c.after) << c.method;
        EXPECT_FALSE(JS_ExceptionPropagating()) << c.method;
    }
}

TEST_F(JsArray, FailuresByTable) {
    WZObjectBase* plain = JS_NewPlainObject();
    // Three causes of failure are mixed here: a callback that is missing or not a function, a
    // receiver without a usable length, and reduce on an empty array with no initial value, which
    // has nothing to return. In the last row the callback's own error must come through unchanged.
    const struct {
        WZObjectBase* self;
        const char* method;
        std::vector<RValue> args;
        const char* thrown;
    } cases[] = {
        {Array(Numbers({1})),
         "every",
         {RValue_MakeReal(1)},
         "TypeError: Could not call comparison function from Array.prototype.every"},
        {Array(Numbers({1})),
         "map",
         {},
         "TypeError: Could not call comparison function from Array.prototype.map"},
        {Array(Numbers({1})),
         "sort",
         {RValue_MakeReal(1)},
         "TypeError: Could not call comparison function from Array.prototype.sort"},
        {Array(Numbers({1})),
         "reduceRight",
         {},
         "TypeError: Could not call comparison function from Array.prototype.reduceRight"},
        {Array({}), "reduce", {Native(Sum)}, "TypeError: NoMessage"},
        {plain, "sort", {}, "TypeError: NoMessage"},
        {plain, "forEach", {Native(Sum)}, "TypeError: NoMessage"},
        {Array(Numbers({1, 2})), "forEach", {Native(Throws)}, "TypeError: from callback"},
    };
    for (const auto& c : cases) {
        // Clears the error of the row before, which ThrownText would otherwise report for a call
        // that threw nothing.
        JS_ResetExceptionState();
        Method(c.self, c.method, c.args);
        EXPECT_EQ(ThrownText(), c.thrown) << c.method;
    }
}

// The callback sets length to 0 in the middle of the walk, so the methods must look at the array
// afresh after each call instead of trusting the length they began with. A sort must likewise not
// write its elements back into the emptied array.
TEST_F(JsArray, CallbacksThatEmptyTheArrayLeaveItEmpty) {
    for (const char* method : {"sort", "forEach", "map", "reduce"}) {
        g_shrunk = Array(Numbers({3, 1, 2}));
        g_calls = 0;
        Method(g_shrunk, method, {Native(ShrinkWhileCalled)});
        EXPECT_EQ(Show(JS_ObjectValue(g_shrunk)), "[]") << method;
        // The walking methods find no element after the first call, hence a count of 1. How often
        // a sort compares depends on its algorithm, so that is left open.
        if (std::string(method) != "sort") {
            EXPECT_EQ(g_calls, 1) << method;
        }
    }
}

TEST_F(JsArray, GenericMethodsWorkOnAnyObject) {
    // An ordinary object with a length and index names is enough. Push writes "2" and "3" and
    // raises length to 4; pop takes "3" away and lowers it to 3.
    WZObjectBase* object = Plain({{"length", RValue_MakeReal(2)}, {"0", String("a")}, {"1", String("b")}});
    EXPECT_EQ(Text(Method(object, "join", {String("+")})), "a+b");
    EXPECT_EQ(Text(Method(object, "push", {String("c"), String("d")})), "4");
    EXPECT_EQ(Text(Own(object, "length")), "4");
    EXPECT_EQ(Text(Own(object, "3")), "d");
    EXPECT_EQ(Text(Method(object, "pop")), "d");
    EXPECT_EQ(Text(Own(object, "length")), "3");
    // This object has no join to call, so the text is the one Object.prototype.toString gives.
    EXPECT_EQ(Text(Method(JS_NewPlainObject(), "toString")), "[object Object]");
}

TEST_F(JsArray, LengthAndIndexNames) {
    WZObjectBase* array = Array(Numbers({1, 2, 3}));
    const RValue one = RValue_MakeReal(1);
    JS_Put(array, &one, "length", true);
    EXPECT_EQ(Show(JS_ObjectValue(array)), "[1]");
    // Shortening gives the storage back as well, not just the count.
    EXPECT_EQ(JS_InternalObject(array, JS_SLOT_ELEMENTS)->slotCapacity, 1);

    WZObjectBase* grown = Array(Numbers({1, 2, 3}));
    const RValue five = RValue_MakeReal(5);
    // Growing past the three existing slots fills the new ones with undefined.
    JS_Put(grown, &five, "length", true);
    EXPECT_EQ(Show(JS_ObjectValue(grown)), "[1,2,3,undefined,undefined]");

    RValue roomy;
    JS_NewArrayObject(&roomy, 4);
    WZObjectBase* holder = JS_InternalObject(roomy.obj, JS_SLOT_ELEMENTS);
    JS_ElementHolder_Store(holder, 0, &one);
    JS_ElementHolder_Store(holder, 1, &one);
    const RValue four = RValue_MakeReal(4);
    // This array was made with room for four but holds two elements. Raising length within that
    // room exposes slots that were not stored to, so they read as holes, unlike the undefined
    // elements above.
    JS_Put(roomy.obj, &four, "length", true);
    EXPECT_EQ(Show(roomy), "[1,1,_,_]");

    const RValue nine = RValue_MakeReal(9);
    // "01" is taken as index 1, which lengthens the array from one element to two, while "1.5"
    // becomes a named property and leaves the elements alone.
    JS_Put(array, &nine, "01", true);
    JS_Put(array, &nine, "", true);
    JS_Put(array, &nine, "1.5", true);
    EXPECT_EQ(Show(JS_ObjectValue(array)), "[9,9]");
    EXPECT_EQ(Text(Own(array, "1.5")), "9");

    const RValue huge = RValue_MakeReal(16777217);
    // A length that is too large throws even though the last argument is false, and the elements
    // stay as they were.
    JS_Put(array, &huge, "length", false);
    EXPECT_EQ(ThrownText(), "RangeError: NoMessage");
    EXPECT_EQ(Show(JS_ObjectValue(array)), "[9,9]");
}

TEST_F(JsArray, ShapeAndIsArray) {
    WZObjectBase* constructor = Global("Array");
    ASSERT_NE(constructor, nullptr);
    WZObjectBase* prototype = JS_Globals().arrayPrototype;
    // The prototype's class name differs from the "Array" of real arrays. That is why isArray
    // answers false for it below and why Object.prototype.toString prints the brackets twice.
    EXPECT_STREQ(prototype->className, "[[Array]]");
    EXPECT_EQ(Own(prototype, "constructor").obj, constructor);
    EXPECT_EQ(Own(constructor, "isArray").flags, 0u);
    // Methods on the prototype carry the hidden flag, while isArray on the constructor has no
    // flags at all.
    EXPECT_EQ(Own(prototype, "splice").flags, kPropHidden);
    EXPECT_EQ(Own(Own(prototype, "splice").obj, "length").real, 2);
    const auto isArray = [&](const RValue& value) {
        // The constructor is passed as the receiver too, as in a script call of
        // Array.isArray(value).
        return Text(Call(constructor, "isArray", constructor, {value}));
    };
    EXPECT_EQ(isArray(Object(Array({}))), "true");
    EXPECT_EQ(isArray(Object(prototype)), "false");
    EXPECT_EQ(isArray(RValue_MakeReal(1)), "false");
    EXPECT_EQ(Text(Call(JS_Globals().objectPrototype, "toString", Array({}))), "[object Array]");
    EXPECT_EQ(Text(Call(JS_Globals().objectPrototype, "toString", prototype)), "[object [[Array]]]");
}

} // namespace
} // namespace vornak
