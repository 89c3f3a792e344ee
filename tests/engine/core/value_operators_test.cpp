/*
 * Applies arithmetic operators to pairs of values and checks what becomes of the left operand: its
 * kind, its text and the errors reported. The larger tables name an operator, two operands and the
 * outcome, and RunOperatorTable plays them. A refused operation reports and leaves the left value
 * as it was. test::SoftErrors collects the reports; without it an error becomes a
 * ValueRuntimeError. Further tests cover scalar operands, increments, the forms that write to a
 * separate result, and string repetition.
 */
#include "engine/core/values/value_operators.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/values/value_text.h"
#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

using AssignOperator = RValue* (*)(RValue*, const RValue*);

// messages holds the reports in order, joined by " | ", and is empty when the operation must stay
// silent.
struct OperatorCase {
    AssignOperator op;
    Value left;
    Value right;
    std::uint32_t kind;
    std::string text;
    std::string messages;
};

std::string Describe(const OperatorCase& c) {
    return c.left.text() + " (" + c.left.typeName() + ") with " + c.right.text() + " (" + c.right.typeName() +
           ")";
}

void RunOperatorTable(const std::vector<OperatorCase>& cases) {
    for (const OperatorCase& c : cases) {
        test::SoftErrors errors;
        // The operator changes its left operand in place, so it works on a copy and Describe can
        // still print the starting values.
        Value left = c.left;
        c.op(left.raw(), c.right.raw());
        EXPECT_EQ(left.kind(), c.kind) << Describe(c);
        EXPECT_EQ(left.text(), c.text) << Describe(c);
        EXPECT_EQ(errors.joined(), c.messages) << Describe(c);
    }
}

const Value kNullValue = Value::Of(KIND_NULL);
const Value kUndefinedValue = Value::Of(KIND_UNDEFINED);

TEST(ValueOperators, AddAssignByKindPair) {
    // A number on the left stays a number and takes the right side as a real; what cannot be
    // converted is reported and counts as 0, so 1 += "x" stays 1. An int32 stays int32 even beside
    // an int64, but turns into a number beside a real. Integers wrap: INT32_MAX + 1 is
    // -2147483648. A string does not take a number, and undefined on the left is reported twice.
    RunOperatorTable({
        {RValue_AddAssign, 1.5, 2, KIND_NUMBER, "3.50", ""},
        {RValue_AddAssign, 1, Value::Int32(2), KIND_NUMBER, "3", ""},
        {RValue_AddAssign, 1, Value::Int64(2), KIND_NUMBER, "3", ""},
        {RValue_AddAssign, 1, "2.5", KIND_NUMBER, "3.50", ""},
        {RValue_AddAssign, 1, "x", KIND_NUMBER, "1", "unable to convert string \"x\" to number"},
        {RValue_AddAssign, 1, Value::Of(KIND_ARRAY), KIND_NUMBER, "1", "REAL argument is array"},
        {RValue_AddAssign, 1, kUndefinedValue, KIND_NUMBER, "1", "REAL argument is undefined"},
        {RValue_AddAssign, 1, kNullValue, KIND_NUMBER, "1", "REAL argument incorrect type 12"},
        {RValue_AddAssign, Value::Bool(true), 1, KIND_BOOL, "1", ""},
        {RValue_AddAssign, Value::Int32(7), 2.5, KIND_NUMBER, "9.50", ""},
        {RValue_AddAssign, Value::Int32(7), Value::Int32(2), KIND_INT32, "9", ""},
        {RValue_AddAssign, Value::Int32(INT32_MAX), Value::Int32(1), KIND_INT32, "-2147483648", ""},
        {RValue_AddAssign, Value::Int32(7), Value::Int64(2), KIND_INT32, "9", ""},
        {RValue_AddAssign, Value::Int32(7), Value::Bool(true), KIND_INT32, "8", ""},
        {RValue_AddAssign, Value::Int32(7), "12", KIND_INT32, "19", ""},
        {RValue_AddAssign, Value::Int32(1), "x", KIND_INT32, "1",
         "unable to convert string \"x\" to integer"},
        {RValue_AddAssign, Value::Int64(5), 0.5, KIND_NUMBER, "5.50", ""},
        {RValue_AddAssign, Value::Int64(5), Value::Int32(-2), KIND_INT64, "3", ""},
        {RValue_AddAssign, Value::Int64(INT64_MAX), Value::Int64(1), KIND_INT64, "-9223372036854775808", ""},
        {RValue_AddAssign, "ab", "cd", KIND_STRING, "abcd", ""},
        {RValue_AddAssign, "ab", 1, KIND_STRING, "ab", "unable to add a number to string"},
        {RValue_AddAssign, kNullValue, 1, KIND_NULL, "",
         "invalid type for += lhs= (type=12), rhs=1 (type=0)"},
        {RValue_AddAssign, kUndefinedValue, 1, KIND_UNDEFINED, "undefined",
         "unable to add undefined to a string | invalid type for += lhs= (type=5), rhs=1 (type=0)"},
    });
}

