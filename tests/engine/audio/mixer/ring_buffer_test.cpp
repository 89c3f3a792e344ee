/*
 * Checks the byte ring's capacity limit and its wrap-around: one byte less than the size fits, and
 * bytes come out in the order they went in when a write or read crosses the end.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/audio/mixer/ring_buffer.h"

namespace vornak::test {
namespace {

TEST(RingBuffer, OneByteAlwaysStaysFree) {
    RingBuffer ring(64000);
    const std::vector<uint8_t> bytes(70000, 7);
    EXPECT_EQ(ring.Write(bytes.data(), 70000), 63999u);
    EXPECT_EQ(ring.Available(), 63999u);
    EXPECT_EQ(ring.Write(bytes.data(), 1), 0u);
}

TEST(RingBuffer, ReadsAndWritesWrapAroundTheEnd) {
    RingBuffer ring(10);
    std::vector<uint8_t> bytes(8);
    std::iota(bytes.begin(), bytes.end(), 1);
    std::vector<uint8_t> out(8, 0);
    ASSERT_EQ(ring.Write(bytes.data(), 8), 8u);
    ASSERT_EQ(ring.Read(out.data(), 6), 6u);
    // Two bytes are still unread, so 2 + 7 = 9 fills the ring of 10 exactly to its limit.
    ASSERT_EQ(ring.Write(bytes.data(), 7), 7u); // positions 8, 9, then 0..4
    EXPECT_EQ(ring.Available(), 9u);
    ASSERT_EQ(ring.Read(out.data(), 8), 8u);
    EXPECT_EQ(out, (std::vector<uint8_t>{7, 8, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ring.Read(out.data(), 8), 1u);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(ring.Read(out.data(), 8), 0u);
}

} // namespace
} // namespace vornak::test
