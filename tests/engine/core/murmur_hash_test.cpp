/*
 * Checks Murmur3_Hash32 and String_Hash against fixed 32-bit results, and then against each other
 * for neighbouring lengths and seeds. No state passes between the tests, so they can run in any
 * order.
 */
#include "engine/core/hash/murmur_hash.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vornak {
namespace {

// The SMHasher verification: hash the keys {}, {0}, {0,1}, ..., {0..254} with seed 256 - n,
// then hash the 256 little-endian results with seed 0.
TEST(Murmur3, PassesTheReferenceVerification) {
    unsigned char key[256];
    unsigned char hashes[256 * 4];
    for (int n = 0; n < 256; ++n) {
        key[n] = static_cast<unsigned char>(n);
        // The newest byte is already in the key but lies outside the length, so n = 0 hashes
        // nothing with seed 256 and n = 255 hashes bytes 0 to 254 with seed 1.
        const uint32_t h = Murmur3_Hash32(key, static_cast<size_t>(n), static_cast<uint32_t>(256 - n));
        // Shifting fixes the byte order whatever the host's is: n = 2 fills hashes[8] to
        // hashes[11], lowest byte first.
        for (int b = 0; b < 4; ++b)
            hashes[4 * n + b] = static_cast<unsigned char>(h >> (8 * b));
    }
    EXPECT_EQ(Murmur3_Hash32(hashes, sizeof hashes, 0), 0xB0F57EE3u);
}

struct KnownVector {
    const char* bytes;
    size_t length;
    uint32_t seed;
    uint32_t hash;
};

// Published test vectors of MurmurHash3_x86_32.
TEST(Murmur3, MatchesPublishedVectors) {
    // Lengths are given explicitly because strlen would stop at the first byte of the four-zero
    // key.
    const KnownVector vectors[] = {
        {"", 0, 0, 0},
        {"", 0, 1, 0x514E28B7},
        {"", 0, 0xFFFFFFFF, 0x81F16F39},
        {"\0\0\0\0", 4, 0, 0x2362F9DE},
        {"aaaa", 4, 0x9747B28C, 0x5A97808A},
        {"Hello, world!", 13, 1234, 0xFAF6CDB3},
        {"Hello, world!", 13, 0x9747B28C, 0x24884CBA},
    };
    for (const KnownVector& v : vectors) {
        EXPECT_EQ(Murmur3_Hash32(v.bytes, v.length, v.seed), v.hash) << v.bytes << " seed " << v.seed;
    }
}

TEST(Murmur3, StringHashUsesSeedZeroWithoutTheTerminator) {
    EXPECT_EQ(String_Hash(""), 0u);
    EXPECT_EQ(String_Hash("abc"), 0xB3DD93FAu);
    EXPECT_EQ(String_Hash("test"), 0xBA6BD213u);
    EXPECT_EQ(String_Hash("The quick brown fox jumps over the lazy dog"), 0x2E4FF723u);
}

TEST(Murmur3, EveryTailLengthAndTheSeedChangeTheHash) {
    const char text[] = "abcdefgh";
    // The hash reads four-byte blocks, so lengths 1 to 8 meet each remainder twice.
    for (size_t length = 1; length <= 8; ++length) {
        EXPECT_NE(Murmur3_Hash32(text, length, 0), Murmur3_Hash32(text, length - 1, 0)) << length;
        EXPECT_NE(Murmur3_Hash32(text, length, 0), Murmur3_Hash32(text, length, 1)) << length;
    }
}

} // namespace
} // namespace vornak