TEST(ValueOperators, SubAssignByKindPair) {
    // Text on the left becomes a number here, where += would join it: "5" - 2 is 3, and "ab"
    // counts as 0, so taking 1 gives -1. INT32_MIN - 1 wraps round to 2147483647.
    RunOperatorTable({
        {RValue_SubAssign, 5, 1.5, KIND_NUMBER, "3.50", ""},
        {RValue_SubAssign, 5, "2", KIND_NUMBER, "3", ""},
        {RValue_SubAssign, "5", 2, KIND_NUMBER, "3", ""},
        {RValue_SubAssign, "5", "2", KIND_NUMBER, "3", ""},
        {RValue_SubAssign, "ab", 1, KIND_NUMBER, "-1", "unable to convert string \"ab\" to number"},
        {RValue_SubAssign, Value::Bool(true), 1, KIND_BOOL, "0", ""},
        {RValue_SubAssign, Value::Int32(7), 2.5, KIND_NUMBER, "4.50", ""},
        {RValue_SubAssign, Value::Int32(INT32_MIN), Value::Int32(1), KIND_INT32, "2147483647", ""},
        {RValue_SubAssign, Value::Int64(7), Value::Int32(9), KIND_INT64, "-2", ""},
        {RValue_SubAssign, Value::Int64(7), 0.5, KIND_NUMBER, "6.50", ""},
        {RValue_SubAssign, kNullValue, 1, KIND_NULL, "",
         "invalid type for -= lhs= (type=12), rhs=1 (type=0)"},
    });
}

TEST(ValueOperators, MulAssignByKindPair) {
    // A count on the left repeats text on the right, and 0 or a negative count gives an empty
    // string; with the text on the left the operation is refused. Int32 times int64 widens to
    // int64, which += does not do. 65536 * 65536 is 2^32, whose low 32 bits are 0.
    RunOperatorTable({
        {RValue_MulAssign, 3, "ab", KIND_STRING, "ababab", ""},
        {RValue_MulAssign, Value::Int32(2), "ab", KIND_STRING, "abab", ""},
        {RValue_MulAssign, Value::Int64(2), "xy", KIND_STRING, "xyxy", ""},
        {RValue_MulAssign, 0, "ab", KIND_STRING, "", ""},
        {RValue_MulAssign, -2, "ab", KIND_STRING, "", ""},
        {RValue_MulAssign, "ab", 3, KIND_STRING, "ab", "invalid type for *= lhs=ab (type=1), rhs=3 (type=0)"},
        {RValue_MulAssign, 1.5, 3, KIND_NUMBER, "4.50", ""},
        {RValue_MulAssign, 2, Value::Int32(3), KIND_NUMBER, "6", ""},
        {RValue_MulAssign, Value::Int32(3), Value::Int64(4), KIND_INT64, "12", ""},
        {RValue_MulAssign, Value::Int32(65536), Value::Int32(65536), KIND_INT32, "0", ""},
        {RValue_MulAssign, Value::Int32(3), 1.5, KIND_NUMBER, "4.50", ""},
        {RValue_MulAssign, Value::Int64(3), Value::Int32(-4), KIND_INT64, "-12", ""},
        {RValue_MulAssign, Value::Int64(3), 0.5, KIND_NUMBER, "1.50", ""},
        {RValue_MulAssign, kNullValue, 2, KIND_NULL, "",
         "invalid type for *= lhs= (type=12), rhs=2 (type=0)"},
    });
}

