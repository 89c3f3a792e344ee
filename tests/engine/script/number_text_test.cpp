/*
 * Checks the text made from doubles: the default decimal form, other radixes, and the fixed,
 * exponential and precision forms. Most tests compare with literal text. One reads the text back
 * instead, and where a radix expansion is very long only its size and last digit are checked. NaN
 * is written as a word whichever form is asked for.
 */
#include "engine/script/convert/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vornak {
namespace {

constexpr double kTextInfinity = std::numeric_limits<double>::infinity();

TEST(NumberText, DecimalLayout) {
    // Size alone does not choose the layout: 1e21 gets an exponent, while 1.5e21 and even a
    // 17-digit number near 1e36 are written out in full. On the small side 0.000001 stays plain
    // and 1e-7 gets an exponent. Negative zero loses its sign.
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1.5e21, "1500000000000000000000"},
        {1.2345e22, "12345000000000000000000"},
        {1e22, "1e+22"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {-0.5, "-0.5"},
        {-0.0, "0"},
        {0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5, "5"},
        {123.456, "123.456"},
        {-1234.5, "-1234.5"},
        {100, "100"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {-1.2345678901234567e36, "-1234567890123456700000000000000000000"},
        {-1.2345678901234567e-6, "-0.0000012345678901234567"},
        {std::nan(""), "NaN"},
        {kTextInfinity, "Infinity"},
        {-kTextInfinity, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number_ToText(c.number), c.text) << c.text;
    }
}

TEST(NumberText, ShortestDigitsReadBackExactly) {
    // 9007199254740993 is one above 2 to the 53rd and has no double of its own, so x already holds
    // ...992. The comparison is with x, not with the literal as written.
    for (double x :
         {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-10, 123456789.123456789, 9007199254740993.0, 4.35, 1e-300}) {
        EXPECT_EQ(std::strtod(Number_ToText(x).c_str(), nullptr), x) << Number_ToText(x);
    }
}

TEST(NumberText, Radix) {
    // A fraction is written in the digits of the radix: a quarter is 0.1 in radix 4 and a half is
    // 0.1 in radix 2. The sign is written in front of the magnitude.
    const struct {
        double number;
        int radix;
        const char* text;
    } cases[] = {
        {255, 16, "ff"},  {-255, 16, "-ff"}, {0.5, 2, "0.1"},          {-1.5, 2, "-1.1"},
        {0, 2, "0"},      {35, 36, "z"},     {std::nan(""), 2, "NaN"}, {-kTextInfinity, 8, "-Infinity"},
        {0.25, 4, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number_ToRadixText(c.number, c.radix), c.text) << c.text;
    }
    // The smallest double has 1074 binary fraction digits; the text stops at its limit.
    const std::string tiny = Number_ToRadixText(5e-324, 2);
    // 1076 characters are "0." and 1074 digits. The value is 2 to the power -1074, so its only 1
    // is the very last digit.
    EXPECT_EQ(tiny.size(), 1076u);
    EXPECT_EQ(tiny.back(), '1');
    // A power of one half never ends in radix 3, so here only the limit on the text stops the
    // digits.
    EXPECT_LE(Number_ToRadixText(-5e-324, 3).size(), 1279u);
}

TEST(NumberText, PrintfForms) {
    EXPECT_EQ(Number_ToFixedText(1.005, 0), "1");
    EXPECT_EQ(Number_ToFixedText(2.5, 2), "2.50");
    // The change to an exponent looks at the signed value, not the magnitude: 1e21 gets one, while
    // -1e21 is written in full.
    EXPECT_EQ(Number_ToFixedText(1e21, 2), "1e+21");
    EXPECT_EQ(Number_ToFixedText(-1e21, 2), "-1000000000000000000000.00");
    // 331 is one sign, 309 integer digits, the point and 20 decimals, which is the length any
    // buffer behind this form must hold.
    EXPECT_EQ(Number_ToFixedText(-1.7976931348623157e308, 20).size(), 331u);
    EXPECT_EQ(Number_ToFixedText(std::nan(""), 2), "NaN");
    EXPECT_EQ(Number_ToExponentialText(123.456, 5), "1.23456e+02");
    EXPECT_EQ(Number_ToExponentialText(std::nan(""), 5), "NaN");
    EXPECT_EQ(Number_ToPrecisionText(123, 5), "123.00");
    // Digits are not always padded to the precision: 123 at 5 becomes "123.00", but 0.5 at 3 stays
    // "0.5".
    EXPECT_EQ(Number_ToPrecisionText(0.5, 3), "0.5");
    // Two digits cannot reach the units of 123456, so it is rounded to 1.2 and given an exponent
    // of at least two digits.
    EXPECT_EQ(Number_ToPrecisionText(123456, 2), "1.2e+05");
    EXPECT_EQ(Number_ToPrecisionText(7, 1), "7");
}

} // namespace
} // namespace vornak
