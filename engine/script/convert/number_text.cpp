/*
 * Formats doubles as text in decimal, radix, fixed, exponential and precision forms. The decimal
 * form takes its shortest digits and exponent from ShortestDigitsOf, and Number_FormatText lays
 * them out through a TextWriter into the caller's buffer. Number_ToText wraps that in a string and
 * also serves the radix and fixed forms for values they do not write themselves. The remaining
 * forms go through printf by way of Printed. No state is kept between calls.
 */
#include "engine/script/convert/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vornak {

namespace {

// The shortest digits d1..dk of a finite non-zero |x| and its exponent n, x = 0.d1..dk × 10^n.
struct ShortestDigits {
    char digits[32];
    int count;
    int exponent;
};

// Takes the digits from the shortest scientific form and drops the point: 123.45 prints as
// 1.2345e+02, giving digits 12345, count 5 and exponent 3.
ShortestDigits ShortestDigitsOf(double magnitude) {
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
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus sign, so a "+" has to be stepped over
    // first.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), converted.ptr, exponent);
    // Scientific form has one digit before the point while this layout has none, hence one more:
    // 1.5e+00 is 0.15 × 10^1.
    result.exponent = exponent + 1;
    return result;
}

// printf into a buffer that holds any double in fixed form (309 integer digits) with up to
// 20 fraction digits.
template <typename... Args> std::string Printed(const char* format, Args... args) {
    char text[400];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

constexpr std::size_t kRadixTextLimit = 1279;

// Appends to a buffer of kNumberTextCapacity bytes, which the longest decimal text fits.
class TextWriter {
  public:
    // Keeps only the pointer and a running length, with no capacity check; the caller must supply
    // enough room and keep the buffer alive while writing.
    explicit TextWriter(char* buffer) : m_buffer(buffer) {}

    void Put(char c) { m_buffer[m_length++] = c; }
    void Put(const char* text, int count) {
        std::memcpy(m_buffer + m_length, text, static_cast<std::size_t>(count));
        m_length += static_cast<std::size_t>(count);
    }
    void Repeat(char c, int count) {
        std::memset(m_buffer + m_length, c, static_cast<std::size_t>(count));
        m_length += static_cast<std::size_t>(count);
    }
    // Appends `tail`, terminates the text and returns its length.
    std::size_t Finish(const char* tail) {
        Put(tail, static_cast<int>(std::strlen(tail)));
        m_buffer[m_length] = '\0';
        return m_length;
    }

  private:
    char* m_buffer;
    std::size_t m_length = 0;
};

} // namespace

std::size_t Number_FormatText(double number, char* buffer) {
    TextWriter out(buffer);
    if (std::isnan(number)) {
        return out.Finish("NaN");
    }
    if (std::isinf(number)) {
        return out.Finish(number > 0 ? "Infinity" : "-Infinity");
    }
    // Catches negative zero as well, and keeps zero away from the digit search, which expects a
    // non-zero value.
    if (number == 0.0) {
        return out.Finish("0");
    }
    const ShortestDigits d = ShortestDigitsOf(std::fabs(number));
    const int k = d.count;
    const int n = d.exponent;
    if (number < 0) {
        out.Put('-');
    }
    // 1e21 has k = 1 and n = 22, above 21, so it prints as 1e+21; 1e20 has n = 21 and is written
    // out in full. On the small side 0.000001 has n = -5 and stays plain, while 1e-7 has n = -6.
    if (n < -5 || n > k + 20) {
        out.Put(d.digits[0]);
        if (k > 1) {
            out.Put('.');
            out.Put(d.digits + 1, k - 1);
        }
        char exponent[8];
        const auto written = std::to_chars(exponent, exponent + sizeof exponent, n - 1 < 0 ? 1 - n : n - 1);
        out.Put(n - 1 < 0 ? "e-" : "e+", 2);
        // std::to_chars writes no NUL, so the length comes from the returned pointer. A double's
        // decimal exponent has at most three digits, which fit the array.
        out.Put(exponent, static_cast<int>(written.ptr - exponent));
    } else if (n > 0) {
        // The point falls inside the digits: 12345 with n = 3 becomes 123.45.
        if (k > n) {
            out.Put(d.digits, n);
            out.Put('.');
            out.Put(d.digits + n, k - n);
        } else {
            out.Put(d.digits, k);
            // The digits end before the units place and zeros fill the gap: digits 15 with n = 4
            // give 1500.
            out.Repeat('0', n - k);
        }
    } else {
        out.Put("0.", 2);
        // For 0.00123 the digits are 123 and n is -2, so two zeros follow the point.
        out.Repeat('0', -n);
        out.Put(d.digits, k);
    }
    return out.Finish("");
}

std::string Number_ToText(double number) {
    char text[kNumberTextCapacity];
    const std::size_t length = Number_FormatText(number, text);
    return std::string(text, length);
}

std::string Number_ToRadixText(double number, int radix) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (std::isnan(number) || std::isinf(number)) {
        return Number_ToText(number);
    }
    std::string text = number < 0 ? "-" : "";
    const double magnitude = std::fabs(number);
    double whole = std::floor(magnitude);
    double fraction = magnitude - whole;
    std::string wholeDigits;
    // The loop below produces nothing for zero, so 0.5 in radix 2 needs this digit to read 0.1.
    if (whole == 0.0) {
        wholeDigits = "0";
    }
    while (whole > 0.0) {
        // Digits come out lowest first and are appended in reverse later: 10 in radix 2 yields
        // 0101 here and 1010 in the text.
        wholeDigits += kDigits[static_cast<int>(std::fmod(whole, radix))];
        whole = std::floor(whole / radix);
    }
    text.append(wholeDigits.rbegin(), wholeDigits.rend());
    if (fraction != 0.0 && text.size() < kRadixTextLimit) {
        text += '.';
        // Each step moves the next digit in front of the point and removes it: 0.625 in radix 2
        // gives 1, 0, 1. The limit counts the sign, whole digits and point too.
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

std::string Number_ToFixedText(double number, int digits) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (number >= 1e21) {
        return Number_ToText(number);
    }
    // Rounding follows the stored binary value: 1.005 with two digits gives 1.00, since the
    // nearest double lies just below 1.005.
    return Printed("%.*f", digits, number);
}

std::string Number_ToExponentialText(double number, int digits) {
    if (std::isnan(number)) {
        return "NaN";
    }
    // printf writes at least two exponent digits, so 12345 with two digits gives 1.23e+04, unlike
    // the decimal form's unpadded exponent.
    return Printed("%.*e", digits, number);
}

std::string Number_ToPrecisionText(double number, int precision) {
    if (std::isnan(number)) {
        return "NaN";
    }
    const std::string general = Printed("%.*g", precision, number);
    const int length = static_cast<int>(general.size());
    // "%g" drops trailing zeros, so 5 at precision 3 comes back as "5" and is printed again with 3
    // - 1 = 2 fraction digits, as 5.00. Text that has a point, such as "1.5", is left as it is.
    if (precision > length && general.find('.') == std::string::npos) {
        return Printed("%.*f", precision - length, number);
    }
    return general;
}

} // namespace vornak
