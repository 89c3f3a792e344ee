/*
 * Encodes and decodes Base64 through two string helpers and checks the results against known
 * vectors, a round trip and small guarded buffers. Decode sizes its output with the length
 * function before decoding, so its tests exercise both together.
 */
#include "engine/io/encoding/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak {
namespace {

std::string Encode(const std::string& bytes) {
    return Base64_Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Decode(const std::string& text) {
    // The extra byte holds the terminator. Filling with 0xEE means that a zero at out[n] must have
    // been written by the decoder, even for empty text, where the vector has one byte.
    std::vector<uint8_t> out(Base64_DecodedLength(text) + 1, 0xEE);
    size_t n = Base64_Decode(text, out.size(), out.data(), true);
    EXPECT_EQ(out[n], 0) << "terminator after the decoded bytes";
    return std::string(out.begin(), out.begin() + static_cast<long>(n));
}

TEST(Base64, EncodesTheRFC4648Vectors) {
    const char* vectors[][2] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (auto& v : vectors) {
        EXPECT_EQ(Encode(v[0]), v[1]);
        EXPECT_EQ(Decode(v[1]), v[0]);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // 256 bytes are 85 groups of three and one byte over, so the text ends in padding and `=`
    // belongs to the allowed characters.
    std::string text = Encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Decode(text), all);
}

TEST(Base64, DecodingStopsAtPaddingBadCharactersAndLineBreaks) {
    EXPECT_EQ(Decode("Zg==Zm9v"), "f");
    EXPECT_EQ(Decode("Zm9v\nYmFy"), "foo");
    EXPECT_EQ(Decode("Zm9v YmFy"), "foo");
    EXPECT_EQ(Decode("Zm9vY"), "foo") << "a single leftover character adds no byte";
    EXPECT_EQ(Decode("Zm9"), "fo");
}

TEST(Base64, DecodedLengthCountsTheLastGroupsValidCharacters) {
    // The length is room enough, not the exact result: the text with a line break has nine
    // characters and gives 6, although decoding it stops after three bytes.
    struct Case {
        const char* text;
        size_t length;
    } cases[] = {{"", 0},  {"Zg==", 1},  {"Zm8=", 2},       {"Zm9v", 3}, {"Zm9vYg==", 4},
                 {"Z", 0}, {"Zm9vZ", 3}, {"Zm9v\nYmFy", 6}, {"Zg", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Base64_DecodedLength(c.text), c.length) << c.text;
}

TEST(Base64, DecodeNeverWritesPastTheCapacity) {
    // With a terminator, a capacity of 3 leaves two bytes of data and one zero; without it, all
    // three are data. The fourth byte is a guard that must stay 0xEE.
    uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(Base64_Decode("Zm9vYmFy", 3, out, true), 2u);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 0xEE);
    EXPECT_EQ(Base64_Decode("Zm9vYmFy", 3, out, false), 3u);
    EXPECT_EQ(std::string(out, out + 3), "foo");
    EXPECT_EQ(out[3], 0xEE);
}

} // namespace
} // namespace vornak
