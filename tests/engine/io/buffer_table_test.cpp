/*
 * Tests the process-wide table that hands out integer indices for buffers: which slot a new buffer
 * gets, how the table grows, what bad indices do, and whether creation holds up under several
 * threads. The fixture frees the buffers around each test, since exact indices are compared and
 * one left over would shift them. Freeing empties the slots but leaves the table's capacity as it
 * is.
 */
#include "engine/io/buffers/buffer_table.h"

#include "tests/engine/io/runtime_error_trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <thread>
#include <vector>

namespace vornak {
namespace {

class BufferTableTest : public ::testing::Test {
  protected:
    void SetUp() override { Buffer_FreeAll(); }
    void TearDown() override { Buffer_FreeAll(); }
};

TEST_F(BufferTableTest, FreedSlotsAreReusedLowestFirst) {
    int32_t a = Buffer_Create(8, buffer_fixed, 1);
    int32_t b = Buffer_Create(8, buffer_grow, 4);
    int32_t c = Buffer_Create(8, buffer_fast, 1);
    EXPECT_EQ((std::vector<int32_t>{a, b, c}), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Buffer_Get(b)->Kind(), buffer_grow);
    EXPECT_EQ(Buffer_Get(b)->Alignment(), 4);
    // Slot 1 is freed before slot 0, yet 0 is handed out first. Once both are taken again, slot 2
    // is still live, so the next index is 3.
    Buffer_Free(b);
    Buffer_Free(a);
    EXPECT_EQ(Buffer_Get(a), nullptr);
    EXPECT_EQ(Buffer_CountLive(), 1);
    EXPECT_EQ(Buffer_Create(1, buffer_wrap, 1), 0);
    EXPECT_EQ(Buffer_Create(1, buffer_vbuffer, 1), 1);
    EXPECT_EQ(Buffer_Create(1, buffer_fixed, 1), 3);
}

TEST_F(BufferTableTest, TableGrowsTo32ThenDoublesAndKeepsBuffersInPlace) {
    // The table never shrinks, so the sizes are seen only in a process whose table is new.
    const bool fresh = Buffer_Capacity() == 0;
    std::vector<IBuffer*> made;
    for (int32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(Buffer_Create(1, buffer_fixed, 1), i);
        made.push_back(Buffer_Get(i));
        // The first buffer brings the capacity to 32, and index 32, the 33rd buffer, is the first
        // that no longer fits.
        if (fresh && (i == 0 || i == 32)) {
            EXPECT_EQ(Buffer_Capacity(), i == 0 ? 32 : 64);
        }
    }
    EXPECT_TRUE(std::has_single_bit(static_cast<uint32_t>(Buffer_Capacity())));
    EXPECT_GE(Buffer_Capacity(), 256);
    // Callers hold plain pointers, so growing the table must not move the buffers themselves.
    for (int32_t i = 0; i < 200; ++i)
        ASSERT_EQ(Buffer_Get(i), made[static_cast<size_t>(i)]) << i;
    // 200 and 255 are empty slots within the capacity, while -1 and INT32_MAX are no slots at all;
    // lookups give null in both cases.
    for (int32_t index : {-1, 200, 255, 256, INT32_MAX})
        EXPECT_EQ(Buffer_Get(index), nullptr) << index;
    // Freeing an index outside the table must be ignored and leave the live buffers alone.
    Buffer_Free(-5);
    Buffer_Free(1 << 30);
    EXPECT_EQ(Buffer_CountLive(), 200);
}

TEST_F(BufferTableTest, UnknownKindsAndIndicesAreRuntimeErrors) {
    using test::RuntimeErrorOf;
    EXPECT_EQ(RuntimeErrorOf([] { Buffer_Create(8, 5, 1); }),
              "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
              "buffer_vbuffer");
    uint8_t byte = 1;
    EXPECT_EQ(RuntimeErrorOf([&] { Buffer_WriteBytes(3, &byte, 1); }), "Illegal Buffer Index 3");
    EXPECT_EQ(RuntimeErrorOf([] { Buffer_WriteValue(-2, buffer_u8, BufferValue::FromInt32(1)); }),
              "Illegal Buffer Index -2");
    // From here to the end of the test the same mistakes return -1 instead of ending the call with
    // an error.
    const SoftErrorScope soft;
    EXPECT_EQ(Buffer_Create(8, -1, 1), -1);
    EXPECT_EQ(Buffer_CountLive(), 0) << "no slot taken";
    EXPECT_EQ(Buffer_WriteBytes(3, &byte, 1), -1);
    EXPECT_EQ(Buffer_WriteValue(-2, buffer_u8, BufferValue::FromInt32(1)), -1);
}

TEST_F(BufferTableTest, WritesByIndexReachTheBuffer) {
    int32_t index = Buffer_Create(2, buffer_grow, 1);
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_EQ(Buffer_WriteBytes(index, bytes, 3), 0);
    EXPECT_EQ(Buffer_WriteValue(index, buffer_u16, BufferValue::FromInt32(0x0504)), 0);
    IBuffer* buffer = Buffer_Get(index);
    // Growth by doubling can leave spare bytes, so the comparison covers just the 5 written: three
    // raw ones, then 0x0504 with its low byte first.
    EXPECT_EQ(std::vector<uint8_t>(buffer->Data(), buffer->Data() + 5),
              (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(BufferTableTest, BuffersFromDataCountEveryByteAsUsed) {
    int32_t index = Buffer_CreateFromData({7, 8, 9});
    IBuffer* buffer = Buffer_Get(index);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Kind(), buffer_fixed);
    EXPECT_EQ(buffer->Size(), 3);
    EXPECT_EQ(buffer->UsedSize(), 3);
    // Encoding stops at the used bytes, so all three must count as used for the full text to
    // appear.
    EXPECT_EQ(buffer->Base64Encode(0, -1), "BwgJ");
}

TEST_F(BufferTableTest, ThreadsCreatingAtOnceGetDistinctSlots) {
    constexpr int kThreads = 4, kEach = 100;
    // The outer vector has its full length before a thread starts, and each thread appends to its
    // own list, so the lists need no lock.
    std::vector<std::vector<int32_t>> indices(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&indices, t] {
            for (int i = 0; i < kEach; ++i)
                indices[t].push_back(Buffer_Create(4, buffer_fixed, 1));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int32_t> all;
    for (const auto& list : indices)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // Sorted, 400 indices must read 0 to 399: a slot given out twice would show as a repeat, a
    // skipped one as a gap.
    for (int32_t i = 0; i < kThreads * kEach; ++i)
        ASSERT_EQ(all[static_cast<size_t>(i)], i);
}

} // namespace
} // namespace vornak
