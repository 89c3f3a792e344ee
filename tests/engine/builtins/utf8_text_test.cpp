/*
 * Checks the UTF-8 primitives that decode, encode, count, compare and search zero-terminated text.
 * The lead byte alone decides how long a sequence is, and malformed bytes are decoded by the same
 * bit rules instead of being rejected. The one thing that shortens a sequence is the terminator,
 * which no function may step over. Comparison and search work on decoded code points, though some
 * searches answer with a pointer and others with an index.
 */
#include "engine/builtins/utf8_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace vornak {
namespace {

struct Decoded {
    int32_t codePoint;
    std::ptrdiff_t advanced;
};

// The decoder moves the cursor it is given, so the distance from the start is the number of bytes
// it used.
Decoded DecodeFirst(const char* bytes) {
    const char* cursor = bytes;
    const int32_t codePoint = Utf8_DecodeChar(&cursor);
    return {codePoint, cursor - bytes};
}

TEST(Utf8Text, DecodesByTheLeadByteAlone) {
    struct Case {
        const char* bytes;
        int32_t codePoint;
        std::ptrdiff_t length;
    };
    // Followers are masked with 0x3F and never checked: C3 29 gives 192 + 41 = 233, the same code
    // point as the well-formed C3 A9.
    const Case cases[] = {
        {"A", 0x41, 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\x80\x41", (0x80 & 0x1F) << 6 | 0x01, 2},   // a stray continuation byte leads two
        {"\xA0\x80\x80", (0xA0 & 0x0F) << 12, 3},     // with bit 0x20 set: three
        {"\xF8\x80\x80", (0xF8 & 0x0F) << 12, 3},     // 0xF8-0xFF are no four-byte leads
        {"\xC3\x29", (0x03 << 6) | (0x29 & 0x3F), 2}, // continuation bits are not examined
        {"", 0, 1},                                   // the terminator decodes as 0
    };
    for (const Case& c : cases) {
        const Decoded decoded = DecodeFirst(c.bytes);
        EXPECT_EQ(decoded.codePoint, c.codePoint) << c.bytes;
        EXPECT_EQ(decoded.advanced, c.length) << c.bytes;
    }
}

TEST(Utf8Text, ASequenceCutShortStopsAtTheTerminator) {
    // Each text lies in a heap block that ends with its terminator, so the address sanitizer
    // build catches any read past it; the cursor positions show it in every build.
    for (const char* bytes : {"\xE2", "\xE2\x82", "\xF0\x9F\x98", "\xC3", "a\xF0"}) {
        const std::size_t length = std::strlen(bytes);
        const auto block = std::make_unique<char[]>(length + 1);
        // The extra byte is the terminator, the last byte of the block.
        std::memcpy(block.get(), bytes, length + 1);
        const char* cut = block.get();
        // Starts on the last byte before the terminator. Whether that is a lead or a stray
        // continuation byte, it announces more bytes than are left.
        const char* cursor = cut + length - 1;
        Utf8_DecodeChar(&cursor);
        EXPECT_EQ(cursor, cut + length) << "decoding stops on the terminator";
        EXPECT_EQ(Utf8_Next(cut + length - 1), cut + length);
        // Five is more than the number of code points in these texts, so the walk has to end at
        // the terminator.
        EXPECT_EQ(Utf8_Advance(cut, 5), cut + length);
        EXPECT_EQ(String_CompareNUtf8(cut, cut, 9), 0);
        EXPECT_EQ(String_FindLastOfUtf8(cut, '/', '\\'), nullptr);
    }
    EXPECT_EQ(Utf8_Length("a\xF0"), 2);
    // The missing third byte adds nothing: 0x2000 + 0x80 = 0x2080.
    EXPECT_EQ(DecodeFirst("\xE2\x82").codePoint, (0x2 << 12) | (0x02 << 6));
}

TEST(Utf8Text, EncodesOneToFourBytes) {
    struct Case {
        int32_t codePoint;
        const char* bytes;
    };
    // 0x7FF and 0xFFFF are the last values that fit in two and three bytes, so they fix the limits
    // between the lengths.
    const Case cases[] = {
        {0x41, "A"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD800, "\xED\xA0\x80"}, // surrogates follow the bit rules unchecked
        {0x110000, "\xF4\x90\x80\x80"},
        {-1, "\x7F"}, // below 0x80: the low seven bits
    };
    for (const Case& c : cases) {
        // The zeros end the text for DecodeFirst, whatever the encoder writes after its last byte.
        char buffer[8] = {};
        char* cursor = buffer;
        Utf8_EncodeChar(&cursor, c.codePoint);
        EXPECT_EQ(std::string(buffer, cursor), c.bytes) << c.codePoint;
        // -1 cannot come back: it was written as 7F, which decodes to 127.
        if (c.codePoint >= 0 && c.codePoint < 0x110000) {
            EXPECT_EQ(DecodeFirst(buffer).codePoint, c.codePoint) << "round trip";
        }
    }
}

TEST(Utf8Text, LengthAndComparison) {
    EXPECT_EQ(Utf8_Length(""), 0);
    EXPECT_EQ(Utf8_Length(nullptr), 0);
    EXPECT_EQ(Utf8_Length("a\xC3\xA9"
                          "b"),
              3);
    EXPECT_EQ(Utf8_Length("\xF0\x9F\x98\x80x"), 2);

    // The limit counts code points, and the result is the difference at the first mismatch, so c
    // against d is not reached with a limit of 2.
    EXPECT_EQ(String_CompareNUtf8("abc", "abd", 2), 0);
    EXPECT_LT(String_CompareNUtf8("abc", "abd", 3), 0);
    EXPECT_EQ(String_CompareNUtf8("ab", "ab", 10), 0) << "both ended together";
    EXPECT_EQ(String_CompareNUtf8("ab", "abc", 3), -'c') << "an ended text counts as 0";
    // One code point is compared, not one byte: 0xE9 - 0xE8 = 1.
    EXPECT_EQ(String_CompareNUtf8("\xC3\xA9", "\xC3\xA8", 1), 1);

    EXPECT_EQ(String_CompareNoCaseUtf8("C:/Games/Save", "c:/games/save"), 0);
    EXPECT_EQ(String_CompareNoCaseUtf8("abcd", "ABC"), 'd') << "b ended: a's next code point";
    EXPECT_EQ(String_CompareNoCaseUtf8("ab", "abc"), -'c');
    EXPECT_NE(String_CompareNoCaseUtf8("\xC3\xA9", "\xC3\x89"), 0) << "only single-byte case folds";
}

TEST(Utf8Text, Searching) {
    const char* text = "x\xC3\xA9y\xC3\xA9z";
    // The pointer is a byte offset: x, two bytes and y come before the match.
    EXPECT_EQ(String_FindPtrUtf8(text, "\xC3\xA9z"), text + 4);
    EXPECT_EQ(String_FindPtrUtf8(text, "q"), nullptr);
    EXPECT_EQ(String_FindPtrUtf8("", "q"), nullptr);
    // An empty search text matches at the start here, while String_FindUtf8 answers -1 for it.
    EXPECT_EQ(String_FindPtrUtf8(text, ""), text);
    // This function takes the search text first, the reverse of String_FindPtrUtf8, and its index
    // counts from 0.
    EXPECT_EQ(String_FindUtf8("\xC3\xA9z", text), 3) << "a code-point position";
    EXPECT_EQ(String_FindUtf8("", text), -1);
    EXPECT_EQ(String_FindUtf8("x", ""), -1);
    EXPECT_EQ(String_FindUtf8("z", text), 4);

    const char* path = "a/b\\c";
    // Whichever separator comes last wins: the slash is at 1, the backslash at 3.
    EXPECT_EQ(String_FindLastOfUtf8(path, '/', '\\'), path + 3);
    const char* single = "a/b";
    EXPECT_EQ(String_FindLastOfUtf8(single, '/', '\\'), single + 1);
    EXPECT_EQ(String_FindLastOfUtf8("abc", '/', '\\'), nullptr);
    const char* accented = "d/\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(String_FindLastOfUtf8(accented, '/', '\\'), accented + 1)
        << "multi-byte characters are stepped over";
    const char* stray = "/\x80\x80";
    EXPECT_EQ(String_FindLastOfUtf8(stray, '/', '\\'), stray) << "stray continuation bytes before a slash";
    EXPECT_EQ(String_FindLastOfUtf8("\xA9/", static_cast<char>(0xA9), '\\'), nullptr)
        << "a byte above 0x7F never matches";
}

} // namespace
} // namespace vornak
