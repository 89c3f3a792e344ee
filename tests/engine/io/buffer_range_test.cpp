/*
 * Checks the operations that work on a range of a buffer: copying, filling, hashing, Base64, zlib
 * compression, and saving to or loading from files. The cases pin down how offsets and lengths
 * outside the buffer are treated for fixed, growing and wrapping buffers, where a length of -1
 * means the rest of the range. Some operations stop at the used bytes, the part that writes have
 * reached, while digests cover the whole size, so several tests keep the two apart on purpose. The
 * file tests run in a temporary save area and game folder.
 */
#include "engine/io/buffers/buffer.h"
#include "tests/engine/io/temp_save_root.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include <numeric>
#include <string>
#include <vector>

namespace vornak {
namespace {

std::vector<uint8_t> BufferBytes(const IBuffer& buffer) {
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.Size());
}

/// A buffer whose byte i holds i.
std::unique_ptr<IBuffer> Counting(int32_t size, BufferKind kind) {
    // Poke takes absolute offsets and counts the bytes it sets as used, so the whole buffer ends
    // up used. Values are cut to 8 bits, so i is kept exactly up to 255.
    auto buffer = std::make_unique<IBuffer>(size, kind, 1);
    for (int32_t i = 0; i < size; ++i)
        buffer->Poke(i, buffer_u8, BufferValue::FromInt32(i));
    return buffer;
}

TEST(BufferCopy, WrappingSourceContinuesAtByteZero) {
    auto source = Counting(10, buffer_wrap);
    IBuffer destination(6, buffer_fixed, 1);
    // The range takes bytes 8 and 9, then goes on with 0 to 3. The result is the offset where the
    // copy ended in the destination, here 0 + 6.
    EXPECT_EQ(source->CopyTo(8, 6, destination, 0), 6);
    EXPECT_EQ(BufferBytes(destination), (std::vector<uint8_t>{8, 9, 0, 1, 2, 3}));
    EXPECT_EQ(destination.UsedSize(), 6);
}

TEST(BufferCopy, DestinationsClipGrowOrWrapByKind) {
    auto source = Counting(10, buffer_fixed);
    IBuffer fixed(8, buffer_fixed, 1);
    // Two bytes fit behind offset 6, so 0 and 1 are copied and the copy ends at 8.
    EXPECT_EQ(source->CopyTo(0, 10, fixed, 6), 8);
    EXPECT_EQ(BufferBytes(fixed), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));

    IBuffer grow(8, buffer_grow, 1);
    EXPECT_EQ(source->CopyTo(0, 10, grow, 6), 16);
    EXPECT_EQ(grow.Size(), 16);
    EXPECT_EQ(grow.Data()[15], 9);

