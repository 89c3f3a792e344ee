#include "engine/core/strings/text_delete_utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vornak {
namespace {

/// Runs the deletion on a buffer exactly as long as the text and its terminator, so a read
/// past the end shows up under the address sanitizer.
std::string Delete(const std::string& text, int index, int count) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    Text_DeleteUtf8(buffer.data(), index, count);
    return std::string(buffer.data());
}

struct DeleteCase {
    const char* name;
    std::string text;
    int index;
    int count;
    std::string expected;
};

TEST(TextDeleteUtf8, DeletesWholeCharactersAtMultiByteBoundaries) {
    const DeleteCase cases[] = {
        {"ascii middle", "abcdef", 2, 3, "aef"},
        {"two-byte character",
         "a\xC3\xA9"
         "b",
         2, 1, "ab"},
        {"before a two-byte character", "xa\xC3\xA9", 1, 2, "\xC3\xA9"},
        {"three-byte first",
         "\xE2\x82\xAC"
         "b",
         1, 1, "b"},
        {"four-byte middle", "x\xF0\x9F\x98\x80y", 2, 1, "xy"},
        {"keeps multi-byte rest", "x\xF0\x9F\x98\x80\xE2\x82\xAC", 1, 1, "\xF0\x9F\x98\x80\xE2\x82\xAC"},
        {"count past the end", "a\xC3\xA9\xE2\x82\xAC", 2, 100, "a"},
        {"last character", "ab\xC3\xA9", 3, 1, "ab"},
        {"huge count", "abc", 2, 0x7FFFFFFF, "a"},
    };
    for (const DeleteCase& c : cases)
        EXPECT_EQ(Delete(c.text, c.index, c.count), c.expected) << c.name;
}

TEST(TextDeleteUtf8, OutOfRangeRequestsChangeNothing) {
    const DeleteCase cases[] = {
        {"index 0", "abc", 0, 1, "abc"},
        {"negative index", "abc", -1, 1, "abc"},
        {"index past the last character", "a\xC3\xA9", 3, 1, "a\xC3\xA9"},
        {"count 0", "abc", 1, 0, "abc"},
        {"negative count", "abc", 1, -2, "abc"},
        {"empty text", "", 1, 1, ""},
    };
    for (const DeleteCase& c : cases)
        EXPECT_EQ(Delete(c.text, c.index, c.count), c.expected) << c.name;
    Text_DeleteUtf8(nullptr, 1, 1);
}

TEST(TextDeleteUtf8, MalformedSequencesCountByLeadByteAndKeepTheirBytes) {
    const DeleteCase cases[] = {
        // A lead announcing more bytes than the text has is one character ending at the terminator.
        {"cut-short sequence at the end", "ab\xE2\x82", 1, 1, "b\xE2\x82"},
        {"cut-short sequence deleted", "ab\xF0\x9F", 3, 1, "ab"},
        {"lone lead byte", "a\xF0", 2, 5, "a"},
        // A stray continuation byte takes the next byte with it as one character.
        {"stray continuation deleted", "\x80xyz", 1, 1, "yz"},
        {"stray continuation kept as bytes", "a\x80xyz", 1, 1, "\x80xyz"},
        // An overlong encoding is moved as it is, not re-encoded (here it would end the text).
        {"overlong zero kept", "a\xC0\x80z", 1, 1, "\xC0\x80z"},
        {"bytes above F7 count two", "\xF8xyz", 2, 1,
         "\xF8x"
         "z"},
    };
    for (const DeleteCase& c : cases)
        EXPECT_EQ(Delete(c.text, c.index, c.count), c.expected) << c.name;
}

} // namespace
} // namespace vornak
