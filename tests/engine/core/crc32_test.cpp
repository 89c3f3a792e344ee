#include "engine/core/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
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

TEST(Crc32, MatchesZlibOverEveryByteValueAndLength) {
    std::vector<unsigned char> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    for (std::size_t length : {std::size_t{1}, std::size_t{255}, std::size_t{256}, bytes.size()}) {
        const auto standard = static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(length)));
        EXPECT_EQ(Crc32_Compute(bytes.data(), length), ~standard) << length;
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
