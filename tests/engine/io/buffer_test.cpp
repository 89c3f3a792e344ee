/*
 * Tests a single buffer: typed reads and writes, seeking, alignment, peeks and pokes, resizing and
 * raw byte access. Reads and writes share one position, moved up to the alignment before a typed
 * value, while Peek and Poke take an absolute offset and do not align it. A separate used size
 * records how far writes have reached. The kinds differ mainly at the end of the storage: fixed
 * buffers refuse or clip, growing ones enlarge, and wrapping ones go on at byte 0. Results are
 * compared by value kind as well as by number, since a type decides which kind it reads back as.
 */
#include "engine/io/buffers/buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak {
namespace {

// Takes Size() bytes, so a stray write beyond the used part shows up as well.
std::vector<uint8_t> Bytes(const IBuffer& buffer) {
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.Size());
}

void ExpectValue(const BufferValue& actual, const BufferValue& expected, const std::string& where) {
    // A failed ASSERT leaves this helper but not the test that called it. The kind comes first
    // because it decides which member holds the value.
    ASSERT_EQ(actual.kind, expected.kind) << where;
    switch (expected.kind) {
    case BufferValueKind::Real:
        EXPECT_EQ(actual.real, expected.real) << where;
        break;
    case BufferValueKind::Int32:
    case BufferValueKind::Int64:
        EXPECT_EQ(actual.integer, expected.integer) << where;
        break;
    case BufferValueKind::Text:
        EXPECT_EQ(actual.text, expected.text) << where;
        break;
    }
}

// What is read can differ from what was written, in number and in kind, because the buffer type
// converts it.
struct TypeCase {
    int32_t type;
    BufferValue written;
    BufferValue read;
};

// Reals lose their fraction toward zero for integer types (200.7 gives 200), and integers keep
// their low bits (0x1FF gives 0xFF as u8). A u32 reads back as Int64 since 4000000000 does not fit
// Int32. A bool is true above 0.5, so 0.5 itself gives 0. A real too large for 64 bits, such as
// 1e30, gives INT64_MIN.
const TypeCase kTypeCases[] = {
    {buffer_u8, BufferValue::FromReal(200.7), BufferValue::FromInt32(200)},
    {buffer_u8, BufferValue::FromInt32(0x1FF), BufferValue::FromInt32(0xFF)},
    {buffer_s8, BufferValue::FromReal(-100), BufferValue::FromInt32(-100)},
    {buffer_u16, BufferValue::FromReal(60000), BufferValue::FromInt32(60000)},
    {buffer_s16, BufferValue::FromInt32(-30000), BufferValue::FromInt32(-30000)},
    {buffer_u32, BufferValue::FromReal(4000000000.0), BufferValue::FromInt64(4000000000LL)},
    {buffer_u32, BufferValue::FromReal(-1), BufferValue::FromInt64(4294967295LL)},
    {buffer_s32, BufferValue::FromReal(-2000000000.9), BufferValue::FromInt32(-2000000000)},
    {buffer_f16, BufferValue::FromReal(1.5), BufferValue::FromReal(1.5)},
    {buffer_f16, BufferValue::FromInt32(-3), BufferValue::FromReal(-3)},
    {buffer_f32, BufferValue::FromReal(0.1), BufferValue::FromReal(static_cast<float>(0.1))},
    {buffer_f64, BufferValue::FromReal(1e300), BufferValue::FromReal(1e300)},
    {buffer_f64, BufferValue::FromInt64(1LL << 53), BufferValue::FromReal(9007199254740992.0)},
    {buffer_bool, BufferValue::FromReal(0.6), BufferValue::FromInt32(1)},
    {buffer_bool, BufferValue::FromReal(0.5), BufferValue::FromInt32(0)},
    {buffer_string, BufferValue::FromText("h\xC3\xA9llo"), BufferValue::FromText("h\xC3\xA9llo")},
    {buffer_string, BufferValue::FromText(""), BufferValue::FromText("")},
    {buffer_u64, BufferValue::FromInt64(-5), BufferValue::FromInt64(-5)},
    {buffer_u64, BufferValue::FromReal(1e30), BufferValue::FromInt64(INT64_MIN)},
    {buffer_text, BufferValue::FromText("abc"), BufferValue::FromText("abc")},
};

