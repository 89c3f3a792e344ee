/*
 * Exercises the index-based buffer operations on the shared buffer table: creating, deleting,
 * reading and copying, and building new buffers from a file, Base64 text or zlib data. Refused
 * calls are checked in two ways: RuntimeErrorOf captures the message, and SoftErrorScope lets the
 * call return so that its result can be checked. The table outlives a single test, so the fixture
 * empties it before and after, which makes indices start at 0 and live counts exact.
 */
#include "engine/io/buffers/buffer_operations.h"

#include "engine/io/buffers/buffer_async.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/io/runtime_error_trap.h"
#include "tests/engine/io/temp_save_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak {
namespace {

class BufferOperationsTest : public test::TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        Buffer_FreeAll();
    }
    void TearDown() override {
        Buffer_FreeAll();
        TempSaveRoot::TearDown();
    }
    // Covers Size() bytes rather than the used ones, so a grown buffer also yields its spare
    // bytes. The index must name a live buffer.
    static std::string Contents(int32_t index) {
        IBuffer* buffer = Buffer_Get(index);
        return std::string(buffer->Data(), buffer->Data() + buffer->Size());
    }
};

TEST_F(BufferOperationsTest, CreateChecksSizeAndAlignment) {
    const struct {
        int32_t size, kind, alignment;
        std::string error;
    } refused[] = {
        {-1, buffer_grow, 1, "buffer_create: Illegal size -1"},
        {8, buffer_grow, 0, "buffer_create: Illegal alignment size 0"},
        {8, buffer_grow, 1025, "buffer_create: Illegal alignment size 1025"},
        {8, 9, 1,
         "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
         "buffer_vbuffer"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Create(c.size, c.kind, c.alignment); }), c.error);
        const SoftErrorScope soft;
        EXPECT_EQ(BufferOp_Create(c.size, c.kind, c.alignment), -1) << c.error;
    }
    EXPECT_EQ(Buffer_CountLive(), 0);
    // The refused creations took no slot, so this one gets index 0. An alignment of 1024 passes
    // the range check here, yet the buffer itself falls back to 1.
    EXPECT_EQ(BufferOp_Create(0, buffer_grow, 1024), 0);
    EXPECT_EQ(Buffer_Get(0)->Alignment(), 1);
}

TEST_F(BufferOperationsTest, DeleteWaitsForPendingLoads) {
    std::vector<std::unique_ptr<BufferAsyncWork>> queue;
    static std::vector<std::unique_ptr<BufferAsyncWork>>* pending = &queue;
    BufferAsyncSubmitter previousSubmitter =
        BufferAsync_SetSubmitter([](std::unique_ptr<BufferAsyncWork> work) {
            pending->push_back(std::move(work));
            return 0;
        });
    int32_t index = BufferOp_Create(4, buffer_grow, 1);
    ASSERT_EQ(BufferAsync_Load(index, "x.dat", 0, -1), 0);
    // The pending load counts as the one other user, so the delete is refused and the buffer must
    // stay in the table.
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Delete(index); }),
              "Cannot delete buffer, it's in use by 1 others");
    ASSERT_NE(Buffer_Get(index), nullptr);
    queue[0]->Process();
    queue[0]->Complete();
    BufferOp_Delete(index);
    EXPECT_EQ(Buffer_Get(index), nullptr);
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Delete(index); }), "") << "invalid indices are silent";
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Delete(-3); }), "");
    BufferAsync_SetSubmitter(previousSubmitter);
}

