/*
 * Builds the text of doubles as std::string in decimal, radix, fixed, exponential and precision
 * forms. Number_ToText gets the shortest digits and an exponent from ShortestDigitsOf and chooses
 * between plain and exponent layout by comparing the two. The radix form peels off digits
 * arithmetically, and the other forms use printf through Printed. Number_ToText also handles the
 * non-finite values of the radix form and the large values of the fixed form.
 */
#include "engine/script/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vornak {

namespace {

// The shortest digits d1..dk of a finite non-zero |x| and its exponent n, x = 0.d1..dk × 10^n.
struct ShortestDigits {
    char digits[32];
    int count;
    int exponent;
};

// Copies the digits of the shortest scientific form without the point: 0.00025 prints as 2.5e-04,
// giving digits 25, count 2 and exponent -3. The argument must be finite, because the scan below
// runs until it meets an 'e'.
ShortestDigits ShortestDigitsOf(double magnitude)
{
    char scientific[64];
    const auto converted =
        std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific);
    *converted.ptr = '\0';
    ShortestDigits result{};
    const char* p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            result.digits[result.count++] = *p;
        }
    }
    // std::atoi accepts either sign but needs the NUL written above to know where the exponent
    // ends.
    result.exponent = std::atoi(p + 1) + 1;
    return result;
}

// printf into a buffer that holds any double in fixed form (309 integer digits) with up to
// 20 fraction digits.
template <typename... Args>
std::string Printed(const char* format, Args... args)
{
    char text[400];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

constexpr std::size_t kRadixTextLimit = 1279;

} // namespace

std::string Number_ToText(double number)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    // True for negative zero too, so its sign is dropped.
    if (number == 0.0) {
        return "0";
    }
    const ShortestDigits d = ShortestDigitsOf(std::fabs(number));
    const std::string digits(d.digits, static_cast<std::size_t>(d.count));
    const int k = d.count;
    const int n = d.exponent;
    std::string text = number < 0 ? "-" : "";
    // The upper bound moves with the digit count: 1e21 has k = 1 and n = 22, above 21, and takes
    // exponent form, while 1.5e21 has k = 2 and n = 22, not above 22, and stays plain.
    if (n < -5 || n > k + 20) {
        text += digits[0];
        if (k > 1) {
            text += '.';
            // With a std::string argument the 1 is a start position, so this appends everything
            // after the first digit; with a char pointer it would be a length.
            text.append(digits, 1);
        }
        // The printed exponent is n - 1, as one digit stands before the point: digits 25 with n =
        // -6 give 2.5e-7.
        text += n - 1 < 0 ? "e-" + std::to_string(1 - n) : "e+" + std::to_string(n - 1);
    } else if (n > 0) {
        // 2.5 has k = 2 and n = 1, so one digit goes before the point and the rest after it.
        if (k > n) {
            text.append(digits, 0, static_cast<std::size_t>(n));
            text += '.';
            text.append(digits, static_cast<std::size_t>(n));
        } else {
            text += digits;
            text.append(static_cast<std::size_t>(n - k), '0');
        }
    } else {
        text += "0.";
        // Here n is zero or negative, so -n is a valid count; 0.5 has n = 0 and gets no extra
        // zeros.
        text.append(static_cast<std::size_t>(-n), '0');
        text += digits;
    }
    return text;
}

std::string Number_ToRadixText(double number, int radix)
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (std::isnan(number) || std::isinf(number)) {
        return Number_ToText(number);
    }
    std::string text = number < 0 ? "-" : "";
    const double magnitude = std::fabs(number);
    double whole = std::floor(magnitude);
    double fraction = magnitude - whole;
    std::string wholeDigits;
    if (whole == 0.0) {
        wholeDigits = "0";
    }
    while (whole > 0.0) {
        // std::fmod gives the lowest digit first, so 255 in radix 16 yields f and f, and 6 in
        // radix 2 yields 011, reversed below to 110.
        wholeDigits += kDigits[static_cast<int>(std::fmod(whole, radix))];
        whole = std::floor(whole / radix);
    }
    text.append(wholeDigits.rbegin(), wholeDigits.rend());
    if (fraction != 0.0 && text.size() < kRadixTextLimit) {
        text += '.';
        // Ends when the fraction is used up or the text is full; the limit matters for fractions
        // that take very many digits.
        while (fraction > 0.0 && text.size() < kRadixTextLimit) {
            fraction *= radix;
            const double digit = std::floor(fraction);
            text += kDigits[static_cast<int>(digit)];
            fraction -= digit;
        }
    }
    if (text.size() > kRadixTextLimit) {
        text.resize(kRadixTextLimit);
    }
    return text;
}

std::string Number_ToFixedText(double number, int digits)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    // 1e21 comes out as 1e+21, not as a long row of digits.
    if (number >= 1e21) {
        return Number_ToText(number);
    }
    return Printed("%.*f", digits, number);
}

std::string Number_ToExponentialText(double number, int digits)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    return Printed("%.*e", digits, number);
}

std::string Number_ToPrecisionText(double number, int precision)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    const std::string general = Printed("%.*g", precision, number);
    const int length = static_cast<int>(general.size());
    // 42 at precision 4 is first "42", shorter than 4 and without a point, so it is printed again
    // with 4 - 2 = 2 fraction digits as 42.00.
    if (precision > length && general.find('.') == std::string::npos) {
        return Printed("%.*f", precision - length, number);
    }
    return general;
}

} // namespace vornak
