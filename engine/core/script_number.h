#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// The script language's conversion of a text to a number (the object runtime's ToNumber for
/// strings): surrounding white space is ignored, an empty text is 0, "Infinity" with an
/// optional sign, decimal literals with fraction and exponent, and "0x" hexadecimal. Any other
/// text gives the not-a-number whose bits are 0x7FFFFFFFFFFFFFFF.
namespace vornak {

constexpr uint64_t kScriptNaNBits = 0x7FFFFFFFFFFFFFFFull;

/// The not-a-number that a failed text conversion gives.
double ScriptNaN();
/// True for exactly that bit pattern (other NaNs are ordinary results).
bool IsScriptNaN(double value);

enum class ScriptNumberOption {
    Real = 0,  ///< always a KIND_NUMBER
    Int64 = 1, ///< a plain decimal integer text that fits 64 bits gives an exact KIND_INT64
};

/// Converts `text` (null reads as empty).
RValue Text_ToScriptNumber(const char* text, ScriptNumberOption option);

} // namespace vornak