TEST(Buffer, EveryTypeRoundTripsAtAlignedAndUnalignedOffsetsInEveryKind) {
    // buffer_fast is left out because it refuses types such as u16; it has its own test.
    for (BufferKind kind : {buffer_fixed, buffer_grow, buffer_wrap, buffer_vbuffer}) {
        for (int32_t alignment : {1, 8}) {
            for (int32_t start : {0, 3, 16}) {
                for (const TypeCase& c : kTypeCases) {
                    std::string where = "kind " + std::to_string(kind) + " alignment " +
                                        std::to_string(alignment) + " start " + std::to_string(start) +
                                        " type " + std::to_string(c.type);
                    IBuffer buffer(64, kind, alignment);
                    buffer.Seek(buffer_seek_start, start);
                    ASSERT_EQ(buffer.Write(c.type, c.written), 0) << where;
                    // A write moves up to the next multiple of 8: from 3, (3 + 7) / 8 * 8 is 8,
                    // while 0 and 16 stay. Seek leaves the position as given.
                    int32_t expectedAt = alignment == 8 ? (start + 7) / 8 * 8 : start;
                    int32_t end = buffer.Position();
                    buffer.Seek(buffer_seek_start, start);
                    BufferValue value;
                    // The read starts from the unaligned offset again, so it must skip the same
                    // bytes as the write. buffer_text stores no ending zero; the untouched zero
                    // after it stops the read.
                    ASSERT_EQ(buffer.Read(c.type, value), 0) << where;
                    ExpectValue(value, c.read, where);
                    // A text read also moves past the zero byte that ends it.
                    EXPECT_EQ(buffer.Position(), end + (c.type == buffer_text ? 1 : 0)) << where;
                    if (!Buffer_IsTextType(c.type)) {
                        BufferValue peeked;
                        // Peek does not align, so it is given the offset where the value really
                        // lies.
                        buffer.Peek(expectedAt, c.type, peeked);
                        ExpectValue(peeked, c.read, where + " peek");
                        IBuffer poked(64, kind, alignment);
                        poked.Poke(expectedAt, c.type, c.written);
                        EXPECT_EQ(Bytes(poked), Bytes(buffer)) << where << " poke";
                    }
                }
            }
        }
    }
}

TEST(Buffer, AlignmentIsTheNextPowerOfTwoBelow512) {
    struct Case {
        // 3 is raised to 4 and 300 to 512. Zero, negative requests and those from 512 up fall back
        // to 1.
        int32_t requested, alignment;
    } cases[] = {{0, 1}, {1, 1}, {3, 4}, {8, 8}, {300, 512}, {511, 512}, {512, 1}, {1024, 1}, {-4, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(IBuffer(8, buffer_fixed, c.requested).Alignment(), c.alignment) << c.requested;
    IBuffer aligned(8, buffer_fixed, 256);
    // The storage address itself is aligned, not just the offsets within it.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.Data()) % 256, 0u);
}

TEST(Buffer, AlignedWritesSkipBytesWithoutTouchingThem) {
    IBuffer buffer(16, buffer_fixed, 4);
    // These pokes land on 1, 2 and 3 as given; had they been aligned, they would have hit offset
    // 4.
    for (int32_t offset : {1, 2, 3})
        buffer.Poke(offset, buffer_u8, BufferValue::FromInt32(0xAA));
    ASSERT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(1)), 0);
    // The position is 1 after the first byte, so this value starts at 4 and the next byte at 8.
    // The skipped bytes keep 0xAA and count toward the used size of 9.
    ASSERT_EQ(buffer.Write(buffer_u32, BufferValue::FromInt32(0x04030201)), 0);
    ASSERT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(9)), 0);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{1, 0xAA, 0xAA, 0xAA, 1, 2, 3, 4, 9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(buffer.UsedSize(), 9);
}

