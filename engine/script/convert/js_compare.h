#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The object runtime's comparisons and truth value, which the interpreter calls directly for
/// script-object operands, and the typeof text. Conversions answer as js_convert.h's: 0 done, 1
/// after a TypeError was thrown, 2 an exception is propagating. Main thread only.
namespace vornak {

/// The typeof text of a value ("[[unknown]]" for the engine's own kinds, arrays included).
const char* JS_TypeOf(const RValue* value);

/// Whether two kinds fall in different comparison families: number, int32, int64 and bool form
/// one family, every other kind is its own.
bool JS_KindsDiffer(std::uint32_t a, std::uint32_t b);

/// x == y; `out` is 1 when equal, else 0.
int JS_AbstractEquals(double* out, const RValue* x, const RValue* y);
/// x === y (1 === true holds; an int32 1 equals the number 1).
bool JS_StrictEquals(const RValue* x, const RValue* y);
/// x < y: `out` (a free slot) becomes the number 1 (less), 0 (not less) or undefined (a NaN
/// was involved). `leftFirst` orders the two conversions.
int JS_AbstractRelationalCompare(RValue* out, const RValue* x, const RValue* y, bool leftFirst);
/// ToBoolean; the engine's own kinds are the runtime error "unhandled type (%d) for
/// JS_ToBoolean" and answer false.
bool JS_ToBoolean(const RValue* value);

} // namespace vornak
