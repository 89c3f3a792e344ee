#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// Conversions of values to numbers, integers, booleans and pointers, and the parsing of text
/// into numbers that they share with comparison. Errors go through Value_RuntimeError; each
/// conversion then gives its stated default.
namespace vornak {

/// A double truncated toward zero to 32 bits; NaN and out-of-range values give INT32_MIN, as
/// the processor's truncating conversion does.
inline std::int32_t TruncateToInt32(double number) {
    return number > -2147483649.0 && number < 2147483648.0 ? static_cast<std::int32_t>(number) : INT32_MIN;
}

/// A double truncated toward zero to 64 bits; NaN and out-of-range values give INT64_MIN.
inline std::int64_t TruncateToInt64(double number) {
    return number >= -9223372036854775808.0 && number < 9223372036854775808.0
               ? static_cast<std::int64_t>(number)
               : INT64_MIN;
}

double RValue_GetReal(const RValue* value);
std::int32_t RValue_GetInt32(const RValue* value);
std::int64_t RValue_GetInt64(const RValue* value);
/// RValue_GetBool for every kind: text parsed, the kinds without truth reported.
bool RValue_GetBoolInFull(const RValue* value);
/// The truth of a value. Numbers and booleans, what conditions test nearly always, answer inline.
inline bool RValue_GetBool(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    if (kind == KIND_NUMBER || kind == KIND_BOOL) [[likely]]
        return value->real > 0.5;
    return RValue_GetBoolInFull(value);
}
void* RValue_GetPtr(const RValue* value);

/// The C library's strtod in the "C" locale, whatever locale the program has set: the
/// number grammar of script text never depends on the user's locale.
double String_StrtodC(const char* text, char** end);

/// strtod from the start of `text` (leading white space and a sign accepted, trailing text
/// ignored); false when nothing was read. A null text reads nothing.
bool StringToDouble(const char* text, double* out);
/// strtol in base 10, saturated to 32 bits.
bool StringToInt32(const char* text, std::int32_t* out);
/// strtoll in base 10.
bool StringToInt64(const char* text, std::int64_t* out);
/// A number read by strtod counts as true above 0.5; otherwise "true" or "false" in any case.
bool StringToBool(const char* text, bool* out);

/// The parse; on failure `failed` is set and, with `strict`, the error is reported.
double String_ToDoubleChecked(const char* text, bool strict, bool* failed);
std::int64_t String_ToInt64Checked(const char* text, bool strict, bool* failed);
bool String_ToBoolChecked(const char* text, bool strict, bool* failed);

} // namespace vornak
