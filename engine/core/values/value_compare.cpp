/*
 * Orders two script values by first sorting the pair into a class and then handing it to the
 * helper for that class. RValue_Compare sends numeric pairs to CompareNumeric, two strings to
 * CompareTexts and a scalar beside a string to CompareScalarWithString, which parses the text;
 * pointers, arrays and undefined are settled in place. A result of 1 can mean merely "not equal",
 * since several pairs give 1 in both orders.
 */
#include "engine/core/values/value_compare.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/values/value_convert.h"

namespace vornak {

// The helpers below take their tolerance as a parameter, so a change here reaches only callers
// that pass this variable in.
double MathEpsilon = 0.00001;

namespace {

// Two comparisons instead of a subtraction, which would overflow for a pair such as INT32_MIN and
// 1.
template <typename T> int SignOf(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The difference of two doubles, where two infinities (whose difference is NaN) are equal.
double Difference(double a, double b) {
    // Opposite infinities stay ordered, because inf - (-inf) is inf and not NaN. A NaN operand
    // keeps its NaN, which the callers turn into 1.
    const double d = a - b;
    return std::isnan(d) && std::isinf(a) && std::isinf(b) ? 0.0 : d;
}

int CompareWithin(double difference, double epsilon) {
    if (epsilon >= std::fabs(difference)) {
        return 0;
    }
    return difference >= 0.0 || std::isnan(difference) ? 1 : -1;
}

// An int32 against a number is compared in single precision.
int CompareSingle(float a, float b, double epsilon) {
    // Both operands are already rounded to float, so int32 16777217 equals the number 16777216.
    const float d = a - b;
    if (epsilon >= std::fabs(static_cast<double>(d))) {
        return 0;
    }
    return d >= 0.0f ? 1 : -1;
}

int CompareExact(double a, double b) {
    const double d = Difference(a, b);
    return d == 0.0 ? 0 : d < 0.0 ? -1 : 1;
}

// Compares bytes with strcmp. A missing text equals an empty one; against a text with content it
// gives 1 whichever side is missing.
int CompareTexts(const SharedString* a, const SharedString* b) {
    const bool aMissing = a == nullptr || a->text == nullptr;
    const bool bMissing = b == nullptr || b->text == nullptr;
    if (aMissing || bMissing) {
        const char* present = aMissing ? SharedString_Text(b) : SharedString_Text(a);
        return present[0] == '\0' ? 0 : 1;
    }
    const int order = std::strcmp(a->text, b->text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

const char* TextOf(const RValue* value) {
    return SharedString_Text(value->str);
}

// A number, integer or boolean `scalar` against a string, as sign(scalar - string); `failed`
// is set when the string does not parse as the scalar's kind.
int CompareScalarWithString(const RValue* scalar, const RValue* string, bool strict, bool* failed) {
    // The result counts only while `failed` is false, since a failed parse yields 0 or false. No
    // epsilon applies here: the number 1 against "1.000001" gives -1.
    switch (RValue_Kind(scalar)) {
    case KIND_NUMBER:
        return CompareExact(scalar->real, String_ToDoubleChecked(TextOf(string), strict, failed));
    case KIND_INT32:
        return SignOf(scalar->v32,
                      static_cast<std::int32_t>(String_ToInt64Checked(TextOf(string), strict, failed)));
    case KIND_INT64:
        return SignOf(scalar->v64, String_ToInt64Checked(TextOf(string), strict, failed));
    // Only booleans get here, because RValue_Compare passes kinds that IsStringComparable accepts.
    default: {
        const int parsed = String_ToBoolChecked(TextOf(string), strict, failed) ? 1 : 0;
        return SignOf(TruncateToInt32(scalar->real), parsed);
    }
    }
}

bool IsStringComparable(std::uint32_t kind) {
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

// Numeric pairs of kinds number, bool, int32 and int64.
int CompareNumeric(const RValue* a, const RValue* b, double epsilon) {
    // Epsilon matters only for pairs of numbers or booleans and for a number beside an int32. A
    // number beside an int64 is truncated first, so 2.7 equals int64 2 but is greater than int32
    // 2.
    const std::uint32_t ka = RValue_Kind(a);
    const std::uint32_t kb = RValue_Kind(b);
    const bool aReal = ka == KIND_NUMBER || ka == KIND_BOOL;
    const bool bReal = kb == KIND_NUMBER || kb == KIND_BOOL;
    if (aReal && bReal) {
        return CompareWithin(Difference(a->real, b->real), epsilon);
    }
    if (ka == KIND_INT32 && kb == KIND_NUMBER) {
        return CompareSingle(static_cast<float>(a->v32), static_cast<float>(b->real), epsilon);
    }
    if (ka == KIND_NUMBER && kb == KIND_INT32) {
        return CompareSingle(static_cast<float>(a->real), static_cast<float>(b->v32), epsilon);
    }
    if (ka == KIND_INT32 && kb == KIND_INT32) {
        return SignOf(a->v32, b->v32);
    }
    if (ka == KIND_BOOL && kb == KIND_INT32) {
        return SignOf(TruncateToInt32(a->real), b->v32);
    }
    if (ka == KIND_INT32 && kb == KIND_BOOL) {
        return SignOf(a->v32, TruncateToInt32(b->real));
    }
    // Every remaining pair holds an int64 and compares on 64 bits.
    return SignOf(RValue_GetInt64(a), RValue_GetInt64(b));
}

} // namespace

int RValue_Compare(const RValue* a, const RValue* b, double epsilon, bool strict) {
    const std::uint32_t ka = RValue_Kind(a);
    const std::uint32_t kb = RValue_Kind(b);
    if (IsStringComparable(ka) && IsStringComparable(kb)) {
        return CompareNumeric(a, b, epsilon);
    }
    if (ka == KIND_STRING && kb == KIND_STRING) {
        return CompareTexts(a->str, b->str);
    }
    // The inequality makes sure that exactly one side is a scalar; the other must then be the
    // string.
    if (IsStringComparable(ka) != IsStringComparable(kb) && (ka == KIND_STRING || kb == KIND_STRING)) {
        // A string that does not parse compares as 1 in either order.
        const bool stringFirst = ka == KIND_STRING;
        bool failed = false;
        // The helper gives sign(scalar - string), so a leading string needs the sign turned: "5"
        // against 3 yields -1, negated to 1.
        const int order = stringFirst ? -CompareScalarWithString(b, a, strict, &failed)
                                      : CompareScalarWithString(a, b, strict, &failed);
        return failed ? 1 : order;
    }
    if (ka == KIND_PTR && kb == KIND_PTR) {
        return a->ptr == b->ptr ? 0 : a->ptr < b->ptr ? 1 : -1;
    }
    if (ka == KIND_ARRAY && kb == KIND_ARRAY) {
        // Arrays are equal only when they share the same storage; contents are not looked at, and
        // two null arrays are unequal.
        return a->arr != nullptr && a->arr == b->arr ? 0 : 1;
    }
    if (ka == KIND_UNDEFINED && kb == KIND_UNDEFINED) {
        return 0;
    }
    return ka == KIND_NUMBER ? -1 : 1;
}

} // namespace vornak
