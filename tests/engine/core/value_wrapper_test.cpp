/*
 * Checks that the C++ operators on Value give the results, kinds and error messages of the
 * runtime's own operations, and that copying, moving and ending a Value keep reference counts and
 * array ownership right. An array record holds a count of its references and a pointer to the one
 * value that owns it, and the ownership tests read both through raw(). Errors throw unless a
 * SoftErrors object is alive, so tests that look at a result after an error, or at several
 * messages, create one first.
 */
#include "engine/core/values/value.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

// The kind is compared as well as the text because an Int32 9 and a number 9 both print as "9".
void ExpectValue(const Value& value, std::uint32_t kind, const std::string& text) {
    EXPECT_EQ(value.kind(), kind) << text;
    EXPECT_EQ(value.text(), text);
}

TEST(ValueWrapper, ArithmeticFollowsTheOperatorFamily) {
    ExpectValue(Value(1.5) + Value(2), KIND_NUMBER, "3.50");
    ExpectValue(Value::Int32(7) + Value(2.5), KIND_NUMBER, "9.50");
    // Two Int32 operands keep their kind, so 7 / 2 is 3 further down, while one double operand
    // makes the result a number.
    ExpectValue(Value::Int32(7) + Value::Int32(2), KIND_INT32, "9");
    ExpectValue(Value("ab") + Value("cd"), KIND_STRING, "abcd");
    // A number on the left repeats the string on its right. The opposite order is an error, which
    // ErrorsThrowByDefault relies on.
    ExpectValue(Value(3) * Value("ab"), KIND_STRING, "ababab");
    ExpectValue(Value("5") - Value(2), KIND_NUMBER, "3");
    ExpectValue(Value::Int32(7) / Value::Int32(2), KIND_INT32, "3");
    ExpectValue(Value::Int32(-7) % Value::Int32(2), KIND_INT32, "-1");
    ExpectValue(-Value(2.5), KIND_NUMBER, "-2.50");
    ExpectValue(-Value::Int32(3), KIND_NUMBER, "-3");

    Value counter = Value::Int32(1);
    counter += Value::Int32(2);
    counter *= Value::Int32(3);
    ExpectValue(counter, KIND_INT32, "9");
    // The counter goes 1 + 2 = 3, then 3 * 3 = 9. The postfix form answers the old 9 and leaves
    // 10, so the prefix form answers 11.
    ExpectValue(counter++, KIND_INT32, "9");
    ExpectValue(++counter, KIND_INT32, "11");

    test::SoftErrors errors;
    Value text("ab");
    text += Value(1);
    EXPECT_EQ(errors.joined(), "unable to add a number to string");
}

TEST(ValueWrapper, ErrorsThrowByDefault) {
    try {
        (void)(Value("ab") * Value(3));
        // Without this line the test would pass when nothing is thrown, since the only other check
        // sits in the handler.
        FAIL() << "no error";
    } catch (const ValueRuntimeError& error) {
        EXPECT_STREQ(error.what(), "invalid type for *= lhs=ab (type=1), rhs=3 (type=0)");
    }
}

TEST(ValueWrapper, IntegerDivision) {
    const struct {
        Value a;
        Value b;
        std::uint32_t kind;
        std::string text;
    } cases[] = {
        {7.9, 2, KIND_NUMBER, "3"},
        {-7.9, 2, KIND_NUMBER, "-3"},
        {Value::Int32(7), Value::Int32(2), KIND_INT32, "3"},
        {Value::Int32(7), Value::Int64(2), KIND_INT64, "3"},
        {Value::Int32(7), 2.5, KIND_NUMBER, "3"},
    };
    for (const auto& c : cases) {
        ExpectValue(Div(c.a, c.b), c.kind, c.text);
    }
    test::SoftErrors errors;
    // The divisor 0.5 is cut to 0, so this is a division by zero although the value passed is not
    // zero. In soft mode the result is then 0.
    ExpectValue(Div(Value(1), Value(0.5)), KIND_NUMBER, "0");
    EXPECT_EQ(errors.joined(), "Divide by zero");
}

