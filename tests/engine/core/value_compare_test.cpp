/*
 * Compares pairs of values and checks the answer: -1, 0 or 1. One table mixes the kinds and is run
 * through both RValue_Compare and Value's own Compare, and smaller tests vary the epsilon and the
 * strict flag. The answer 1 means greater but also stands for pairs without an order, so swapping
 * the operands does not always flip the sign.
 */
#include "engine/core/values/value_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Value NullStringValue() {
    return Value::Adopt(RValue_MakeEmpty(KIND_STRING));
}

struct CompareCase {
    Value a;
    Value b;
    int expected;
};

TEST(ValueCompare, KindPairs) {
    // Two cells of one array, so their addresses have a defined order.
    int cells[2] = {};
    const Value lower = test::PointerValue(&cells[0]);
    const Value higher = test::PointerValue(&cells[1]);
    Value array;
    Array_AssignElement(array.raw(), Value(1).raw(), 0);
    Value sameContents;
    Array_AssignElement(sameContents.raw(), Value(1).raw(), 0);
    // A copy refers to the same array, which makes it equal; sameContents holds the same element
    // and still gives 1.
    Value alias = array;

    // Numbers 0.000005 apart are equal, those 0.00002 apart are not. A real beside an int64 loses
    // its fraction first, so 3.9 equals 3 and 2.9 is less. Text that parses is compared as a
    // number, but exactly: 10.000001 is above "10". NaN, or text that does not parse, gives 1 from
    // either side of a number. Pointers run against address order: lower against higher gives 1.
    const CompareCase cases[] = {
        {0.1 + 0.2, 0.3, 0},
        {1, 1.00002, -1},
        {2, 1, 1},
        {kInfinity, kInfinity, 0},
        {-kInfinity, kInfinity, -1},
        {std::nan(""), 1, 1},
        {Value::Bool(true), 1, 0},
        {Value::Int32(1), 1.0000001, 0},
        {Value::Int32(16777217), 16777216, 0},
        {1.5, Value::Int32(1), 1},
        {Value::Int32(-5), Value::Int32(3), -1},
        {Value::Int32(3), Value::Int64(3), 0},
        {Value::Int64(1LL << 40), Value::Int32(1), 1},
        {Value::Int64(3), 3.9, 0},
        {2.9, Value::Int64(3), -1},
        {Value::Bool(true), Value::Int32(1), 0},
        {Value::Int32(0), Value::Bool(true), -1},
        {Value::Bool(true), Value::Int64(2), -1},
        {"abc", "abd", -1},
        {"b", "a", 1},
        {"\xC3\xA9", "z", 1},
        {"same", "same", 0},
        {NullStringValue(), "", 0},
        {NullStringValue(), "x", 1},
        {"x", NullStringValue(), 1},
        {10, "10", 0},
        {"10", 10, 0},
        {"10", 11, -1},
        {11, "10", 1},
        {10.000001, "10", 1},
        {10, "x", 1},
        {"x", 10, 1},
        {Value::Int32(5), "5", 0},
        {"7", Value::Int32(5), 1},
        {Value::Int32(5), "nope", 1},
        {Value::Int64(5), "6", -1},
        {Value::Bool(true), "true", 0},
        {"0", Value::Bool(true), -1},
        {lower, lower, 0},
        {lower, higher, 1},
        {higher, lower, -1},
        {array, sameContents, 1},
        {array, alias, 0},
        {Value::Adopt(RValue_MakeEmpty(KIND_ARRAY)), Value::Adopt(RValue_MakeEmpty(KIND_ARRAY)), 1},
        {Value(), Value(), 0},
        {1, Value(), -1},
        {Value(), 1, 1},
        {Value::Of(KIND_NULL), Value::Of(KIND_NULL), 1},
        {Value::Bool(false), Value(), 1},
        {1, std::nan(""), 1},
        {std::nan(""), std::nan(""), 1},
        {kInfinity, -kInfinity, 1},
        {-kInfinity, -kInfinity, 0},
        {-0.0, 0.0, 0},
        {-3, -2.999995, 0},
    };
    // Value's own comparison takes an inline path for two numbers: it must agree everywhere.
    for (const CompareCase& c : cases) {
        EXPECT_EQ(RValue_Compare(c.a.raw(), c.b.raw(), MathEpsilon, false), c.expected)
            << c.a.text() << " (" << c.a.typeName() << ") vs " << c.b.text() << " (" << c.b.typeName() << ")";
        EXPECT_EQ(Compare(c.a, c.b), c.expected)
            << "Value: " << c.a.text() << " (" << c.a.typeName() << ") vs " << c.b.text();
    }
}

TEST(ValueCompare, EpsilonIsTheCallers) {
    const Value a = 1;
    const Value b = 1.000001;
    // The two differ by 0.000001, inside the first epsilon and far outside the second.
    EXPECT_EQ(RValue_Compare(a.raw(), b.raw(), 0.00001, false), 0);
    EXPECT_EQ(RValue_Compare(a.raw(), b.raw(), 0.00000001, false), -1);
    // A string is never compared within the epsilon.
    const Value text("1.000001");
    EXPECT_EQ(RValue_Compare(a.raw(), text.raw(), 0.00001, false), -1);
}

TEST(ValueCompare, StrictReportsTextThatDoesNotParse) {
    const struct {
        Value scalar;
        std::string message;
    } cases[] = {
        {10, "unable to convert string \"x\" to float"},
        {Value::Int32(1), "unable to convert string \"x\" to int64"},
        {Value::Int64(1), "unable to convert string \"x\" to int64"},
        {Value::Bool(true), "unable to convert string \"x\" to bool"},
    };
    const Value text("x");
    for (const auto& c : cases) {
        // Collects errors while it lives, so a reported one does not throw and the comparison
        // still returns 1.
        test::SoftErrors errors;
        EXPECT_EQ(RValue_Compare(c.scalar.raw(), text.raw(), MathEpsilon, true), 1);
        EXPECT_EQ(RValue_Compare(text.raw(), c.scalar.raw(), MathEpsilon, true), 1);
        // One message per call: the text is converted whichever side it stands on.
        EXPECT_EQ(errors.joined(), c.message + " | " + c.message);
    }
    // Without strict the same failed conversion stays silent.
    test::SoftErrors errors;
    RValue_Compare(Value(10).raw(), text.raw(), MathEpsilon, false);
    EXPECT_EQ(errors.joined(), "");
}

} // namespace
} // namespace vornak