TEST(ValueOperators, DivAssignByKindPair) {
    int target = 0;
    const Value pointer = test::PointerValue(&target);
    // The address can differ from run to run, so the expected message has to be built from the
    // pointer's own text.
    const std::string pointerText = pointer.text();
    // Integers divide toward zero, so -7 / 2 is -3. A zero divisor gives infinity for numbers
    // without a report, but between integers it is reported and the left value kept. INT32_MIN /
    // -1 would be 2147483648, one more than fits, and is undefined in C++; the operator must catch
    // that pair and give INT32_MIN back, and likewise for int64.
    RunOperatorTable({
        {RValue_DivAssign, 7, 2, KIND_NUMBER, "3.50", ""},
        {RValue_DivAssign, 1, 0, KIND_NUMBER, "inf", ""},
        {RValue_DivAssign, 7, Value::Int32(2), KIND_NUMBER, "3.50", ""},
        {RValue_DivAssign, 7, pointer, KIND_NUMBER, "7",
         "invalid type for /= lhs=7 (type=0), rhs=" + pointerText + " (type=3)"},
        {RValue_DivAssign, "9", 2, KIND_NUMBER, "4.50", ""},
        {RValue_DivAssign, Value::Int32(7), Value::Int32(2), KIND_INT32, "3", ""},
        {RValue_DivAssign, Value::Int32(-7), Value::Int32(2), KIND_INT32, "-3", ""},
        {RValue_DivAssign, Value::Int32(7), Value::Int64(2), KIND_INT64, "3", ""},
        {RValue_DivAssign, Value::Int32(7), 2, KIND_NUMBER, "3.50", ""},
        {RValue_DivAssign, Value::Int32(7), Value::Int32(0), KIND_INT32, "7", "Divide by zero"},
        {RValue_DivAssign, Value::Int32(INT32_MIN), Value::Int32(-1), KIND_INT32, "-2147483648", ""},
        {RValue_DivAssign, Value::Int64(INT64_MIN), Value::Int64(-1), KIND_INT64, "-9223372036854775808", ""},
        {RValue_DivAssign, Value::Int64(9), Value::Int32(2), KIND_INT64, "4", ""},
        {RValue_DivAssign, Value::Int64(9), Value::Int64(0), KIND_INT64, "9", "Divide by zero"},
        {RValue_DivAssign, Value::Int64(9), 2, KIND_NUMBER, "4.50", ""},
        {RValue_DivAssign, kNullValue, 2, KIND_NULL, "",
         "invalid type for /= lhs= (type=12), rhs=2 (type=0)"},
    });
}

TEST(ValueOperators, ModAssignByKindPair) {
    // The remainder takes the sign of the left side: -7 % 2 is -1 and -7.5 mod 2 is -1.5. A zero
    // divisor gives NaN when a real is involved and otherwise leaves the left integer alone,
    // reported in both cases with different texts. INT32_MIN % -1 is undefined in C++ because its
    // quotient does not fit, so it needs its own answer, 0.
    RunOperatorTable({
        {RValue_ModAssign, 7.5, 2, KIND_NUMBER, "1.50", ""},
        {RValue_ModAssign, -7.5, 2, KIND_NUMBER, "-1.50", ""},
        {RValue_ModAssign, 5, 0, KIND_NUMBER, "NaN", "unable to mod by 0"},
        {RValue_ModAssign, "7", 4, KIND_NUMBER, "3", ""},
        {RValue_ModAssign, Value::Int32(-7), Value::Int32(2), KIND_INT32, "-1", ""},
        {RValue_ModAssign, Value::Int32(7), Value::Int32(0), KIND_INT32, "7", "Divide by zero"},
        {RValue_ModAssign, Value::Int32(INT32_MIN), Value::Int32(-1), KIND_INT32, "0", ""},
        {RValue_ModAssign, Value::Int32(7), Value::Int64(4), KIND_INT64, "3", ""},
        {RValue_ModAssign, Value::Int32(7), 2.5, KIND_NUMBER, "2", ""},
        {RValue_ModAssign, Value::Int32(7), 0, KIND_NUMBER, "NaN", "unable to mod by 0"},
        {RValue_ModAssign, Value::Int64(-9), Value::Int32(4), KIND_INT64, "-1", ""},
        {RValue_ModAssign, kNullValue, 2, KIND_NULL, "",
         "invalid type for %= lhs= (type=12), rhs=2 (type=0)"},
    });
}

