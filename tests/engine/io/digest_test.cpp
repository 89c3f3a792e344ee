/*
 * Checks the MD5 and SHA-1 code against published digests and against itself when a message
 * arrives in pieces. Two helpers run a context through init, update and final and turn the digest
 * into hex, so the tests compare plain strings. MD5 leaves its digest in the context once
 * finished, while SHA-1 reports success from its final step and hands the digest out through a
 * separate call.
 */
#include "engine/io/encoding/hex_text.h"
#include "engine/io/encoding/md5.h"
#include "engine/io/encoding/sha1.h"

#include <gtest/gtest.h>

#include <string>

namespace vornak {
namespace {

// The pointer borrows the string's storage. A literal argument makes a temporary string that lasts
// only to the end of the full expression, so use the result inside that same call.
const uint8_t* TextBytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

std::string Md5Hex(const std::string& message) {
    MD5Context context;
    MD5_Init(context);
    MD5_Update(context, TextBytes(message), message.size());
    MD5_Final(context);
    return Hex_FromBytes(context.digest, 16);
}

// `piece` must not be zero, or the loop would never advance. An empty message skips the loop, so
// its digest comes from init and final alone.
std::string Sha1Hex(const std::string& message, size_t piece) {
    Sha1Context context;
    Sha1_Init(context);
    for (size_t at = 0; at < message.size(); at += piece) {
        Sha1_Update(context, TextBytes(message) + at, std::min(piece, message.size() - at));
    }
    EXPECT_TRUE(Sha1_Final(context));
    uint8_t digest[20];
    Sha1_Digest(context, digest);
    return Hex_FromBytes(digest, 20);
}

TEST(MD5, MatchesTheTestSuiteOfRFC1321) {
    struct Case {
        std::string message, digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Md5Hex(c.message), c.digest) << c.message;
}

TEST(MD5, UpdatesInPiecesGiveTheWholeMessageDigest) {
    std::string message(200, '\0');
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<char>(i * 7);
    MD5Context context;
    MD5_Init(context);
    // 200 bytes make fifteen pieces of 13 and a tail of 5. As 13 does not divide MD5's 64-byte
    // block, pieces straddle block boundaries.
    for (size_t at = 0; at < message.size(); at += 13) {
        MD5_Update(context, TextBytes(message) + at, std::min<size_t>(13, message.size() - at));
    }
    MD5_Final(context);
    EXPECT_EQ(Hex_FromBytes(context.digest, 16), Md5Hex(message));
}

TEST(Sha1, MatchesTheFips180Examples) {
    struct Case {
        std::string message, digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) {
        for (size_t piece : {size_t{1}, size_t{64}, size_t{1000}}) {
            // The million-byte message skips single-byte updates, which would take a million
            // calls; pieces of 64 and 1000 still cover it.
            if (piece == 1 && c.message.size() > 1000) continue;
            EXPECT_EQ(Sha1Hex(c.message, piece), c.digest) << c.message.substr(0, 20) << " piece " << piece;
        }
    }
}

TEST(Sha1, UpdateAfterFinalCorruptsTheContext) {
    Sha1Context context;
    Sha1_Init(context);
    Sha1_Update(context, TextBytes("abc"), 3);
    ASSERT_TRUE(Sha1_Final(context));
    uint8_t first[20], second[20];
    Sha1_Digest(context, first);
    // Finishing twice must not pad or hash again, so both digests have to match.
    ASSERT_TRUE(Sha1_Final(context));
    Sha1_Digest(context, second);
    EXPECT_EQ(Hex_FromBytes(first, 20), Hex_FromBytes(second, 20));

    // The empty update has to come first: the one-byte update after it marks the context
    // corrupted, and final then fails.
    Sha1_Update(context, TextBytes("d"), 0);
    EXPECT_TRUE(Sha1_Final(context)) << "an empty update changes nothing";
    Sha1_Update(context, TextBytes("d"), 1);
    EXPECT_TRUE(context.corrupted);
    EXPECT_FALSE(Sha1_Final(context));
}

} // namespace
} // namespace vornak