TEST(ValueWrapper, Bitwise) {
    ExpectValue(Value(6) & Value(3), KIND_NUMBER, "2");
    ExpectValue(Value(6.9) | Value(1), KIND_NUMBER, "7");
    ExpectValue(Value(5) ^ Value(1), KIND_NUMBER, "4");
    ExpectValue(Value::Int32(6) & Value::Int32(3), KIND_INT32, "2");
    ExpectValue(Value::Int32(1) | Value::Int64(2), KIND_INT64, "3");
    ExpectValue(Value::Int32(1) << Value::Int32(31), KIND_INT32, "-2147483648");
    // A count as large as the width shifts all bits out. A bare machine shift could use the count
    // modulo 32 and give 1 instead.
    ExpectValue(Value::Int32(1) << Value::Int32(32), KIND_INT32, "0");
    // Plain numbers are shifted as 64-bit integers, so bit 40 survives.
    ExpectValue(Value(1) << Value(40), KIND_NUMBER, "1099511627776");
    ExpectValue(Value(-8) >> Value(1), KIND_NUMBER, "-4");
    ExpectValue(Value::Int64(-8) >> Value::Int32(70), KIND_INT64, "-1");
    ExpectValue(~Value(0), KIND_NUMBER, "-1");
    ExpectValue(~Value::Int32(5), KIND_INT32, "-6");
    test::SoftErrors errors;
    (void)(Value("a") & Value(1));
    EXPECT_EQ(errors.joined(), "invalid type for &= lhs=a (type=1), rhs=1 (type=0)");
}

TEST(ValueWrapper, ComparisonsAndTruth) {
    // Equality allows a small tolerance: 0.1 + 0.2 misses 0.3 by about 5.6e-17. The next line
    // shows that a gap of 0.00002 is already outside it.
    EXPECT_TRUE(Value(0.1 + 0.2) == Value(0.3));
    EXPECT_TRUE(Value(1) < Value(1.00002));
    EXPECT_TRUE(Value("10") == Value(10));
    EXPECT_TRUE(Value("b") > Value("a"));
    EXPECT_TRUE(Value() != Value(0));
    EXPECT_TRUE(Value(2) >= Value::Int32(2));
    EXPECT_FALSE(Value(2) <= Value(1));

    // A number is true only above 0.5, so 0.5 itself is false.
    EXPECT_TRUE(static_cast<bool>(Value(0.6)));
    EXPECT_FALSE(Value(0.5));
    EXPECT_TRUE(!Value());
    EXPECT_TRUE(Value("TRUE") && Value::Int32(1));
    bool evaluated = false;
    const auto touch = [&evaluated] {
        evaluated = true;
        return Value(1);
    };
    // The built-in && stops at a false left side. An overloaded operator&& on Value would evaluate
    // both sides and call touch.
    EXPECT_FALSE(Value(0) && touch());
    EXPECT_FALSE(evaluated);
}

TEST(ValueWrapper, MovesCarryTheArrayOwnerRole) {
    Value source;
    source.set(0, 1);
    Value moved = std::move(source);
    EXPECT_EQ(source.kind(), KIND_UNDEFINED);
    // The owner pointer names a particular record, so a move has to redirect it to the new one.
    // Otherwise it would still point at the emptied source.
    EXPECT_EQ(moved.raw()->arr->owner, moved.raw());

    Value other = moved; // shares; moved stays the owner
    // The owner writes into the shared array in place, which is why the other holder sees the 5.
    moved.set(0, 5);
    EXPECT_EQ(other.at(0).text(), "5");

    // Release hands the reference to the caller, who must free it. The owner is cleared because
    // the array leaves the record that owned it, and RValue_Free then takes the count from 2 to 1.
    RValue released = moved.Release();
    EXPECT_EQ(released.arr->owner, nullptr);
    EXPECT_EQ(moved.kind(), KIND_UNDEFINED);
    RValue_Free(&released);
    EXPECT_EQ(other.raw()->arr->refcount.load(), 1);
}

