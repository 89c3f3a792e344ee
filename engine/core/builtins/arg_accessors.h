#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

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

/// The same readers for one value, `index` being its 0-based position (for the message only):
/// Arg_GetReal(args, i) is Arg_ReadReal(args[i], i). BuiltinArgs (engine/core/builtins/builtin.h) reads
/// a built-in's arguments through them.
bool Arg_ReadBool(const RValue& value, int32_t index);
double Arg_ReadReal(const RValue& value, int32_t index);
float Arg_ReadFloat(const RValue& value, int32_t index);
int32_t Arg_ReadInt32(const RValue& value, int32_t index);
uint32_t Arg_ReadUInt32(const RValue& value, int32_t index);
int64_t Arg_ReadInt64(const RValue& value, int32_t index);
intptr_t Arg_ReadPtrOrNumber(const RValue& value, int32_t index);
const char* Arg_ReadString(const RValue& value, int32_t index);

/// The script object runtime's ToNumber (JS_ToNumber: out, value, int64 flag; 0 on success),
/// through which string and object arguments convert. The shell installs it at start-up; the
/// core cannot call the object runtime directly, which is built on top of it. Until it is
/// installed, string and object arguments are reported as of the wrong type.
using ArgNumberConversion = int (*)(RValue* out, const RValue* value, bool int64Flag);
/// Installs `conversion` (nullptr: none) and returns the previous one.
ArgNumberConversion Arg_SetNumberConversion(ArgNumberConversion conversion);

/// The not-a-number that ToNumber gives for text that is no number: its bits are
/// 0x7FFFFFFFFFFFFFFF. Other not-a-numbers are ordinary results.
bool Arg_IsConversionNaN(double value);

} // namespace vornak
