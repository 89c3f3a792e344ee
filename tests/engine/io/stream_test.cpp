/*
 * Exercises CStream's byte layout, growth and cursor rules through its public calls. Length()
 * reports the cursor rather than the amount of data, so the tests rewind with Seek(0, 0) before
 * reading back and check Length() to see whether a failed call moved. A stream that owns its
 * buffer grows on demand, while one made by External keeps the caller's storage and size.
 */
#include "engine/io/encoding/stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vornak {
namespace {

// Copies the half-open range [from, to) without moving the cursor; both offsets must lie within
// the buffer, as nothing is checked here.
std::vector<std::uint8_t> StreamBytes(const CStream& s, std::int64_t from, std::int64_t to) {
    return std::vector<std::uint8_t>(s.Data() + from, s.Data() + to);
}

TEST(CStream, NumbersAndTextsRoundTripLittleEndian) {
    CStream s;
    EXPECT_TRUE(s.WriteInt32(0x01020304));
    EXPECT_TRUE(s.WriteInt64(-2));
    EXPECT_TRUE(s.WriteDouble(0.1));
    EXPECT_TRUE(s.WriteString("h\xC3\xA9llo"));
    // Null and empty texts both write just a zero length prefix of 4 bytes, so reading gives null
    // for either.
    EXPECT_TRUE(s.WriteString(nullptr));
    EXPECT_TRUE(s.WriteString(""));
    EXPECT_EQ(s.Length(), 4 + 8 + 8 + 4 + 6 + 4 + 4);
    EXPECT_EQ(StreamBytes(s, 0, 4), (std::vector<std::uint8_t>{4, 3, 2, 1}));
    // The prefix sits at offset 4 + 8 + 8 = 20 and counts bytes, not characters: the accented
    // letter takes two, so five letters give 6.
    EXPECT_EQ(StreamBytes(s, 20, 24), (std::vector<std::uint8_t>{6, 0, 0, 0}));

    s.Seek(0, 0);
    EXPECT_EQ(s.ReadInt32(), 0x01020304);
    EXPECT_EQ(s.ReadInt64(), -2);
    EXPECT_EQ(s.ReadDouble(), 0.1);
    EXPECT_STREQ(s.ReadString().get(), "h\xC3\xA9llo");
    EXPECT_EQ(s.ReadString(), nullptr);
    EXPECT_EQ(s.ReadString(), nullptr);
}

TEST(CStream, GrowsToTwiceTheCapacityOrTheNeededSize) {
    CStream s;
    const std::uint8_t block[20] = {};
    struct Step {
        int width;
        std::int64_t capacity;
    };
    // 0 -> 4 (needed), 8 (twice), 16 (twice), then 16 + 20 = 36 beats 32.
    const Step steps[] = {{4, 4}, {4, 8}, {8, 16}, {20, 36}};
    for (const Step& step : steps) {
        if (step.width == 4)
            s.WriteInt32(1);
        else if (step.width == 8)
            s.WriteInt64(1);
        else
            s.WriteBytes(block, step.width);
        EXPECT_EQ(s.Capacity(), step.capacity) << step.width;
    }
    EXPECT_EQ(s.Length(), 36);
}

TEST(CStream, WriteBytesRefusesNothingToWrite) {
    CStream s;
    const char data[] = "abc";
    EXPECT_EQ(s.WriteBytes(nullptr, 3), 0);
    EXPECT_EQ(s.WriteBytes(data, 0), 0);
    EXPECT_EQ(s.WriteBytes(data, -1), 0);
    EXPECT_EQ(s.Capacity(), 0);
    EXPECT_EQ(s.WriteBytes(data, 3), 3);
}

TEST(CStream, WriteBytesFromItsOwnBufferSurvivesGrowth) {
    CStream s;
    s.WriteBytes("abcd", 4);
    ASSERT_EQ(s.Capacity(), 4);
    // The source points into the full 4-byte block that growth replaces, so copying through the
    // old pointer after the block is released would read freed memory.
    EXPECT_EQ(s.WriteBytes(s.Data() + 1, 3), 3); // grows, moving the source
    EXPECT_EQ(StreamBytes(s, 0, 7), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd', 'b', 'c', 'd'}));
}

TEST(CStream, ShortReadsReturnZeroWithoutMoving) {
    const std::uint8_t three[] = {1, 2, 3};
    CStream s;
    s.WriteBytes(three, 3);
    s.Seek(0, 0);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_EQ(s.ReadInt64(), 0);
    EXPECT_EQ(s.ReadDouble(), 0.0);
    EXPECT_EQ(s.ReadString(), nullptr);
    EXPECT_EQ(s.Length(), 0);

    std::uint8_t out[8] = {};
    // The failed typed reads left the cursor at 0, so the three bytes are still there; ReadBytes,
    // unlike them, hands over a partial amount.
    EXPECT_EQ(s.ReadBytes(out, 8), 3);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(s.ReadBytes(out, 8), 0);
    EXPECT_EQ(s.ReadBytes(nullptr, 8), 0);
    EXPECT_EQ(s.Length(), 3);
}

TEST(CStream, ReadStringTakesOnlyTheBytesThatAreThere) {
    CStream s;
    s.WriteInt32(0);
    s.WriteInt32(-5);
    s.WriteInt32(0x7FFFFFFF); // far more than is left: must not allocate for it
    s.WriteBytes("xy", 2);
    s.Seek(0, 0);
    EXPECT_EQ(s.ReadString(), nullptr);
    EXPECT_EQ(s.Length(), 4);
    EXPECT_EQ(s.ReadString(), nullptr);
    EXPECT_EQ(s.Length(), 8);
    const auto text = s.ReadString();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "xy");
    // Reading is bounded by the capacity, not by what was written: the buffer doubled from 8 to
    // 16, so the text takes the 4 bytes from offset 12, of which x and y come first.
    EXPECT_EQ(s.Length(), s.Capacity());
}

TEST(CStream, SeekOrigins) {
    CStream s(10);
    EXPECT_EQ(s.Seek(3, 0), 3);
    EXPECT_EQ(s.Seek(2, 1), 5);
    EXPECT_EQ(s.Seek(-4, 2), 6);
    EXPECT_EQ(s.Seek(1, 3), 6);
    EXPECT_EQ(s.Seek(-1, -1), 6);
    // The return value keeps only the low 32 bits, 5 here, so large positions have to be read from
    // Length().
    EXPECT_EQ(s.Seek(0x100000005LL, 0), 5);
    EXPECT_EQ(s.Length(), 0x100000005LL);
    s.Seek(INT64_MAX, 0);
    // A step past the largest position stays at INT64_MAX instead of wrapping to a negative one.
    s.Seek(1, 1);
    EXPECT_EQ(s.Length(), INT64_MAX);
}

TEST(CStream, PositionOutsideTheBufferReadsNothingAndWritesSafely) {
    CStream s;
    s.WriteInt32(7);
    s.Seek(-2, 0);
    std::uint8_t out[4] = {};
    EXPECT_EQ(s.ReadBytes(out, 4), 0);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_FALSE(s.WriteInt32(1));
    EXPECT_EQ(s.ToHex(), nullptr);

    // Past the end: reading gives nothing, writing grows the buffer with a zero-filled gap.
    s.Seek(6, 0);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_TRUE(s.WriteInt32(0x11223344));
    EXPECT_EQ(s.Length(), 10);
    // Bytes 4 and 5 are the skipped gap. The write needs 6 + 4 = 10 bytes, which beats twice the
    // old capacity of 4.
    EXPECT_EQ(StreamBytes(s, 0, 10), (std::vector<std::uint8_t>{7, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));
}

TEST(CStream, ExternalBufferIsWrittenInPlaceButNeverGrownOrFreed) {
    std::uint8_t storage[6] = {1, 2, 3, 4, 5, 6};
    CStream s = CStream::External(storage, sizeof storage);
    EXPECT_EQ(s.ReadInt32(), 0x04030201);
    EXPECT_FALSE(s.WriteInt32(9)); // 2 bytes left
    // Writing to fixed storage is all or nothing: 3 bytes don't fit in the 2 left, so none is
    // written and the cursor stays at 4.
    EXPECT_EQ(s.WriteBytes("abc", 3), 0);
    EXPECT_EQ(s.Capacity(), 6);
    EXPECT_EQ(s.Length(), 4);
    EXPECT_EQ(s.WriteBytes("ab", 2), 2);
    EXPECT_EQ(storage[4], 'a');
    s.FreeBuffer();
    EXPECT_EQ(s.Capacity(), 6);
    EXPECT_EQ(s.Data(), storage);
}

TEST(CStream, FreeBufferEmptiesAnOwnedStream) {
    CStream s(16);
    s.WriteInt32(1);
    s.FreeBuffer();
    EXPECT_EQ(s.Capacity(), 0);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Data(), nullptr);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_TRUE(s.WriteInt32(2));
    EXPECT_EQ(s.Capacity(), 4);
}

TEST(CStream, TrimToPositionEndsReadingAtTheData) {
    CStream s;
    s.WriteInt32(1);
    s.WriteInt32(2);
    s.WriteInt32(3); // capacity 16 after doubling
    ASSERT_EQ(s.Capacity(), 16);
    // Cuts the capacity from 16 to the cursor at 12; otherwise the second read below would take
    // the spare bytes for a number.
    s.TrimToPosition();
    EXPECT_EQ(s.Capacity(), 12);
    s.Seek(8, 0);
    EXPECT_EQ(s.ReadInt32(), 3);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_EQ(s.Length(), 12);

    std::uint8_t storage[8] = {};
    CStream external = CStream::External(storage, 8);
    external.WriteInt32(1);
    external.TrimToPosition();
    EXPECT_EQ(external.Capacity(), 8);
}

} // namespace
} // namespace vornak