TEST(Buffer, WrapKeepsTheStreamAlignedAcrossTheEnd) {
    IBuffer buffer(10, buffer_wrap, 4);
    // The values start at stream offsets 0, 4 and 8. The third puts 0x11 and 0x22 at 8 and 9, then
    // 0x33 and 0x44 at 0 and 1, over the first value.
    for (int32_t value : {0x11111111, 0x22222222, 0x44332211}) {
        ASSERT_EQ(buffer.Write(buffer_u32, BufferValue::FromInt32(value)), 0);
    }
    EXPECT_EQ(Bytes(buffer),
              (std::vector<uint8_t>{0x33, 0x44, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x11, 0x22}));
    EXPECT_EQ(buffer.UsedSize(), 10);
    // Stream offset 12 is buffer offset 2.
    ASSERT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(0x55)), 0);
    EXPECT_EQ(buffer.Data()[2], 0x55);

    // The read takes the same path as the write, offsets 8, 9, 0 and 1, and stops at 2.
    buffer.Seek(buffer_seek_start, 8);
    BufferValue value;
    ASSERT_EQ(buffer.Read(buffer_u32, value), 0);
    EXPECT_EQ(value.integer, 0x44332211);
    EXPECT_EQ(buffer.Position(), 2);
    buffer.Peek(18, buffer_u32, value);
    EXPECT_EQ(value.integer, 0x44332211) << "peek offsets run modulo the size";
}

TEST(Buffer, WrapSeekRelativeKeepsThePhase) {
    IBuffer buffer(10, buffer_wrap, 4);
    // Stream offset 12 is position 2 with phase 2. Position plus phase is a multiple of 4 again,
    // so alignment follows the stream and not the place in the storage.
    EXPECT_EQ(buffer.Seek(buffer_seek_relative, 12), 2);
    EXPECT_EQ(buffer.WrapPhase(), 2);
    EXPECT_EQ(buffer.Seek(buffer_seek_relative, -4), 8);
    EXPECT_EQ(buffer.WrapPhase(), 0);
    // With the phase back at 0, position 8 is aligned and the byte lands there; a stale phase of 2
    // would make the write skip ahead.
    ASSERT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(7)), 0);
    EXPECT_EQ(buffer.Data()[8], 7);
}

TEST(Buffer, GrowBuffersDoubleUntilTheValueFits) {
    IBuffer buffer(4, buffer_grow, 1);
    buffer.Seek(buffer_seek_start, 4);
    // Eight bytes at offset 4 need 12, so the size goes from 4 to 8 to 16, while the used size
    // stays at the 12 reached.
    ASSERT_EQ(buffer.Write(buffer_f64, BufferValue::FromReal(2.5)), 0);
    EXPECT_EQ(buffer.Size(), 16);
    EXPECT_EQ(buffer.UsedSize(), 12);

    IBuffer empty(0, buffer_grow, 1);
    // Doubling 0 would stay 0, so an empty buffer takes the size of the value instead.
    ASSERT_EQ(empty.Write(buffer_u32, BufferValue::FromInt32(1)), 0);
    EXPECT_EQ(empty.Size(), 4);

    IBuffer far(4, buffer_grow, 1);
    // Seeking past the end does not grow the buffer; the write does, doubling 4 until 1002 bytes
    // fit.
    far.Seek(buffer_seek_start, 1000);
    ASSERT_EQ(far.Write(buffer_u16, BufferValue::FromInt32(0xBEEF)), 0);
    EXPECT_EQ(far.Size(), 1024);
    BufferValue value;
    far.Peek(1000, buffer_u16, value);
    EXPECT_EQ(value.integer, 0xBEEF);

    IBuffer text(2, buffer_grow, 1);
    ASSERT_EQ(text.Write(buffer_string, BufferValue::FromText("abcdef")), 0);
    text.Seek(buffer_seek_start, 0);
    BufferValue own;
    ASSERT_EQ(text.Read(buffer_string, own), 0);
    ASSERT_EQ(text.Write(buffer_string, own), 0) << "a text read from the buffer itself survives the growth";
    // The first copy takes six characters and a zero byte, so the second starts at 7.
    text.Seek(buffer_seek_start, 7);
    ASSERT_EQ(text.Read(buffer_string, own), 0);
    EXPECT_EQ(own.text, "abcdef");
}

