/*
 * Loads bytes that must fail and checks that the error opens with the chunk tag and offset and
 * also holds the detail text.
 */
#include "tests/engine/data/game_fixture.h"

#include <gtest/gtest.h>

namespace vornak::test {

void ExpectRefusedAt(std::vector<uint8_t> bytes, uint32_t tag, size_t offset, std::string_view detail) {
    const Loaded loaded = LoadBytes(std::move(bytes));
    ASSERT_FALSE(loaded.status.ok());
    const std::string expected = ChunkTagText(tag) + " chunk, offset " + std::to_string(offset) + ":";
    // rfind from position 0 can match only at the start, so the same words further into the
    // message do not count.
    EXPECT_EQ(loaded.status.error.rfind(expected, 0), 0u) << loaded.status.error;
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr(detail));
}

} // namespace vornak::test
