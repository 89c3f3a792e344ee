#pragma once

#include <cstdint>

/// Digit values of numeric text in a radix and the test for infinities and NaNs.
namespace vornak {

/// The value of `c` as a digit (either letter case) below `radix`, or -1.
std::int32_t JS_DigitValue(char32_t c, std::int32_t radix);
bool JS_IsDigitInRadix(char32_t c, std::int32_t radix);
/// True when all eleven exponent bits are set: an infinity or a NaN.
bool JS_DoubleClass(const double* number);

} // namespace vornak