TEST(ValueOperators, ScalarRightOperands) {
    struct ScalarCase {
        Value left;
        RValue* (*apply)(RValue*);
        std::uint32_t kind;
        std::string text;
        std::string messages;
    };
    // An int32 drops the fraction of an added double yet becomes a number: 3 and 2.5 give 5, while
    // int64 3 gives 5.50. An int64 added to an int32 brings only its low 32 bits, so 0x100000002
    // counts as 2. Xor cuts a number to an integer first: -1.5 becomes -1, and -1 ^ 1 is -2. A C
    // string added to a number is parsed, but joined to a string.
    const ScalarCase cases[] = {
        {Value::Int32(3), [](RValue* v) { return RValue_AddAssignDouble(v, 2.5); }, KIND_NUMBER, "5", ""},
        {Value::Int64(3), [](RValue* v) { return RValue_AddAssignDouble(v, 2.5); }, KIND_NUMBER, "5.50", ""},
        {1.5, [](RValue* v) { return RValue_AddAssignDouble(v, 2.0); }, KIND_NUMBER, "3.50", ""},
        {"s", [](RValue* v) { return RValue_AddAssignDouble(v, 2.0); }, KIND_STRING, "s",
         "unable to add a number to string"},
        {kNullValue, [](RValue* v) { return RValue_AddAssignDouble(v, 2.5); }, KIND_NULL, "",
         "invalid type for += lhs= (type=12), rhs=2.50 (type=0)"},
        {Value::Int32(INT32_MAX), [](RValue* v) { return RValue_AddAssignInt(v, 1); }, KIND_INT32,
         "-2147483648", ""},
        {Value::Int64(1), [](RValue* v) { return RValue_AddAssignInt(v, -3); }, KIND_INT64, "-2", ""},
        {2, [](RValue* v) { return RValue_AddAssignInt(v, 3); }, KIND_NUMBER, "5", ""},
        {Value::Int32(1), [](RValue* v) { return RValue_AddAssignInt64(v, 0x100000002LL); }, KIND_INT32, "3",
         ""},
        {kNullValue, [](RValue* v) { return RValue_AddAssignInt64(v, 4); }, KIND_NULL, "",
         "invalid type for += lhs= (type=12), rhs=4 (type=10)"},
        {1, [](RValue* v) { return RValue_AddAssignCString(v, "2"); }, KIND_NUMBER, "3", ""},
        {Value::Int32(1), [](RValue* v) { return RValue_AddAssignCString(v, "2"); }, KIND_INT32, "3", ""},
        {"a", [](RValue* v) { return RValue_AddAssignCString(v, "b"); }, KIND_STRING, "ab", ""},
        {kNullValue, [](RValue* v) { return RValue_AddAssignCString(v, "b"); }, KIND_NULL, "",
         "invalid type for += lhs= (type=12), rhs=b (type=1)"},
        {5, [](RValue* v) { return RValue_XorAssignInt(v, 3); }, KIND_NUMBER, "6", ""},
        {-1.5, [](RValue* v) { return RValue_XorAssignInt(v, 1); }, KIND_NUMBER, "-2", ""},
        {Value::Int32(5), [](RValue* v) { return RValue_XorAssignInt(v, 1); }, KIND_INT32, "4", ""},
        {Value::Int64(-1), [](RValue* v) { return RValue_XorAssignInt(v, -1); }, KIND_INT64, "0", ""},
        {"5", [](RValue* v) { return RValue_XorAssignInt(v, 1); }, KIND_STRING, "5",
         "invalid type for ^= lhs=5 (type=1), rhs=1 (type=0)"},
    };
    for (const ScalarCase& c : cases) {
        test::SoftErrors errors;
        Value left = c.left;
        c.apply(left.raw());
        EXPECT_EQ(left.kind(), c.kind) << c.left.text();
        EXPECT_EQ(left.text(), c.text) << c.left.text();
        EXPECT_EQ(errors.joined(), c.messages) << c.left.text();
    }
}

TEST(ValueOperators, BoolLeftKeepsItsKindWithAnyDouble) {
    Value truth = Value::Bool(true);
    RValue_AddAssign(truth.raw(), Value(1).raw());
    EXPECT_EQ(truth.kind(), KIND_BOOL);
    // 1 + 1 is stored as 2.0 and not brought back to 1, although the same sum prints as "1" in the
    // table for +=.
    EXPECT_EQ(truth.raw()->real, 2.0);
}

TEST(ValueOperators, PostIncrementReturnsTheOldValue) {
    struct Case {
        Value start;
        std::uint32_t kind;
        std::string text;
    };
    // Text counts as a number, so "4" becomes 5 of number kind, while the old value handed out is
    // still a string.
    const Case cases[] = {{1.5, KIND_NUMBER, "2.50"},
                          {"4", KIND_NUMBER, "5"},
                          {Value::Int32(INT32_MAX), KIND_INT32, "-2147483648"},
                          {Value::Int64(9), KIND_INT64, "10"}};
    for (const Case& c : cases) {
        Value value = c.start;
        Value old;
        RValue_PostIncrement(value.raw(), old.raw());
        EXPECT_EQ(old.kind(), c.start.kind());
        EXPECT_EQ(old.text(), c.start.text());
        EXPECT_EQ(value.kind(), c.kind);
        EXPECT_EQ(value.text(), c.text);
    }
    test::SoftErrors errors;
    // Null cannot be incremented; the message shows it on both sides, kind 12 each time.
    Value null = kNullValue;
    Value old;
    RValue_PostIncrement(null.raw(), old.raw());
    EXPECT_EQ(errors.joined(), "invalid type for ++ lhs= (type=12), rhs= (type=12)");
}

