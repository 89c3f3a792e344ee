/*
 * Runs valid and malformed byte strings through the decoder, then builds a string by appending
 * code points and takes it apart again from the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/strings/utf8_codec.h"

namespace vornak {
namespace {

struct DecodeCase {
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8CodecTest, DecodingReplacesEveryMalformedSequenceWithoutOverreading) {
    const DecodeCase cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"x\xE2\x82", U"x\uFFFD\uFFFD"},                   // cut short at the end
        {"\xE2x", U"\uFFFDx"},                             // continuation missing
        {"\x80", U"\uFFFD"},
    };
    for (const DecodeCase& c : cases) {
        std::u32string decoded;
        // Utf8_Next moves pos itself, so it must advance on bad input too or this loop would never
        // end. The three surrogate bytes take three calls and give three U+FFFD.
        for (size_t pos = 0; pos < c.bytes.size();)
            decoded.push_back(Utf8_Next(c.bytes, pos));
        EXPECT_EQ(decoded, c.expected) << "case " << &c - cases;
    }
}

TEST(Utf8CodecTest, EncodingAndRemovingWorkOnWholeCharacters) {
    std::string text;
    for (char32_t code : {U'a', U'\u00E9', U'\U0001F600', char32_t(0xD800), char32_t(0x110000)})
        Utf8_Append(text, code);
    // 0xD800 and 0x110000 are no valid characters, so each is stored as U+FFFD, the bytes EF BF
    // BD.
    EXPECT_EQ(text, "a\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
    Utf8_PopBack(text);
    Utf8_PopBack(text);
    Utf8_PopBack(text);
    EXPECT_EQ(text, "a\xC3\xA9");
    Utf8_PopBack(text);
    Utf8_PopBack(text);
    // Two characters were left, so this third call meets an empty string and must leave it empty.
    Utf8_PopBack(text);
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace vornak
