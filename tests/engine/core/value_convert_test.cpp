/*
 * Converts values of many kinds to a real, an integer of 32 or 64 bits, a bool or a pointer, and
 * checks both the result and the error reported. Each table pairs inputs with the expected value
 * and message, and RunTable plays it through one conversion. A failed conversion still returns
 * zero, false or null, so the message is what tells it from a real zero. The last two tests call
 * the number and text helpers directly.
 */
#include "engine/core/values/value_convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

// An empty message means that the conversion must report nothing.
template <typename T> struct ConvertCase {
    Value value;
    T expected;
    std::string message;
};

template <typename T, typename Convert>
void RunTable(Convert convert, const std::vector<ConvertCase<T>>& cases) {
    for (const auto& c : cases) {
        // Made anew for each row, so a message from one conversion cannot count against the next.
        test::SoftErrors errors;
        EXPECT_EQ(convert(c.value.raw()), c.expected) << c.value.text() << " (" << c.value.typeName() << ")";
        EXPECT_EQ(errors.joined(), c.message) << c.value.text();
    }
}

const Value kArray = Value::Adopt(RValue_MakeEmpty(KIND_ARRAY));
const Value kUndefined;
const Value kUnset = Value::Of(KIND_UNSET);
const Value kNull = Value::Of(KIND_NULL);
// Conversions treat this differently from an empty string: GetReal gives 0 for both but reports
// only the empty one.
const Value kNullText = Value::Adopt(RValue_MakeEmpty(KIND_STRING));

TEST(ValueConvert, GetReal) {
    // Text is read up to the first character that does not fit: " -12.5e1xyz" gives -12.5 times
    // 10, or -125, without an error. Text with no number at the front is reported.
    RunTable<double>(RValue_GetReal, {
                                         {2.5, 2.5, ""},
                                         {Value::Bool(true), 1.0, ""},
                                         {" -12.5e1xyz", -125.0, ""},
                                         {"abc", 0.0, "unable to convert string \"abc\" to number"},
                                         {"", 0.0, "unable to convert string \"\" to number"},
                                         {kNullText, 0.0, ""},
                                         {Value::Int32(-7), -7.0, ""},
                                         {Value::Int64(1LL << 40), 1099511627776.0, ""},
                                         {kArray, 0.0, "REAL argument is array"},
                                         {kUndefined, 0.0, "REAL argument is undefined"},
                                         {kUnset, 0.0, "REAL argument is unset"},
                                         {kNull, 0.0, "REAL argument incorrect type 12"},
                                     });
}

TEST(ValueConvert, GetInt32) {
    // Reals lose their fraction toward zero, so -2.9 gives -2. Text too large stops at INT32_MAX,
    // while an int64 keeps its low 32 bits: 0x100000005 gives 5.
    RunTable<std::int32_t>(RValue_GetInt32, {
                                                {-2.9, -2, ""},
                                                {2.9, 2, ""},
                                                {Value::Bool(true), 1, ""},
                                                {" 42abc", 42, ""},
                                                {"99999999999", INT32_MAX, ""},
                                                {"x", 0, "unable to convert string \"x\" to integer"},
                                                {Value::Int64(0x100000005LL), 5, ""},
                                                {kArray, 0, "I32 argument is array"},
                                                {kUndefined, 0, "I32 argument is undefined"},
                                                {kUnset, 0, "I32 argument is unset"},
                                                {kNull, 0, "I32 argument incorrect type 12"},
                                            });
}

TEST(ValueConvert, GetInt64) {
    // -9000000000 does not fit 32 bits, so text has to be parsed at full width here.
    RunTable<std::int64_t>(RValue_GetInt64, {
                                                {-1e12, -1000000000000LL, ""},
                                                {"-9000000000", -9000000000LL, ""},
                                                {"x", 0, "unable to convert string \"x\" to int64"},
                                                {Value::Int32(-3), -3, ""},
                                                {kArray, 0, "INT64 argument is array"},
                                                {kUndefined, 0, "I64 argument is undefined"},
                                                {kUnset, 0, "I64 argument is unset"},
                                                {kNull, 0, "I64 argument incorrect type 12"},
                                            });
}