TEST(Buffer, FixedBuffersRefuseWhatDoesNotFitAndWriteNothing) {
    for (BufferKind kind : {buffer_fixed, buffer_vbuffer}) {
        IBuffer buffer(6, kind, 1);
        buffer.Seek(buffer_seek_start, 4);
        // Two bytes are left. A value of -1 would show as 0xFF bytes if part of it were written
        // before the refusal, and the string needs three bytes with its ending zero.
        EXPECT_EQ(buffer.Write(buffer_u32, BufferValue::FromInt32(-1)), -2);
        EXPECT_EQ(buffer.Write(buffer_string, BufferValue::FromText("ab")), -2);
        EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>(6, 0));
        EXPECT_EQ(buffer.Position(), 4);
        BufferValue value;
        // A read that does not fit still sets the value, to the real -3, and returns -1.
        EXPECT_EQ(buffer.Read(buffer_u32, value), -1);
        ExpectValue(value, BufferValue::FromReal(-3), "short read");
        buffer.Seek(buffer_seek_start, 6);
        EXPECT_EQ(buffer.Read(buffer_u8, value), -1);
        ExpectValue(value, BufferValue::FromReal(-3), "read at end");
        EXPECT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(1)), -2);
    }
}

TEST(Buffer, BadTypesAndNullTextsAreRefused) {
    IBuffer buffer(8, buffer_grow, 1);
    EXPECT_EQ(buffer.Write(0, BufferValue::FromInt32(1)), -1);
    EXPECT_EQ(buffer.Write(14, BufferValue::FromInt32(1)), -1);
    EXPECT_EQ(buffer.Write(buffer_string, BufferValue::NullText()), -1);
    EXPECT_EQ(buffer.Write(buffer_text, BufferValue::FromReal(1)), -1);
    EXPECT_EQ(buffer.Write(buffer_u8, BufferValue::FromText("1")), -1);
    EXPECT_EQ(buffer.UsedSize(), 0);
    // Starting from 99 shows that an unknown type overwrites the value with 0, unlike the -3 of a
    // short read.
    BufferValue value = BufferValue::FromReal(99);
    EXPECT_EQ(buffer.Read(20, value), -1);
    ExpectValue(value, BufferValue::FromReal(0), "unknown type read");

    // Unlike a null text value given to Write, a null pointer here is accepted and stored as a
    // byte 4 and an ending zero.
    ASSERT_EQ(buffer.WriteString(nullptr), 0);
    EXPECT_EQ(buffer.Data()[0], 4);
    EXPECT_EQ(buffer.Data()[1], 0);
    buffer.Seek(buffer_seek_start, 0);
    EXPECT_EQ(buffer.ReadString(), std::optional<std::string>("\x04"));
}

TEST(Buffer, ReadsOfBytesGiveTheTypesOwnKinds) {
    IBuffer buffer(4, buffer_fixed, 1);
    buffer.Fill(0, -1, buffer_u8, BufferValue::FromInt32(0xFF), -1, true);
    BufferValue value;
    ASSERT_EQ(buffer.Read(buffer_u32, value), 0);
    ExpectValue(value, BufferValue::FromInt64(4294967295LL), "u32");
    buffer.Seek(buffer_seek_start, 0);
    ASSERT_EQ(buffer.Read(buffer_s32, value), 0);
    ExpectValue(value, BufferValue::FromInt32(-1), "s32");
}

TEST(Buffer, TextReadsStopAtTheZeroByteOrTheEnd) {
    IBuffer buffer(8, buffer_fixed, 1);
    // The text fills all eight bytes and leaves no zero, so the read from offset 2 has to stop at
    // the buffer's end. The next read starts there and fails.
    buffer.Write(buffer_text, BufferValue::FromText("abcdefgh"));
    buffer.Seek(buffer_seek_start, 2);
    BufferValue value;
    ASSERT_EQ(buffer.Read(buffer_string, value), 0);
    EXPECT_EQ(value.text, "cdefgh");
    EXPECT_EQ(buffer.Read(buffer_string, value), -1);

    BufferValue peeked = BufferValue::FromReal(5);
    buffer.Seek(buffer_seek_start, 1);
    buffer.Peek(0, buffer_string, peeked);
    ExpectValue(peeked, BufferValue::FromReal(0), "texts cannot be peeked");
    EXPECT_EQ(buffer.Position(), 1);
}

