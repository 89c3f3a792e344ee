/*
 * Runs the array built-ins by name, as scripts call them, and the two direct entries Math_ArrayGet
 * and Math_ArraySet. Arrays are stored as rows reached by one flat index, row times
 * kArrayRowStride plus column, and the one- and two-dimensional calls work on the same storage.
 * Hard errors are checked through FatalMessage, which returns the text raised, and soft errors
 * through SoftErrorScope, under which a call returns and leaves a flag. The epsilon and the error
 * flag are global, so tests that change them put them back.
 */
#include "engine/builtins/array_builtins.h"

#include <string>
#include <vector>

#include "engine/builtins/array_functions.h"
#include "engine/builtins/math_builtins.h"
#include "engine/core/values/value_compare.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

// The fixture takes a single registration function, and the equality test also needs
// math_set_epsilon.
void RegisterArrayAndMath() {
    Builtins_RegisterArray();
    Builtins_RegisterMath();
}

class ArrayBuiltins : public test::BuiltinTest {
  protected:
    ArrayBuiltins() : BuiltinTest(RegisterArrayAndMath) {}

    // Fills row 0 from index 0 upward, so the array has one row, or none for an empty list.
    static Value Numbers(std::initializer_list<double> numbers) {
        Value array;
        int32_t i = 0;
        for (double number : numbers)
            array.set(i++, Value(number));
        return array;
    }
};

TEST_F(ArrayBuiltins, CreateFillsEveryElement) {
    const Value zeros = Call("array_create", {3.0});
    ASSERT_EQ(zeros.kind(), KIND_ARRAY);
    EXPECT_EQ(Array_Length1D(zeros.raw()), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(zeros.at(i).raw()->real, 0.0);
    const Value words = Call("array_create", {3.0, "word"});
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Text(words.at(i)), "word");
    // Zero and negative sizes still give an array value, but one with no rows.
    for (double empty : {0.0, -2.0}) {
        const Value none = Call("array_create", {empty});
        EXPECT_EQ(none.kind(), KIND_ARRAY);
        EXPECT_EQ(Real("array_height_2d", {none}), 0.0);
    }
    // A row holds at most 32000 elements, so 40000 fill row 0 and leave 8000 in row 1. Rows 2 and
    // -1 do not exist and report length 0, not an error.
    const Value big = Call("array_create", {40000.0});
    EXPECT_EQ(Real("array_length_1d", {big}), 32000.0);
    EXPECT_EQ(Real("array_height_2d", {big}), 2.0);
    EXPECT_EQ(Real("array_length_2d", {big, 1.0}), 8000.0);
    EXPECT_EQ(Real("array_length_2d", {big, 2.0}), 0.0);
    EXPECT_EQ(Real("array_length_2d", {big, -1.0}), 0.0);
    EXPECT_EQ(Real("array_length_1d", {7.0}), 0.0);
    EXPECT_EQ(Real("array_height_2d", {big, 1.0}), 0.0) << "not exactly one argument";
}

TEST_F(ArrayBuiltins, CopyWritesIntoTheDestinationArray) {
    Value dest = Numbers({0, 1, 2, 3, 4, 5});
    const Value src = Numbers({10, 11});
    // Three elements are asked for but the source has two, so only indices 2 and 3 change and the
    // 4 stays.
    Call("array_copy", {dest, 2.0, src, 0.0, 3.0});
    const double expected[] = {0, 1, 10, 11, 4, 5};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(dest.at(i).raw()->real, expected[i]) << i;
    // The array has 6 elements, and writing index 7 extends it to 8.
    Call("array_copy", {dest, 7.0, src, 1.0, 1.0});
    EXPECT_EQ(Array_Length1D(dest.raw()), 8) << "the destination grows";
    EXPECT_EQ(dest.at(7).raw()->real, 11.0);
    // The length is cut to the two source elements, so neither the read nor the growth follows the
    // number given.
    Call("array_copy", {dest, 0.0, src, 0.0, 2000000000.0});
    EXPECT_EQ(dest.at(1).raw()->real, 11.0) << "a huge length copies what the source has";

    EXPECT_EQ(FatalMessage("array_copy", {dest, 0.0, src, 0.0}), "array_copy :: takes 5 arguments");
    EXPECT_EQ(FatalMessage("array_copy", {1.0, 0.0, src, 0.0, 1.0}),
              "array_copy :: argument 0 is not an array");
    EXPECT_EQ(FatalMessage("array_copy", {dest, 0.0, "s", 0.0, 1.0}),
              "array_copy :: argument 2 is not an array");
    // Argument 1 is undefined and would be bad as an index too; the message shows which check runs
    // first.
    EXPECT_EQ(FatalMessage("array_copy", {1.0, Value::Of(KIND_UNDEFINED), src, 0.0, 1.0}),
              "array_copy :: argument 0 is not an array")
        << "the array checks come before the indices are read";
}