    IBuffer wrap(8, buffer_wrap, 1);
    // Ten bytes from offset 6 go round once: 0 and 1 land at 6 and 7, then 2 to 9 fill offsets 0
    // to 7 and overwrite them. The result is the size, 8, not the count of bytes copied.
    EXPECT_EQ(source->CopyTo(0, -1, wrap, 6), 8);
    EXPECT_EQ(BufferBytes(wrap), (std::vector<uint8_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(wrap.UsedSize(), 8);

    IBuffer empty(0, buffer_fixed, 1);
    EXPECT_EQ(source->CopyTo(0, -1, empty, 0), -1);
    EXPECT_EQ(source->CopyTo(0, -1, fixed, 8), -1) << "an offset at the end is refused";
    // From offset 7 the source has 3 bytes left, so the copy ends at 3.
    EXPECT_EQ(source->CopyTo(7, 100, fixed, -4), 3) << "clipped to the source, offset raised to 0";
    EXPECT_EQ(fixed.Data()[0], 7);
}

TEST(BufferCopy, CopyWithinOneBufferReadsTheOriginalBytes) {
    auto buffer = Counting(8, buffer_grow);
    // The ranges overlap and the buffer must grow from 8 to 12. A plain forward copy would read
    // bytes it had just overwritten and end in 0, 1, 2, 3 instead of 4, 5, 6, 7.
    EXPECT_EQ(buffer->CopyTo(0, 8, *buffer, 4), 12);
    EXPECT_EQ(BufferBytes(*buffer), (std::vector<uint8_t>{0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(BufferCopy, RangeOutNeverReachesPastTheUsedBytes) {
    IBuffer buffer(100, buffer_fixed, 1);
    EXPECT_TRUE(buffer.CopyRangeOut(0, -1, false).empty());
    buffer.Write(buffer_text, BufferValue::FromText("0123456789"));
    EXPECT_EQ(buffer.CopyRangeOut(0, -1, false).size(), 10u);
    EXPECT_EQ(buffer.CopyRangeOut(8, 50, false), (std::vector<uint8_t>{'8', '9'}));
    // An offset past the used bytes is pulled back to the last of them, offset 9, so one byte
    // comes out rather than none.
    EXPECT_EQ(buffer.CopyRangeOut(500, -1, false), (std::vector<uint8_t>{'9'}));
    EXPECT_EQ(buffer.CopyRangeOut(-5, 2, false), (std::vector<uint8_t>{'0', '1'}));
    // With the last argument true the range runs over the whole size and wraps: byte 99 was never
    // written and is 0, then offsets 0 and 1 follow.
    EXPECT_EQ(buffer.CopyRangeOut(99, 3, true), (std::vector<uint8_t>{0, '0', '1'}));
}

TEST(BufferFill, CopiesStartOnTheAlignmentAndGapsAreZeroed) {
    IBuffer buffer(8, buffer_fixed, 4);
    // Filling with 0xEE first makes a zeroed gap differ from one that was left alone.
    for (int32_t i = 0; i < 8; ++i)
        buffer.Poke(i, buffer_u8, BufferValue::FromInt32(0xEE));
    // Each two-byte value starts on a multiple of 4, so bytes 2, 3, 6 and 7 are gaps.
    buffer.Fill(0, 8, buffer_u16, BufferValue::FromInt32(0x0201), -1, true);
    EXPECT_EQ(BufferBytes(buffer), (std::vector<uint8_t>{1, 2, 0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(buffer.UsedSize(), 8);
}

TEST(BufferFill, StridesPartialTailsAndRanges) {
    IBuffer strided(10, buffer_fixed, 1);
    // Three copies of three bytes reach offset 9; the one byte left cannot hold another and stays
    // 0.
    strided.Fill(0, -1, buffer_u32, BufferValue::FromInt32(0x04030201), 3, false);
    EXPECT_EQ(BufferBytes(strided), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 0}))
        << "each copy cut to the stride";

    IBuffer tail(7, buffer_fixed, 1);
    tail.Fill(0, -1, buffer_u32, BufferValue::FromInt32(-1), -1, true);
    EXPECT_EQ(BufferBytes(tail), (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0}))
        << "a value that does not fit is left out";

    IBuffer range(8, buffer_fixed, 1);
    // A length past the end is clipped, so offsets 6 and 7 are set. The next two fills do nothing:
    // unlike a copy, a fill refuses a negative offset instead of raising it to 0.
    range.Fill(6, 100, buffer_u8, BufferValue::FromInt32(5), -1, true);
    range.Fill(-1, 4, buffer_u8, BufferValue::FromInt32(9), -1, true);
    range.Fill(8, 4, buffer_u8, BufferValue::FromInt32(9), -1, true);
    EXPECT_EQ(BufferBytes(range), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 5, 5}));

    IBuffer wrap(4, buffer_wrap, 1);
    wrap.Fill(3, 2, buffer_u8, BufferValue::FromInt32(7), -1, true);
    EXPECT_EQ(BufferBytes(wrap), (std::vector<uint8_t>{7, 0, 0, 7}));

    IBuffer text(8, buffer_fixed, 4);
    // The string type also writes its ending zero, so a copy is 3 bytes and the fourth is the
    // alignment gap.
    text.Fill(0, -1, buffer_string, BufferValue::FromText("ab"), -1, true);
    EXPECT_EQ(BufferBytes(text), (std::vector<uint8_t>{'a', 'b', 0, 0, 'a', 'b', 0, 0}));
    // An empty text gives the fill no bytes to advance by, yet the call must return, and it leaves
    // the buffer zeroed.
    text.Fill(0, -1, buffer_text, BufferValue::FromText(""), -1, true);
    EXPECT_EQ(BufferBytes(text), std::vector<uint8_t>(8, 0)) << "an empty text fill ends";

    IBuffer empty(0, buffer_wrap, 1);
    empty.Fill(0, -1, buffer_u8, BufferValue::FromInt32(1), -1, true);
    EXPECT_EQ(empty.UsedSize(), 0);
}

TEST(BufferDigest, HashesTheBuffersBytesWrittenOrNot) {
    IBuffer buffer(3, buffer_fixed, 1);
    EXPECT_EQ(buffer.MD5(0, -1), "693e9af84d3dfcc71e640e005bdc5e2e") << "MD5 of three zero bytes";
    buffer.Write(buffer_text, BufferValue::FromText("abc"));
    EXPECT_EQ(buffer.MD5(0, -1), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(buffer.SHA1(0, -1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(buffer.MD5(-4, 100), "900150983cd24fb0d6963f7d28e17f72") << "clamped and clipped";
    // A length of 0 still gives a digest, that of empty input; it is a buffer of size 0 that gives
    // none.
    EXPECT_EQ(buffer.MD5(0, 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(IBuffer(0, buffer_fixed, 1).MD5(0, -1), std::nullopt);
    EXPECT_EQ(IBuffer(0, buffer_wrap, 1).SHA1(0, -1), std::nullopt);
}

TEST(BufferDigest, WrapBuffersHashAcrossTheEndAndAgain) {
    IBuffer wrap(3, buffer_wrap, 1);
    wrap.Write(buffer_text, BufferValue::FromText("cab"));
    // Three bytes from offset 1 of "cab" read as "abc", hence the same digest as in the test
    // above.
    EXPECT_EQ(wrap.MD5(1, 3), "900150983cd24fb0d6963f7d28e17f72");
    IBuffer fixed(9, buffer_fixed, 1);
    fixed.Write(buffer_text, BufferValue::FromText("abcabcabc"));
    // Offset 4 is offset 1 in a buffer of 3, and nine bytes go round three times.
    EXPECT_EQ(wrap.SHA1(4, 9), fixed.SHA1(0, -1));
}

TEST(BufferBase64, EncodesUsedBytesAndDecodesIntoTheBuffer) {
    IBuffer buffer(100, buffer_fixed, 1);
    buffer.Write(buffer_text, BufferValue::FromText("foobar"));
    EXPECT_EQ(buffer.Base64Encode(0, -1), "Zm9vYmFy");
    // Offset 3 with length 2 selects "ba", and the short group is padded.
    EXPECT_EQ(buffer.Base64Encode(3, 2), "YmE=");
    EXPECT_EQ(IBuffer(10, buffer_fixed, 1).Base64Encode(0, -1), "");

    std::unique_ptr<IBuffer> decoded = IBuffer::Empty();
    ASSERT_TRUE(decoded->Base64Decode("Zm9vYmFy", 0, -1));
    EXPECT_EQ(std::string(decoded->Data(), decoded->Data() + decoded->Size()), "foobar");
    // "Zm8=" decodes to "fo", which replaces "ar" at offset 4; the rest of the earlier contents
    // stays.
    ASSERT_TRUE(decoded->Base64Decode("Zm8=", 4, -1));
    EXPECT_EQ(std::string(decoded->Data(), decoded->Data() + decoded->Size()), "foobfo");
    // Input that yields no bytes counts as a failure, both when empty and when it is just padding.
    EXPECT_FALSE(decoded->Base64Decode("", 0, -1));
    EXPECT_FALSE(decoded->Base64Decode("=", 0, -1));

    IBuffer fixed(4, buffer_fixed, 1);
    // Six bytes are decoded but two fit behind offset 2; the call still succeeds.
    ASSERT_TRUE(fixed.Base64Decode("Zm9vYmFy", 2, -1));
    EXPECT_EQ(std::string(fixed.Data(), fixed.Data() + 4), std::string("\0\0fo", 4))
        << "clipped to the buffer";
}

TEST(BufferCompress, RoundTripsThroughZlib) {
    IBuffer buffer(0, buffer_grow, 1);
    for (int i = 0; i < 5000; ++i)
        buffer.Write(buffer_u32, BufferValue::FromInt32(i % 97));
    std::optional<std::vector<uint8_t>> packed = buffer.Compress(0, -1);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), 20000u);
    EXPECT_EQ((*packed)[0], 0x78) << "a zlib stream with its header";

    std::unique_ptr<IBuffer> compressed = IBuffer::OnData(std::move(*packed), buffer_fixed, 1);
    std::optional<std::vector<uint8_t>> unpacked = compressed->Decompress();
    ASSERT_TRUE(unpacked);
    // Compression stops at the used bytes, so the comparison does too; the grown buffer may be
    // larger.
    EXPECT_EQ(*unpacked, std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.UsedSize()));
    EXPECT_EQ(IBuffer(10, buffer_fixed, 1).Compress(0, -1), std::nullopt);
}

TEST(BufferCompress, OutputGrowsPastItsFirstBlock) {
    // 8192 and 8193 lie on either side of a power of two, where a block of output is exactly full
    // or one byte short.
    for (size_t length : {size_t{8192}, size_t{8193}, size_t{100000}}) {
        std::vector<uint8_t> plain(length);
        std::iota(plain.begin(), plain.end(), 0);
        std::vector<uint8_t> packed(compressBound(length));
        // compress reads this as the room available and overwrites it with the length produced, so
        // it starts at the worst-case bound.
        uLongf packedLength = packed.size();
        ASSERT_EQ(compress(packed.data(), &packedLength, plain.data(), length), Z_OK);
        IBuffer buffer(static_cast<int32_t>(packedLength), buffer_fixed, 1);
        buffer.WriteBytes(buffer_u8, packed.data(), static_cast<int32_t>(packedLength));
        EXPECT_EQ(buffer.Decompress(), plain) << length;
    }
}

using BufferFileTest = test::TempSaveRoot;

TEST_F(BufferFileTest, SaveWritesTheUsedBytesOfTheRange) {
    IBuffer buffer(100, buffer_fixed, 1);
    buffer.Write(buffer_text, BufferValue::FromText("0123456789"));
    ASSERT_TRUE(buffer.Save("out/all.bin", 0, -1));
    EXPECT_EQ(ReadText(save + "out/all.bin"), "0123456789");
    ASSERT_TRUE(buffer.Save("out/part.bin", 2, 3));
    EXPECT_EQ(ReadText(save + "out/part.bin"), "234");
    // A path that climbs out of the save area is refused, and no file may appear there.
    EXPECT_FALSE(buffer.Save("../escape.bin", 0, -1));
    EXPECT_FALSE(std::filesystem::exists(top + "/escape.bin"));
}

TEST_F(BufferFileTest, LoadPrefersTheSaveAreaThenTheGameFolder) {
    WriteText(game + "data.bin", "shipped");
    WriteText(game + "both.bin", "shipped");
    WriteText(save + "both.bin", "saved");
    std::unique_ptr<IBuffer> buffer = IBuffer::Empty();
    ASSERT_TRUE(buffer->Load("data.bin", 0, -1, 0));
    EXPECT_EQ(std::string(buffer->Data(), buffer->Data() + buffer->Size()), "shipped");
    // Takes 3 bytes from file offset 1 of "saved", that is "ave", and puts them at buffer offset 2
    // of "shipped". The saved file wins over the shipped one of the same name.
    ASSERT_TRUE(buffer->Load("both.bin", 1, 3, 2));
    EXPECT_EQ(std::string(buffer->Data(), buffer->Data() + buffer->Size()), "shaveed");
    EXPECT_FALSE(buffer->Load("missing.bin", 0, -1, 0));
    EXPECT_FALSE(buffer->Load("http://example.com/data.bin", 0, -1, 0));
    EXPECT_FALSE(buffer->Load("../outside/x", 0, -1, 0));
}

TEST_F(BufferFileTest, CorruptAndTruncatedStreamsFailWithALine) {
    IBuffer garbage(16, buffer_fixed, 1);
    garbage.Fill(0, -1, buffer_u8, BufferValue::FromInt32(0x55), -1, true);
    EXPECT_EQ(garbage.Decompress(), std::nullopt);

    std::vector<uint8_t> plain(1000, 'x');
    std::vector<uint8_t> packed(compressBound(plain.size()));
    uLongf packedLength = packed.size();
    ASSERT_EQ(compress(packed.data(), &packedLength, plain.data(), plain.size()), Z_OK);
    // A zlib stream ends in a four-byte checksum, so cutting 3 bytes leaves the data whole but the
    // stream without its proper end.
    IBuffer truncated(static_cast<int32_t>(packedLength) - 3, buffer_fixed, 1);
    truncated.WriteBytes(buffer_u8, packed.data(), truncated.Size());
    EXPECT_EQ(truncated.Decompress(), std::nullopt);
    EXPECT_EQ(IBuffer(16, buffer_fixed, 1).Decompress(), std::nullopt) << "nothing used";
    std::vector<std::string> lines = Lines();
    // Three decompressions failed but two lines are expected: the buffer with nothing used is
    // turned away without one.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("inflate failed with error:")) << line;
}

} // namespace
} // namespace vornak
