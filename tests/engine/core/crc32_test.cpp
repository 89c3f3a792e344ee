#include "engine/core/hash/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vornak {
namespace {

TEST(Crc32, KnownValuesAreTheComplementOfTheStandardCrc) {
    struct Case {
        std::string bytes;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"", 0xFFFFFFFFu},
        {"abc", 0xCADBBE3Du},
        {"123456789", ~0xCBF43926u},
        {std::string("a\0b", 3), ~0x15E87871u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Crc32_Compute(c.bytes.data(), c.bytes.size()), c.expected);
    }
}

/// Bit-at-a-time CRC with the reflected polynomial, started from all ones, not inverted.
std::uint32_t BitwiseCrc(const unsigned char* bytes, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

TEST(Crc32, MatchesTheBitwiseDefinitionForEveryByteValueAndOddLengths) {
    std::vector<unsigned char> bytes(1001);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    for (std::size_t offset : {0, 1, 3}) {
        for (std::size_t length : {1, 7, 8, 9, 16, 17, 63, 64, 65, 255, 256, 997}) {
            EXPECT_EQ(Crc32_Compute(bytes.data() + offset, length), BitwiseCrc(bytes.data() + offset, length))
                << offset << " " << length;
        }
    }
}

TEST(Crc32, EightByteFormAgreesWithTheGeneralOne) {
    const double reals[] = {0.0,
                            -0.0,
                            1.0,
                            2.0,
                            0.1 + 0.2,
                            -123456.789,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max()};
    for (const double real : reals) {
        SCOPED_TRACE(real);
        EXPECT_EQ(Crc32_Compute8(&real), Crc32_Compute(&real, sizeof real));
    }
    // The number 2 as a map key: the hash its bucket is known by.
    const double two = 2.0;
    EXPECT_EQ(Crc32_Compute8(&two), 0xEC016106u);
    // Every byte value in every position, unaligned.
    unsigned char bytes[9] = {};
    for (int position = 0; position < 8; ++position) {
        for (int value = 0; value < 256; ++value) {
            std::memset(bytes, 0x5A, sizeof bytes);
            bytes[1 + position] = static_cast<unsigned char>(value);
            ASSERT_EQ(Crc32_Compute8(bytes + 1), BitwiseCrc(bytes + 1, 8)) << position << " " << value;
        }
    }
}

TEST(Crc32, StringStopsAtTheTerminatorAndTreatsNullAsEmpty) {
    EXPECT_EQ(Crc32_String(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32_String("abc"), 0xCADBBE3Du);
    const char embedded[] = "ab\0cd";
    EXPECT_EQ(Crc32_String(embedded), Crc32_Compute("ab", 2));
    EXPECT_NE(Crc32_String(embedded), Crc32_Compute(embedded, 5));
}

} // namespace
} // namespace vornak
