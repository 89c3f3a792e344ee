#pragma once

#include "engine/core/builtins/builtin.h"
#include "engine/io/buffers/buffer.h"

#include <cstdint>

// What the buffer built-ins share: finding the buffer an argument names, and turning script
// values into the values a buffer stores and back.
namespace vornak {

/// The buffer that argument `index` names; null after the runtime error "Illegal Buffer Index %d".
IBuffer* BufferArg_Buffer(BuiltinArgs args, int32_t index);
/// The same without a message, for the built-ins that answer quietly. Only numbers, strings,
/// int32, int64 and bools name a buffer.
IBuffer* BufferArg_BufferQuiet(BuiltinArgs args, int32_t index);

/// Argument `index` as a value to write as `type`, read with the accessor the type needs: texts
/// as strings, buffer_u64 as int64, buffer_u32 as uint32, the smaller integers as int32, the
/// floating types as reals, buffer_bool as a bool. A text views the argument's own text or the
/// argument scratch area, so it stays valid until the built-in returns.
BufferValue BufferArg_Value(BuiltinArgs args, int32_t index, int32_t type);

/// Sets a built-in's result to a value read from a buffer (a text is copied).
void BufferArg_SetResult(RValue& result, const BufferValue& value);

/// A fatal error of a buffer built-in: shows the report and ends the process, whatever the
/// error mode.
[[noreturn]] void BufferArg_Fatal(const char* message);

} // namespace vornak