TEST(ValueWrapper, ADyingValueGivesUpItsReferenceAndOnlyItsOwnOwnerRole) {
    Value shared;
    shared.set(0, 1);
    {
        const Value sharer = shared;
        EXPECT_EQ(shared.raw()->arr->refcount.load(), 2);
    }
    EXPECT_EQ(shared.raw()->arr->refcount.load(), 1);
    EXPECT_EQ(shared.raw()->arr->owner, shared.raw()) << "a sharer's end leaves the owner as it was";

    Value kept;
    {
        Value owner;
        owner.set(0, 2);
        kept = owner;
        EXPECT_EQ(kept.raw()->arr->owner, owner.raw());
    }
    // Had the role stayed, the pointer would name a record whose lifetime is over.
    EXPECT_EQ(kept.raw()->arr->owner, nullptr) << "the owner gives its role up as it ends";
    EXPECT_EQ(kept.raw()->arr->refcount.load(), 1);

    const Value text = Value(std::string_view("ab"));
    { const Value copy = text; }
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
}

/// An array value that no record owns, as a released and adopted one is.
Value OwnerlessArray() {
    Value made;
    made.set(0, 1);
    return Value::Adopt(made.Release());
}

/// Whom the array of `value` has for its owner.
std::string OwnerOf(const Value& value) {
    const RValue* owner = value.raw()->arr->owner;
    return owner == value.raw() ? "itself" : owner == nullptr ? "none" : "another";
}

// Runs 5 operators with 3 other operands, the array on either side, in throwing and soft mode: 60
// comparisons between an operator and the direct call of its function. The results themselves are
// not compared, only who owns the array afterwards.
TEST(ValueWrapper, AnArrayOperandTakesTheOwnerRoleAsWhenTheFamilyReadsItInPlace) {
    struct Operator {
        const char* name;
        Value (*op)(const Value&, const Value&);
        RValue* (*form)(RValue*, const RValue*, const RValue*);
    };
    const Operator operators[] = {
        {"+", [](const Value& a, const Value& b) { return a + b; }, RValue_Add},
        {"-", [](const Value& a, const Value& b) { return a - b; }, RValue_Sub},
        {"*", [](const Value& a, const Value& b) { return a * b; }, RValue_Mul},
        {"/", [](const Value& a, const Value& b) { return a / b; }, RValue_Div},
        {"%", [](const Value& a, const Value& b) { return a % b; }, RValue_Mod},
    };
    // The family called on the operands' own records, its error caught as the operator's is.
    const auto inPlace = [](const Operator& op, const Value& a, const Value& b) {
        // The result starts as undefined so that it can be freed even when the call throws before
        // writing it.
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        try {
            op.form(&result, a.raw(), b.raw());
        } catch (const ValueRuntimeError&) {
        }
        RValue_Free(&result);
    };
    const auto byOperator = [](const Operator& op, const Value& a, const Value& b) {
        try {
            static_cast<void>(op.op(a, b));
        } catch (const ValueRuntimeError&) {
        }
    };
    for (const bool soft : {false, true}) {
        // Held in an optional so that the handler is installed for the second pass only and put
        // back when that pass ends.
        std::optional<test::SoftErrors> errors;
        if (soft) errors.emplace();
        for (const Operator& op : operators) {
            for (const Value& other : {Value(7), Value("ab"), Value::Int32(2)}) {
                const std::string what =
                    std::string(op.name) + " beside " + other.text() + (soft ? " soft" : "");
                // Each call gets a fresh array, because the owner role may change during a call
                // and would carry over into the next comparison.
                const Value left = OwnerlessArray(), leftInPlace = OwnerlessArray();
                byOperator(op, left, other);
                inPlace(op, leftInPlace, other);
                EXPECT_EQ(OwnerOf(left), OwnerOf(leftInPlace)) << "array " << what;
                const Value right = OwnerlessArray(), rightInPlace = OwnerlessArray();
                byOperator(op, other, right);
                inPlace(op, other, rightInPlace);
                EXPECT_EQ(OwnerOf(right), OwnerOf(rightInPlace)) << what << " array";
            }
        }
    }
}

TEST(ValueWrapper, ElementAccess) {
    Value grid;
    grid.set(kArrayRowStride * 2 + 1, "x");
    EXPECT_EQ(grid.at(kArrayRowStride * 2 + 1).text(), "x");
    // Index 5 was never written. Such a read yields 0 and raises the global flag, but reports no
    // error, which would throw here.
    EXPECT_EQ(grid.at(5).text(), "0");
    EXPECT_TRUE(g_arrayOutOfRange.outOfRange);
}

} // namespace
} // namespace vornak
