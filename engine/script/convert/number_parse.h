#pragma once

#include "engine/core/values/rvalue.h"

/// Numeric text as the script object runtime reads it (ToNumber of a string).
namespace vornak {

/// The runtime's NaN: the double whose bits are 0x7FFFFFFFFFFFFFFF.
double JS_NaN();

/// Reads `text` (UTF-8, may be null) by the ToNumber grammar: white space around the number
/// (JS_IsWhiteSpace), "Infinity" with an optional sign, "0x" hexadecimal, or what strtod reads
/// from a digit, "." or sign; anything else, or anything left over, gives NaN; empty or blank
/// text gives +0. Hexadecimal gives a number when it fits a signed 32-bit integer and
/// `int64Flag` is clear, else an int64 of the 64-bit pattern. The result is a number or int64
/// value.
RValue JS_ParseNumberText(const char* text, bool int64Flag);

} // namespace vornak
