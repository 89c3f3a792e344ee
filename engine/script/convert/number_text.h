#pragma once

#include <cstddef>
#include <string>

/// Numbers as text by the script object runtime's rules: the decimal form that ToString gives
/// (shortest digits that read back exactly, laid out as ECMAScript does), the radix form of
/// Number.prototype.toString, and the printf forms of toFixed, toExponential and toPrecision.
/// Argument ranges (radix 2 to 36, digits 0 to 20, precision 1 to 20) are the caller's to check.
namespace vornak {

/// Room for the longest decimal text of a double (37 characters) and its NUL.
constexpr std::size_t kNumberTextCapacity = 64;

/// Number_ToText into `buffer` (kNumberTextCapacity bytes), NUL-terminated, without
/// allocating; returns the length.
std::size_t Number_FormatText(double number, char* buffer);

/// "NaN", "Infinity", "-Infinity", "0" for both zeros; otherwise the shortest round-trip
/// digits, in plain form or, for decimal exponents below -5 or beyond the digit count + 20,
/// in exponent form (1e+21, 1.5e-7).
std::string Number_ToText(double number);

/// The value in `radix` (2 to 36) with lower-case digits, its fraction written out until it
/// is exhausted, the whole text at most 1,279 characters. NaN and infinities as Number_ToText.
std::string Number_ToRadixText(double number, int radix);

/// printf "%.*f"; NaN gives "NaN" and values of 1e21 and more their Number_ToText.
std::string Number_ToFixedText(double number, int digits);
/// printf "%.*e"; NaN gives "NaN".
std::string Number_ToExponentialText(double number, int digits);
/// printf "%.*g", padded through "%.*f" when shorter than the precision and without a point;
/// NaN gives "NaN".
std::string Number_ToPrecisionText(double number, int precision);

} // namespace vornak