TEST(Buffer, PeekAndPokeOutOfRangeDoNothing) {
    IBuffer buffer(8, buffer_fixed, 1);
    const BufferValue sentinel = BufferValue::FromReal(42);
    // Offset 5 is inside the buffer, but four bytes from it would end at 9, past the size of 8. A
    // refused peek leaves the value as it was.
    for (int32_t offset : {-1, 5, 8, 1000}) {
        BufferValue value = sentinel;
        buffer.Peek(offset, buffer_u32, value);
        ExpectValue(value, sentinel, "peek " + std::to_string(offset));
        buffer.Poke(offset, buffer_u32, BufferValue::FromInt32(-1));
    }
    buffer.Poke(4, buffer_string, BufferValue::FromText("abcd"));
    buffer.Poke(0, 99, BufferValue::FromInt32(-1));
    EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(buffer.UsedSize(), 0);
    // Offset 4 is the last one where a u32 fits; a poke that succeeds raises the used size.
    buffer.Poke(4, buffer_u32, BufferValue::FromInt32(-1));
    EXPECT_EQ(buffer.UsedSize(), 8);
}

TEST(Buffer, SizeZeroBuffersOfEveryKindReportAndNeverTouchMemory) {
    // buffer_grow is missing because it would simply grow. For a wrap buffer a size of 0 must not
    // reach a modulo.
    for (BufferKind kind : {buffer_fixed, buffer_wrap, buffer_fast, buffer_vbuffer}) {
        IBuffer buffer(0, kind, 4);
        EXPECT_LT(buffer.Write(buffer_u8, BufferValue::FromInt32(1)), 0) << kind;
        BufferValue value = BufferValue::FromReal(42);
        EXPECT_LT(buffer.Read(buffer_u8, value), 0);
        // A failed read overwrites the value, so it is set again before the peek is judged.
        value = BufferValue::FromReal(42);
        buffer.Peek(0, buffer_u8, value);
        // A fast buffer gives 0 when peeked past its end instead of leaving the value alone.
        if (kind != buffer_fast) ExpectValue(value, BufferValue::FromReal(42), "peek");
        buffer.Poke(0, buffer_u8, BufferValue::FromInt32(1));
        EXPECT_EQ(buffer.Seek(buffer_seek_relative, 5), 5);
        EXPECT_EQ(buffer.WriteRaw("ab", 1, 2), 0);
        char out[2];
        EXPECT_EQ(buffer.ReadRaw(out, 1, 2), 0);
        EXPECT_EQ(buffer.UsedSize(), 0);
    }
}

TEST(Buffer, SeekBases) {
    IBuffer buffer(10, buffer_fixed, 1);
    // Offsets from the end count backwards: 3 gives 10 - 3 = 7, while -5 stops at 10 and 50 stops
    // at 0.
    EXPECT_EQ(buffer.Seek(buffer_seek_end, 3), 7);
    EXPECT_EQ(buffer.Seek(buffer_seek_end, -5), 10);
    EXPECT_EQ(buffer.Seek(buffer_seek_end, 50), 0);
    // A position past the end is allowed, and growing buffers rely on it to be enlarged by a later
    // write.
    EXPECT_EQ(buffer.Seek(buffer_seek_start, 25), 25) << "no base clamps to the size";
    EXPECT_EQ(buffer.Seek(buffer_seek_relative, -100), 0);
    EXPECT_EQ(buffer.Seek(buffer_seek_start, -3), 0);
    EXPECT_EQ(buffer.Seek(7, 4), 0);
}

TEST(Buffer, FastBuffersHoldBytesReadBackAsReals) {
    IBuffer buffer(3, buffer_fast, 8);
    EXPECT_EQ(buffer.Write(buffer_u16, BufferValue::FromInt32(1)), -4);
    // The requested alignment of 8 has no effect here: three writes fill three neighbouring bytes.
    // 300 keeps its low 8 bits, 44, and -1 becomes 255.
    for (int32_t byte : {7, 300, -1})
        ASSERT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(byte)), 0);
    EXPECT_EQ(buffer.Write(buffer_u8, BufferValue::FromInt32(1)), -2);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{7, 44, 255}));
    buffer.Seek(buffer_seek_start, 1);
    BufferValue value;
    ASSERT_EQ(buffer.Read(buffer_u8, value), 0);
    ExpectValue(value, BufferValue::FromReal(44), "fast read");
    EXPECT_EQ(buffer.Read(buffer_s8, value), -4);
    buffer.Peek(2, buffer_u8, value);
    ExpectValue(value, BufferValue::FromReal(255), "fast peek");
    buffer.Peek(3, buffer_u8, value);
    ExpectValue(value, BufferValue::FromReal(0), "fast peek past the end");
}

