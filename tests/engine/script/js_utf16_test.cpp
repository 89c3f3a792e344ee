/*
 * Checks the conversion of UTF-8 text to UTF-16 code units and back, searching by unit, and the
 * small helpers that read units or append to C buffers. Positions, counts and lengths of the
 * UTF-16 string are in code units, so a code point above U+FFFF takes two. Two helpers do the
 * conversions: one copies a string's units into a vector, the other turns a range of units into a
 * std::string.
 */
#include "engine/script/strings/js_utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak {
namespace {

std::vector<char16_t> UnitsOf(const char* text) {
    const C_UTF16String string(text);
    return std::vector<char16_t>(string.units(), string.units() + string.length());
}

// Both start and count are code units, not bytes or characters. The text is copied into the
// std::string before the value holding it is freed.
std::string Utf8Of(const C_UTF16String& string, std::int32_t start, std::int32_t count) {
    RValue out;
    string.ToUtf8(&out, start, count);
    std::string text = RValue_GetCString(&out);
    RValue_Free(&out);
    return text;
}

TEST(Utf16String, UnitsOfText) {
    const struct {
        const char* text;
        std::vector<char16_t> units;
    } rows[] = {
        {"", {}},
        {"ab", {u'a', u'b'}},
        {"\xD0\x96", {0x0416}},                 // Cyrillic: one unit
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}}, // U+1F600: a surrogate pair
        {"\xEF\xBF\xBFz", {0xFFFF, u'z'}},
        {"\xF0\x9F", {0x1F}}, // cut short: stops at the terminator
    };
    // In the truncated row the lead byte F0 contributes only zero bits and 9F its low six, which
    // leaves the single unit 0x1F.
    for (const auto& row : rows)
        EXPECT_EQ(UnitsOf(row.text), row.units) << row.text;
    // Empty text has no unit buffer at all, so callers must go by length() and not read through
    // units().
    EXPECT_EQ(C_UTF16String("").units(), nullptr);
}

TEST(Utf16String, RoundTripsThroughUtf8) {
    // 0x7F, U+07FF and U+FFFF are the largest values of the one-, two- and three-byte forms, where
    // a wrong bound would show.
    for (const char* text : {"\xF0\x9F\x98\x80", "\x7F", "\xDF\xBF", "\xEF\xBF\xBF", "a\xD0\x96z"}) {
        const C_UTF16String string(text);
        EXPECT_EQ(Utf8Of(string, 0, string.length()), text);
    }
}

TEST(Utf16String, LoneSurrogatesConvertAsTheirOwnValues) {
    const C_UTF16String pair("\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8Of(pair, 0, 1), "\xED\xA0\xBD"); // high surrogate last in the range
    EXPECT_EQ(Utf8Of(pair, 1, 1), "\xED\xB8\x80"); // low surrogate without a high one
    // A high surrogate followed by anything but a low one is dropped.
    const C_UTF16String lone("\xED\xA0\xBD"
                             "a\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80");
    // The units are D83D, a, D83D, D83D, DE00. The first is followed by a letter and the third
    // unit by another high surrogate, so both go; the last two form U+1F600.
    EXPECT_EQ(Utf8Of(lone, 0, lone.length()), "a\xF0\x9F\x98\x80");
    RValue out;
    const C_UTF16String text("a\xF0\x9F\x98\x80"
                             "b");
    text.ToUtf8(&out, 1, 3);
    EXPECT_STREQ(RValue_GetCString(&out), "\xF0\x9F\x98\x80"
                                          "b");
    RValue_Free(&out);
}

TEST(Utf16String, IndexOf) {
    // The units are a, b, D83D, DE00, a, b, so the length is 6. An empty search from 10 is held to
    // that length and gives 6, and "ab" from 1 skips the first match and gives 4.
    const C_UTF16String text("ab\xF0\x9F\x98\x80"
                             "ab");
    const struct {
        const char* search;
        std::int32_t start;
        std::int32_t expected;
    } rows[] = {
        {"", 10, 6},  {"", 2, 2},     {"ab", 0, 0}, {"ab", 1, 4}, {"\xF0\x9F\x98\x80", 0, 2},
        {"b", 6, -1}, {"abc", 4, -1}, {"z", 0, -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(text.IndexOf(C_UTF16String(row.search), row.start), row.expected)
            << row.search << row.start;
    EXPECT_EQ(C_UTF16String("abcd").IndexOf(C_UTF16String(""), 10), 4);
}

TEST(Utf16String, CodeUnitAtAndCursor) {
    RValue smile = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&smile, "\xF0\x9F\x98\x80x");
    EXPECT_EQ(Utf8_CodeUnitAt(&smile, 0), 0xD83D);
    EXPECT_EQ(Utf8_CodeUnitAt(&smile, 1), 0xDE00);
    EXPECT_EQ(Utf8_CodeUnitAt(&smile, 2), u'x');
    // An index past the last unit reads as 0.
    EXPECT_EQ(Utf8_CodeUnitAt(&smile, 3), 0);
    RValue_Free(&smile);

    Utf8Cursor cursor("\xC3\xA9z");
    EXPECT_EQ(cursor.Next(), U'\u00E9');
    EXPECT_EQ(cursor.Next(), U'z');
    // At the end of the text the cursor stays on the terminator, so further calls keep giving 0.
    EXPECT_EQ(cursor.Next(), 0U);
    EXPECT_EQ(cursor.Next(), 0U);
}

TEST(CStringAppend, ChecksTheRoom) {
    char buffer[6] = "ab";
    // The answer counts the bytes written including the terminator: 3 for "cd", 2 for 'e'. Five
    // characters and the terminator then fill all six bytes, so the next append answers 0 and
    // leaves the buffer unchanged.
    EXPECT_EQ(CString_AppendText(buffer, sizeof buffer, "cd"), 3);
    EXPECT_EQ(CString_AppendChar(buffer, sizeof buffer, 'e'), 2);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(CString_AppendChar(buffer, sizeof buffer, 'f'), 0);
    EXPECT_EQ(CString_AppendText(buffer, sizeof buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "abcde");
}

} // namespace
} // namespace vornak