TEST(ValueConvert, GetBool) {
    int target = 0;
    // A number is true above 0.5, so 0.5 itself and -1 are false. Text may spell true or false in
    // any case, or hold a number under the same limit: "0.6" is true. Undefined is false without a
    // message, unlike in the other conversions.
    RunTable<bool>(RValue_GetBool, {
                                       {0.5, false, ""},
                                       {0.51, true, ""},
                                       {"TRUE", true, ""},
                                       {"false", false, ""},
                                       {"0.6", true, ""},
                                       {"yes", false, "unable to convert string \"yes\" to bool"},
                                       {kNullText, false, ""},
                                       {Value::Int32(1), true, ""},
                                       {Value::Int64(-1), false, ""},
                                       {kUndefined, false, ""},
                                       {kArray, false, "bool argument is array"},
                                       {test::PointerValue(&target), false, "bool argument is ptr"},
                                       {kUnset, false, "bool argument is unset"},
                                       {kNull, false, "bool argument incorrect type 12"},
                                   });
}

TEST(ValueConvert, GetPtr) {
    int target = 0;
    const auto address = [](std::intptr_t bits) { return reinterpret_cast<void*>(bits); };
    // Text is read as hexadecimal, so "ff" is 255, and text that does not parse gives null
    // silently. A real is cut to 4096 first, and int32 -1 is sign-extended to fill the whole
    // pointer.
    RunTable<void*>(RValue_GetPtr, {
                                       {4096.7, address(4096), ""},
                                       {"ff", address(255), ""},
                                       {"zz", nullptr, ""},
                                       {kNullText, nullptr, ""},
                                       {test::PointerValue(&target), &target, ""},
                                       {Value::Int32(-1), address(-1), ""},
                                       {kArray, nullptr, "PTR argument is array"},
                                       {kUndefined, nullptr, "PTR argument is undefined"},
                                       {kUnset, nullptr, "PTR argument is unset"},
                                       {kNull, nullptr, "PTR argument incorrect type 12"},
                                   });
}

TEST(ValueConvert, TruncationOutOfRangeGivesTheSmallestInteger) {
    // A plain cast of an out-of-range double is undefined in C++, so the helpers need a fixed
    // answer, the smallest integer, which NaN gets too. The range applies after the fraction is
    // dropped: -2147483648.9 and 2147483647.9 both land inside it.
    EXPECT_EQ(TruncateToInt32(3e9), INT32_MIN);
    EXPECT_EQ(TruncateToInt32(std::nan("")), INT32_MIN);
    EXPECT_EQ(TruncateToInt32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(TruncateToInt32(2147483647.9), INT32_MAX);
    EXPECT_EQ(TruncateToInt64(1e19), INT64_MIN);
    EXPECT_EQ(TruncateToInt64(-1e18), -1000000000000000000LL);
}

TEST(ValueConvert, TextParsing) {
    double real = 0;
    EXPECT_TRUE(StringToDouble("  1e3 and more", &real));
    EXPECT_EQ(real, 1000.0);
    // An exponent needs digits before it.
    EXPECT_FALSE(StringToDouble("e3", &real));
    EXPECT_FALSE(StringToDouble(nullptr, &real));
    bool truth = false;
    EXPECT_TRUE(StringToBool("TrUe", &truth));
    EXPECT_TRUE(truth);
    // Bool text must match whole, so one trailing space fails, while a number may have text after
    // it.
    EXPECT_FALSE(StringToBool("true ", &truth));
    bool failed = false;
    EXPECT_EQ(String_ToInt64Checked("12", false, &failed), 12);
    EXPECT_FALSE(failed);
    // failed is still false from the call above, so the check below shows that this call set it.
    String_ToBoolChecked("maybe", false, &failed);
    EXPECT_TRUE(failed);
}

} // namespace
} // namespace vornak