TEST_F(ArrayBuiltins, EqualsComparesWithTheEpsilon) {
    const Value a = Numbers({1, 2});
    // The first elements differ by 0.000001, which is inside the default epsilon of 1e-05 and
    // outside the 1e-9 set below.
    const Value b = Numbers({1.000001, 2});
    Value result = Call("array_equals", {a, b});
    EXPECT_EQ(result.kind(), KIND_BOOL);
    EXPECT_EQ(result.raw()->real, 1.0);
    Call("math_set_epsilon", {1e-9});
    EXPECT_EQ(Call("array_equals", {a, b}).raw()->real, 0.0);
    // The epsilon is global, so it is put back before the remaining comparisons and later tests.
    MathEpsilon = 1e-05;
    EXPECT_EQ(Call("array_equals", {a, Numbers({1, 2, 3})}).raw()->real, 0.0);
    Value twoRows = Numbers({1, 2});
    // Row 0 still matches; the extra row alone makes the arrays unequal.
    twoRows.set(kArrayRowStride, Value(1.0));
    EXPECT_EQ(Call("array_equals", {a, twoRows}).raw()->real, 0.0);
    EXPECT_EQ(FatalMessage("array_equals", {a}), "array_equals :: takes 2 arguments");
    EXPECT_EQ(FatalMessage("array_equals", {1.0, a}), "array_equals :: argument 0 is not an array");
    EXPECT_EQ(FatalMessage("array_equals", {a, "x"}), "array_equals :: argument 1 is not an array");
    // Under soft errors a wrong argument still yields a bool, so a script can go on testing the
    // result.
    const SoftErrorScope soft;
    EXPECT_EQ(Call("array_equals", {1.0, a}).kind(), KIND_BOOL);
}

TEST_F(ArrayBuiltins, GetAndSetWorkOnTheCallersArray) {
    Value a = Numbers({0, 1, 2, 3, 4});
    const Value shared = a; // a second reference: the built-ins still write in place
    Call("array_set", {a, 1.0, "one"});
    EXPECT_EQ(Text(a.at(1)), "one");
    EXPECT_EQ(Text(shared.at(1)), "one");
    EXPECT_EQ(Text(Call("array_get", {a, 1.0})), "one");
    // The pre form returns the value just stored, while the post form returns the one it replaced.
    EXPECT_EQ(Text(Call("array_set_pre", {a, 2.0, "two"})), "two");
    EXPECT_EQ(Call("array_set_post", {a, 3.0, "three"}).raw()->real, 3.0);
    EXPECT_EQ(Text(a.at(3)), "three");
    Call("array_set", {a, 5.0, 5.0});
    EXPECT_EQ(Array_Length1D(a.raw()), 6) << "array_set grows the array";

    Call("array_set_2D", {a, 1.0, 2.0, "r1c2"});
    // Row 1, column 2 lies at flat index stride + 2; writing it created the row.
    EXPECT_EQ(Text(a.at(kArrayRowStride + 2)), "r1c2");
    EXPECT_EQ(Text(Call("array_get_2D", {a, 1.0, 2.0})), "r1c2");
    EXPECT_EQ(Text(Call("array_set_2D_pre", {a, 1.0, 0.0, "r1c0"})), "r1c0");
    EXPECT_EQ(Text(Call("array_set_2D_post", {a, 1.0, 0.0, "again"})), "r1c0");
    EXPECT_EQ(Text(a.at(kArrayRowStride)), "again");
}

TEST_F(ArrayBuiltins, AccessLeavesTheOwnerAsItWas) {
    Value owned = Numbers({1, 2});
    // Releasing the value and adopting the raw array again leaves an array with no owner recorded.
    Value ownerless = Value::Adopt(owned.Release());
    ASSERT_EQ(ownerless.raw()->arr->owner, nullptr);
    // Called with the value itself, as compiled code passes its slots (a Value copy would
    // adopt the array on the way).
    const auto callRaw = [&](const char* name, std::vector<RValue*> args) {
        int32_t index = -1;
        Function_Find(name, &index);
        Value result;
        Function_CallByIndex(nullptr, nullptr, *result.raw(), static_cast<int32_t>(args.size()), index,
                             args.data());
        return result;
    };
    Value zero(0.0);
    Value one(1.0);
    Value five(5.0);
    EXPECT_EQ(callRaw("array_get", {ownerless.raw(), one.raw()}).raw()->real, 2.0);
    EXPECT_EQ(callRaw("array_set_post", {ownerless.raw(), zero.raw(), five.raw()}).raw()->real, 1.0);
    EXPECT_EQ(ownerless.raw()->arr->owner, nullptr)
        << "no pointer to the built-in's argument copy stays behind";
    EXPECT_EQ(Array_GetElementPtr(ownerless.raw(), 0)->real, 5.0);
}