TEST(Buffer, ResizeKeepsWhatFitsAndResetsAPositionBeyondIt) {
    IBuffer buffer(8, buffer_fixed, 1);
    buffer.Write(buffer_u32, BufferValue::FromInt32(0x04030201));
    buffer.Write(buffer_u32, BufferValue::FromInt32(0x08070605));
    // The position is 8 by now, beyond the new size, so it returns to 0; the used size is cut to
    // 6.
    buffer.Resize(6);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(buffer.Position(), 0);
    EXPECT_EQ(buffer.UsedSize(), 6);
    // Added bytes are zero; the cut values 7 and 8 do not come back.
    buffer.Resize(10);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    buffer.Resize(-1);
    EXPECT_EQ(buffer.Size(), 10);
}

TEST(Buffer, WriteBytesIsUnalignedAndGrowsOnlyGrowBuffers) {
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    IBuffer grow(4, buffer_grow, 4);
    grow.Write(buffer_u8, BufferValue::FromInt32(9));
    // The position is 1 and the alignment 4, yet the bytes follow directly. They end at 6, so the
    // size doubles once to 8.
    ASSERT_EQ(grow.WriteBytes(buffer_u8, bytes, 5), 0);
    EXPECT_EQ(grow.Size(), 8);
    EXPECT_EQ(grow.Position(), 6);
    EXPECT_EQ(Bytes(grow), (std::vector<uint8_t>{9, 1, 2, 3, 4, 5, 0, 0}));
    EXPECT_EQ(grow.WriteBytes(buffer_u16, bytes, 5), -4);

    IBuffer fixed(4, buffer_fixed, 1);
    EXPECT_EQ(fixed.WriteBytes(buffer_u8, bytes, 5), -2);
    EXPECT_EQ(fixed.WriteBytes(buffer_u8, bytes, -1), -2);
    EXPECT_EQ(Bytes(fixed), std::vector<uint8_t>(4, 0));
}

TEST(Buffer, RawAccessClipsWrapsOrGrowsByKind) {
    const char text[] = "abcdef";
    IBuffer fixed(4, buffer_fixed, 4);
    fixed.Seek(buffer_seek_start, 1);
    // Three items of 2 bytes are asked for, but 3 bytes are left. The result counts bytes, not
    // items, so half an item can be written.
    EXPECT_EQ(fixed.WriteRaw(text, 2, 3), 3);
    EXPECT_EQ(fixed.WriteRaw(text, 1, 1), 0);
    EXPECT_EQ(std::string(fixed.Data(), fixed.Data() + 4), std::string("\0abc", 4));

    IBuffer wrap(4, buffer_wrap, 1);
    wrap.Seek(buffer_seek_start, 3);
    // One byte fits at offset 3; the other two go to 0 and 1, and offset 2 stays untouched.
    EXPECT_EQ(wrap.WriteRaw(text, 1, 3), 3);
    EXPECT_EQ(std::string(wrap.Data(), wrap.Data() + 4), std::string("bc\0a", 4));
    wrap.Seek(buffer_seek_start, 3);
    char out[6] = {};
    EXPECT_EQ(wrap.ReadRaw(out, 1, 3), 3);
    EXPECT_EQ(std::string(out, 3), "abc");

    IBuffer grow(2, buffer_grow, 1);
    EXPECT_EQ(grow.WriteRaw(text, 1, 5), 5);
    // Raw writes grow to exactly the end of the data, here 5, where typed writes would double.
    EXPECT_EQ(grow.Size(), 5);
    grow.Seek(buffer_seek_start, 3);
    // Two bytes remain from offset 3, so the request for six is cut short rather than refused.
    EXPECT_EQ(grow.ReadRaw(out, 1, 6), 2);
    EXPECT_EQ(std::string(out, 2), "de");
}

} // namespace
} // namespace vornak
