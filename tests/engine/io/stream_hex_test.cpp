/*
 * Checks the hex text form of CStream in both directions. ToHex covers the bytes from the start to
 * the current position, which Length() reports, whereas LoadHex replaces the contents, sets the
 * position to 0 and leaves the size in Capacity(). A record can therefore be written, turned into
 * hex and loaded into a second stream, then read back in the order it was written.
 */
#include "engine/io/encoding/stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vornak {
namespace {

std::vector<std::uint8_t> Contents(const CStream& s) {
    return std::vector<std::uint8_t>(s.Data(), s.Data() + s.Capacity());
}

TEST(CStreamHex, ToHexWritesTheBytesBeforeThePosition) {
    CStream s;
    const std::uint8_t bytes[] = {0x00, 0xAB, 0x10};
    // A stream with nothing before its position gives null, not an empty string.
    EXPECT_EQ(s.ToHex(), nullptr);
    s.WriteBytes(bytes, 3);
    EXPECT_STREQ(s.ToHex().get(), "00AB10");
    s.Seek(1, 0);
    EXPECT_STREQ(s.ToHex().get(), "00");
}

TEST(CStreamHex, LoadHexReadsTheLeadingWholePairs) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"00AB10", {0x00, 0xAB, 0x10}},
        {"ff0a7E", {0xFF, 0x0A, 0x7E}},
        {"1234567", {0x12, 0x34, 0x56}}, // odd last digit ignored
        {"123g5678", {0x12}},            // the pair holding "g" ends the data
        {"zz12", {}},
        {"12 34", {0x12}},
    };
    for (const Case& c : cases) {
        CStream s;
        // Puts eight 0xFF bytes in first, so old contents left behind by LoadHex would show.
        s.WriteInt64(-1);
        s.LoadHex(c.text);
        EXPECT_EQ(s.Length(), 0) << c.text;
        EXPECT_EQ(s.Capacity(), static_cast<std::int64_t>(c.bytes.size())) << c.text;
        if (!c.bytes.empty()) {
            EXPECT_EQ(Contents(s), c.bytes) << c.text;
        }
    }
}

TEST(CStreamHex, EmptyOrNullTextChangesNothing) {
    // Unlike "zz12", which empties the stream, these texts leave the four bytes and the position
    // alone.
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        CStream s;
        s.WriteInt32(5);
        s.LoadHex(text);
        EXPECT_EQ(s.Length(), 4);
        EXPECT_EQ(s.Capacity(), 4);
    }
}

TEST(CStreamHex, RecordSurvivesTheTextForm) {
    CStream out;
    out.WriteInt32(-123456);
    out.WriteDouble(3.5e-300);
    out.WriteString("key \xE2\x82\xAC");
    out.WriteInt64(INT64_MIN);
    const auto hex = out.ToHex();
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(std::string(hex.get()).size(), 2 * static_cast<std::size_t>(out.Length()));

    CStream in;
    in.LoadHex(hex.get());
    EXPECT_EQ(in.ReadInt32(), -123456);
    EXPECT_EQ(in.ReadDouble(), 3.5e-300);
    EXPECT_STREQ(in.ReadString().get(), "key \xE2\x82\xAC");
    EXPECT_EQ(in.ReadInt64(), INT64_MIN);
    EXPECT_EQ(in.Length(), in.Capacity());
}

TEST(CStreamHex, LoadHexIntoAnExternalStreamLeavesItsBufferAlone) {
    std::uint8_t storage[2] = {9, 9};
    CStream s = CStream::External(storage, 2);
    // Instead of writing into the caller's two bytes, LoadHex gives the stream a buffer of its
    // own.
    s.LoadHex("010203");
    EXPECT_FALSE(s.IsExternal());
    EXPECT_EQ(Contents(s), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(storage[0], 9);
    EXPECT_TRUE(s.WriteInt32(4)); // owned now: may grow
}

} // namespace
} // namespace vornak
