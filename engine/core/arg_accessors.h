#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// How built-in functions read their arguments: each takes the built-in's argument array and a
/// 0-based position. A value of the wrong kind is a runtime error naming the running built-in,
/// the position counted from 1 and the value's type; in soft-error mode the accessor then
/// answers its default. Numeric kinds are read without any conversion call.
namespace vornak {

bool Arg_GetBool(const RValue* args, int32_t index);
double Arg_GetReal(const RValue* args, int32_t index);
float Arg_GetFloat(const RValue* args, int32_t index);
int32_t Arg_GetInt32(const RValue* args, int32_t index);
uint32_t Arg_GetUInt32(const RValue* args, int32_t index);
int64_t Arg_GetInt64(const RValue* args, int32_t index);
/// A pointer argument's address, or a number truncated to 32 bits; -1 after an error.
intptr_t Arg_GetPtrOrNumber(const RValue* args, int32_t index);
/// A string's own text, or the printed form of a number, bool or object, copied into the
/// argument scratch area. The text stays valid until the running built-in returns.
const char* Arg_GetString(const RValue* args, int32_t index);

/// The integer a double truncates to on the reference platform: toward zero, and the
/// "integer indefinite" INT64_MIN for not-a-number and values out of range.
int64_t Real_TruncateToInt64(double value);

} // namespace vornak
