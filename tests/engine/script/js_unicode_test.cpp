/*
 * Checks the Unicode property records and the character-class helpers against literal
 * expectations. The first test looks up a record for each row of a table, compares its category
 * and case mappings, then asks the case-conversion functions about code points whose mapping is
 * absent or unusual. The second covers digit values by radix and the classifier that separates
 * infinities and NaNs from finite doubles.
 */
#include "engine/script/strings/js_unicode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/script/convert/js_char_class.h"

namespace vornak {
namespace {

TEST(JsUnicode, PropertiesOfKnownCodePoints) {
    // In the mapping columns -1 means the record holds no mapping, which differs from mapping to
    // itself: 0x1C5 and 0x10D0 carry their own value as title.
    const struct {
        char32_t point;
        std::int16_t category;
        std::int32_t upper;
        std::int32_t lower;
        std::int32_t title;
    } cases[] = {
        {U'A', JS_CAT_LU, -1, U'a', -1},
        {U'z', JS_CAT_LL, U'Z', -1, U'Z'},
        {U'5', JS_CAT_ND, -1, -1, -1},
        {U' ', JS_CAT_ZS, -1, -1, -1},
        {0x00, JS_CAT_CC, -1, -1, -1},
        {0xDF, JS_CAT_LL, -1, -1, -1},     // sharp s has no simple uppercase
        {0xE9, JS_CAT_LL, 0xC9, -1, 0xC9}, // Latin-1
        {0x3A3, JS_CAT_LU, -1, 0x3C3, -1}, // Greek capital sigma
        {0x3C2, JS_CAT_LL, 0x3A3, -1, 0x3A3},
        {0x416, JS_CAT_LU, -1, 0x436, -1}, // Cyrillic
        {0x1C5, JS_CAT_LT, 0x1C4, 0x1C6, 0x1C5},
        {0x212A, JS_CAT_LU, -1, U'k', -1}, // Kelvin sign
        {0xD800, JS_CAT_CS, -1, -1, -1},
        {0xDFFF, JS_CAT_CS, -1, -1, -1},
        {0xE000, JS_CAT_CO, -1, -1, -1},
        {0x10FFFD, JS_CAT_CO, -1, -1, -1},
        {0x4E00, JS_CAT_LO, -1, -1, -1},
        {0x0378, JS_CAT_CN, -1, -1, -1},
        {0x2029, JS_CAT_ZP, -1, -1, -1},
        {0xFEFF, JS_CAT_CF, -1, -1, -1},
        {0x1F600, JS_CAT_SO, -1, -1, -1},
        {0x110000, JS_CAT_CN, -1, -1, -1},
        // The table is Unicode 8.0's: what later versions added or changed is not in it.
        {0x0890, JS_CAT_CN, -1, -1, -1},     // an Arabic format mark of 14.0
        {0x10D0, JS_CAT_LO, -1, -1, 0x10D0}, // Georgian: its capital came in 11.0
        {0x9FD5, JS_CAT_LO, -1, -1, -1},     // the last ideograph of 8.0's block
        {0x9FD6, JS_CAT_CN, -1, -1, -1},
        {0x13A0, JS_CAT_LU, -1, 0xAB70, -1}, // Cherokee: its small letters came with 8.0
        {0xAB70, JS_CAT_LL, 0x13A0, -1, 0x13A0},
        {0x17000, JS_CAT_CN, -1, -1, -1}, // Tangut, 9.0
    };
    for (const auto& c : cases) {
        // The last code point is 0x10FFFF, yet 0x110000 must still yield a usable record: category
        // CN with no mappings.
        const JSUnicodeRecord& record = JS_UnicodeRecord(c.point);
        SCOPED_TRACE(static_cast<std::uint32_t>(c.point));
        EXPECT_EQ(record.category, c.category);
        EXPECT_EQ(record.upper, c.upper);
        EXPECT_EQ(record.lower, c.lower);
        EXPECT_EQ(record.title, c.title);
    }
    // Conversion turns a missing mapping into the input itself: 0xDF has upper -1 in its record
    // and comes back as 0xDF.
    EXPECT_EQ(JS_ToUpperCodePoint(0xDF), char32_t{0xDF});
    EXPECT_EQ(JS_ToLowerCodePoint(0x212A), U'k');
    EXPECT_EQ(JS_ToUpperCodePoint(0x10D0), char32_t{0x10D0});
}

TEST(JsCharClass, DigitsAndDoubleClasses) {
    EXPECT_EQ(JS_DigitValue(U'F', 16), 15);
    EXPECT_EQ(JS_DigitValue(U'f', 16), 15);
    // A digit counts only when it is strictly below the radix: 'g' would be 16 and '9' is 9, so
    // radix 16 and radix 9 answer -1.
    EXPECT_EQ(JS_DigitValue(U'g', 16), -1);
    EXPECT_EQ(JS_DigitValue(U'z', 36), 35);
    EXPECT_EQ(JS_DigitValue(U'9', 9), -1);
    EXPECT_TRUE(JS_IsDigitInRadix(U'1', 2));
    EXPECT_FALSE(JS_IsDigitInRadix(U'2', 2));
    const double infinity = std::numeric_limits<double>::infinity();
    // The sign plays no part: both infinities and a NaN of either sign are in the class.
    for (double special : {infinity, -infinity, std::nan(""), -std::nan("")})
        EXPECT_TRUE(JS_DoubleClass(&special)) << special;
    for (double finite : {std::numeric_limits<double>::max(), 0.0, -1.5})
        EXPECT_FALSE(JS_DoubleClass(&finite)) << finite;
}

} // namespace
} // namespace vornak
