#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// Kind tests and kind conversions of values, for the type built-ins.
namespace vornak {

/// Whether the whole kind word is `kind`: marks in its top bits make every test fail.
inline bool Value_HasExactKind(const RValue* value, RValueKind kind) {
    return value->kind == kind;
}

/// The real of a value as is_nan and is_infinity read it: with soft errors for the read, so a
/// value that is no number raises nothing; the error mode and flag are as they were afterwards.
double Value_RealQuietly(const RValue* args, int32_t index);

/// The conversions into `result` (free).
void Value_ConvertToReal(RValue* result, const RValue* value);
void Value_ConvertToBool(RValue* result, const RValue* value);
void Value_ConvertToInt64(RValue* result, const RValue* value);
void Value_ConvertToPtr(RValue* result, const RValue* value);
void Value_ConvertToString(RValue* result, const RValue* value);
void Value_TypeOf(RValue* result, const RValue* value);
/// A one-byte string of the low 8 bits of `code`, not encoded as UTF-8 (0 gives "").
void Value_AnsiChar(RValue* result, int32_t code);

} // namespace vornak