TEST_F(BufferOperationsTest, ReadsOutsideTheBufferReportAndGiveZero) {
    int32_t index = BufferOp_Create(2, buffer_fixed, 1);
    BufferValue value;
    // The first u16 takes both bytes; the second starts at offset 2, the end, and is reported.
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Read(*Buffer_Get(index), buffer_u16, value); }), "");
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Read(*Buffer_Get(index), buffer_u16, value); }),
              "Attempting to read from outside the buffer, returning 0");
    {
        const SoftErrorScope soft;
        BufferOp_Read(*Buffer_Get(index), buffer_u16, value);
    }
    EXPECT_EQ(value.kind, BufferValueKind::Real);
    EXPECT_EQ(value.real, 0.0);
    IBuffer fast(0, buffer_fast, 1);
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Read(fast, buffer_u8, value); }), "")
        << "a fast buffer's end is not reported";
}

TEST_F(BufferOperationsTest, CopyNeedsTwoDifferentValidBuffers) {
    int32_t a = BufferOp_Create(4, buffer_fixed, 1), b = BufferOp_Create(4, buffer_fixed, 1);
    Buffer_Get(a)->Write(buffer_u32, BufferValue::FromInt32(0x04030201));
    // The u32 is stored low byte first as 1, 2, 3, 4, so two bytes from offset 1 are 2 and 3.
    BufferOp_Copy(a, 1, 2, b, 0);
    EXPECT_EQ(Contents(b), std::string("\x02\x03\0\0", 4));
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Copy(9, 0, 1, b, 0); }), "Illegal Source Buffer Index 9");
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Copy(a, 0, 1, -1, 0); }),
              "Illegal Destination Buffer Index -1");
    EXPECT_EQ(test::RuntimeErrorOf([&] { BufferOp_Copy(a, 0, 1, a, 0); }),
              "Source and Destination buffers can't be the same");
}

TEST_F(BufferOperationsTest, LoadAndDecodeMakeNewBuffersOnlyOnSuccess) {
    WriteText(save + "data.bin", "payload");
    int32_t loaded = BufferOp_LoadNew("data.bin");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(Contents(loaded), "payload");
    EXPECT_EQ(Buffer_Get(loaded)->Kind(), buffer_grow);
    // Drops earlier output so that the comparison below sees just the line of the failed load.
    ClearLines();
    EXPECT_EQ(BufferOp_LoadNew("missing.bin"), -1);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"ERROR!!! :: Failed to open file: missing.bin for buffer_load()\n"});
    EXPECT_EQ(Buffer_CountLive(), 1);

    int32_t decoded = BufferOp_Base64DecodeNew("Zm9v");
    ASSERT_GE(decoded, 0);
    EXPECT_EQ(Contents(decoded), "foo");
    // Text that does not decode must not leave an empty buffer behind, so the live count stays at
    // the two made above.
    EXPECT_EQ(BufferOp_Base64DecodeNew("!!"), -1);
    EXPECT_EQ(Buffer_CountLive(), 2);
}

TEST_F(BufferOperationsTest, CompressAndDecompressMakeFixedBuffersOwningTheOutput) {
    int32_t plain = BufferOp_Create(0, buffer_grow, 1);
    for (int i = 0; i < 1000; ++i)
        Buffer_Get(plain)->Write(buffer_u8, BufferValue::FromInt32(i % 7));
    int32_t packed = BufferOp_Compress(*Buffer_Get(plain), 0, -1);
    ASSERT_GE(packed, 0);
    EXPECT_EQ(Buffer_Get(packed)->Kind(), buffer_fixed);
    int32_t unpacked = BufferOp_Decompress(*Buffer_Get(packed));
    ASSERT_GE(unpacked, 0);
    // Growth by doubling can leave the plain buffer larger than the 1000 bytes written, so the
    // spare tail is cut off before comparing.
    EXPECT_EQ(Contents(unpacked), Contents(plain).substr(0, 1000));
    EXPECT_EQ(BufferOp_Decompress(*Buffer_Get(plain)), -1);
    // A fresh buffer has a size of 4 but no used bytes, which leaves nothing to compress.
    EXPECT_EQ(BufferOp_Compress(IBuffer(4, buffer_fixed, 1), 0, -1), -1);
}

} // namespace
} // namespace vornak