TEST_F(ArrayBuiltins, AccessMessagesPerBuiltin) {
    const Value a = Numbers({0, 1, 2, 3, 4});
    struct Case {
        const char* name;
        std::initializer_list<Value> args;
        const char* message;
    };
    // In a range message the first number is the row count and the second the length of the row
    // asked for, so one row of five gives [1,5] and a missing row gives [1,-1]. The texts are
    // compared exactly, including the 2D and 2d spellings, which differ between messages of one
    // built-in. Index 5 is an error for the post form, though array_set would grow the array,
    // because the old value has to be read first.
    const Case cases[] = {
        {"array_get", {1.0, 0.0}, "array_get :: argument 0 is not an array"},
        {"array_get", {a, 9.0}, "array_get :: Index [0,9] out of range [1,5]"},
        {"array_get", {a, -1.0}, "array_get :: Index [0,-1] out of range [1,5]"},
        {"array_get_2D", {a, 0.0}, "array_get_2D :: takes 3 arguments"},
        {"array_get_2D", {"s", 0.0, 0.0}, "array_get_2D :: argument 0 is not an array"},
        {"array_get_2D", {a, 3.0, 0.0}, "array_get_2d :: variable Index [3,0] out of range [1,-1]"},
        {"array_set", {a, 0.0}, "array_set :: takes 3 arguments"},
        {"array_set", {0.0, 0.0, 0.0}, "array_set :: argument 0 is not an array"},
        {"array_set", {a, -1.0, 0.0}, "array_set :: variable Index [0,-1] out of range [1,5]"},
        {"array_set_pre", {a, 0.0, -2.0, 0.0}, "array_set :: takes 3 arguments"},
        {"array_set_pre", {a, -1.0, 0.0}, "array_set_pre :: variable Index [0,-1] out of range [1,5]"},
        {"array_set_post", {a, 5.0, 0.0}, "array_set_post :: variable Index [0,5] out of range [1,5]"},
        {"array_set_2D", {a, 0.0, 0.0}, "array_set_2d :: takes 4 arguments"},
        {"array_set_2D", {1.0, 0.0, 0.0, 0.0}, "array_set_2d :: argument 0 is not an array"},
        {"array_set_2D", {a, 0.0, -1.0, 0.0}, "array_set_2D :: variable Index [0,-1] out of range [1,5]"},
        {"array_set_2D_pre",
         {a, -1.0, 0.0, 0.0},
         "array_set_2d_pre :: variable Index [-1,0] out of range [1,-1]"},
        {"array_set_2D_post",
         {a, 0.0, 5.0, 0.0},
         "array_set_2d_post :: variable Index [0,5] out of range [1,5]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FatalMessage(c.name, c.args), c.message) << c.name;
    EXPECT_EQ(Array_Length1D(a.raw()), 5) << "the post forms raised before storing";
}

TEST_F(ArrayBuiltins, AnArrayValueWithoutARecordCountsAsAWrongCount) {
    // The kind says array but no storage is attached, and the argument check reports this as a
    // wrong count before looking at the index.
    const Value empty = Value::Of(KIND_ARRAY);
    EXPECT_EQ(FatalMessage("array_get", {empty, 0.0}), "array_get :: takes 2 arguments");
    EXPECT_EQ(FatalMessage("array_set", {empty, 0.0, 1.0}), "array_set :: takes 3 arguments");
}

TEST_F(ArrayBuiltins, CompiledEntriesMatchTheBuiltins) {
    Value a = Numbers({0, 1, 2});
    Value result;
    // Takes the result slot, the array and an index already converted to an integer, with no
    // argument list to count.
    Math_ArrayGet(result.raw(), a.raw(), 2);
    EXPECT_EQ(result.raw()->real, 2.0);
    Value number(4.0);
    Math_ArrayGet(result.raw(), number.raw(), 0);
    EXPECT_EQ(result.kind(), KIND_UNDEFINED) << "no array: undefined and no error";
    EXPECT_EQ(FatalMessage("array_get", {number, 0.0}), "array_get :: argument 0 is not an array");

    const Value seven(7.0);
    Math_ArraySet(a.raw(), 3, seven.raw());
    EXPECT_EQ(a.at(3).raw()->real, 7.0);
    // These calls bypass FatalMessage, so the error state is cleared by hand before each one that
    // should raise. The fatal exit reaches the test as a thrown ProcessExited.
    Error_ResetState();
    EXPECT_THROW(Math_ArraySet(number.raw(), 0, seven.raw()), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(), "array_set :: argument 0 is not an array");
    Error_ResetState();
    // The store at index 3 above grew the array from three elements to four, hence the 4 in the
    // range.
    EXPECT_THROW(Math_ArrayGet(result.raw(), a.raw(), 99), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(), "array_get :: Index [0,99] out of range [1,4]");
}

TEST_F(ArrayBuiltins, SoftErrorsReturnAtOnce) {
    const SoftErrorScope soft;
    Value a = Numbers({0, 1});
    // Index 2 is one past the end, so reading the old value fails; the call returns 0 and sets the
    // flag without throwing.
    EXPECT_EQ(Call("array_set_post", {a, 2.0, 9.0}).raw()->real, 0.0);
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(Array_Length1D(a.raw()), 2) << "the post form stops before storing";
    // The flag would otherwise stay set for the tests that follow.
    Code_ClearErrorFlag();
}

} // namespace
} // namespace vornak