TEST(ValueOperators, NonAssigningFormsLeaveTheirOperands) {
    const Value a("ab");
    const Value b("cd");
    Value sum;
    RValue_Add(sum.raw(), a.raw(), b.raw());
    EXPECT_EQ(sum.text(), "abcd");
    EXPECT_EQ(a.text(), "ab");
    // One holder: the addition has let go of any reference it took to the left string, and sum has
    // text of its own.
    EXPECT_EQ(a.raw()->str->refcount.load(), 1);

    // Each row is applied to int32 3. The words in a function's name follow the order of the
    // operands: IntSub takes 3 from 10, SubInt takes 10 from 3. An int scalar makes the result a
    // number, an int64 keeps it int32, and 1 << 32 adds nothing because its low 32 bits are 0.
    // FloatAdd gives 3.50 but AddFloat 3, since there the int32 on the left drops the fraction.
    const struct {
        RValue* (*apply)(RValue* result, const RValue* operand);
        std::uint32_t kind;
        std::string text;
    } cases[] = {
        {[](RValue* r, const RValue* x) { return RValue_IntSub(r, 10, x); }, KIND_NUMBER, "7"},
        {[](RValue* r, const RValue* x) { return RValue_SubInt(r, x, 10); }, KIND_NUMBER, "-7"},
        {[](RValue* r, const RValue* x) { return RValue_SubInt64(r, x, 10); }, KIND_INT32, "-7"},
        {[](RValue* r, const RValue* x) { return RValue_DoubleDiv(r, 7.5, x); }, KIND_NUMBER, "2.50"},
        {[](RValue* r, const RValue* x) { return RValue_DivDouble(r, x, 2.0); }, KIND_NUMBER, "1.50"},
        {[](RValue* r, const RValue* x) { return RValue_IntMul(r, 2, x); }, KIND_NUMBER, "6"},
        {[](RValue* r, const RValue* x) { return RValue_MulInt(r, x, 2); }, KIND_NUMBER, "6"},
        {[](RValue* r, const RValue* x) { return RValue_FloatMul(r, 0.5f, x); }, KIND_NUMBER, "1.50"},
        {[](RValue* r, const RValue* x) { return RValue_ModInt(r, x, 2); }, KIND_NUMBER, "1"},
        {[](RValue* r, const RValue* x) { return RValue_AddInt64(r, x, 1LL << 32); }, KIND_INT32, "3"},
        {[](RValue* r, const RValue* x) { return RValue_FloatAdd(r, 0.5f, x); }, KIND_NUMBER, "3.50"},
        {[](RValue* r, const RValue* x) { return RValue_AddFloat(r, x, 0.5f); }, KIND_NUMBER, "3"},
    };
    const Value three = Value::Int32(3);
    for (const auto& c : cases) {
        Value result;
        c.apply(result.raw(), three.raw());
        EXPECT_EQ(result.kind(), c.kind) << c.text;
        EXPECT_EQ(result.text(), c.text);
        EXPECT_EQ(three.text(), "3");
    }
}

TEST(ValueOperators, FailedOperationReleasesItsTemporaryWhenTheErrorThrows) {
    const Value text("ab");
    Value result;
    // No SoftErrors is alive here, so the report throws in the middle of the addition.
    EXPECT_THROW(RValue_AddInt(result.raw(), text.raw(), 1), ValueRuntimeError);
    // Back to one holder: unwinding has to release any reference the addition took to the text, or
    // the string would leak.
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
    // A throw must leave the result as it started, with no half-made sum in it.
    EXPECT_EQ(result.kind(), KIND_UNDEFINED);
}

TEST(ValueOperators, RepeatStringUsesTheLeftCount) {
    Value left = Value::Int64(4);
    // The left value is both the count and the place for the result, so 4 itself turns into the
    // repeated text.
    RValue_RepeatString(left.raw(), Value("xy").raw());
    EXPECT_EQ(left.text(), "xyxyxyxy");
    Value fromNonString = 3;
    // With a number on the right there is no text to repeat; the left still turns into a string,
    // an empty one.
    RValue_RepeatString(fromNonString.raw(), Value(1).raw());
    EXPECT_EQ(fromNonString.kind(), KIND_STRING);
    EXPECT_EQ(fromNonString.text(), "");
}

} // namespace
} // namespace vornak
