#include "engine/core/memory/memory_manager.h"

#include "engine/core/memory/cbucket.h"
#include "tests/engine/core/exit_trap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vornak {
namespace {

void* Alloc(size_t size, bool zero = false) {
    return MemoryManager_Alloc(size, __FILE__, __LINE__, zero);
}
void* Realloc(void* block, size_t size) {
    return MemoryManager_Realloc(block, size, __FILE__, __LINE__);
}

bool AlignedTo(const void* p, size_t alignment) {
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

struct FailureRecord {
    int calls = 0;
    std::string message;
    int32_t value = 0;
};
FailureRecord g_failure;

void RecordFailure(const char* message, int32_t value) {
    ++g_failure.calls;
    g_failure.message = message;
    g_failure.value = value;
}

class MemoryManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_failure = {};
        m_previousCallback = MemoryManager_SetFailureCallback(&RecordFailure);
    }
    void TearDown() override { MemoryManager_SetFailureCallback(m_previousCallback); }

  private:
    MemoryFailureCallback m_previousCallback = nullptr;
};

TEST_F(MemoryManagerTest, ZeroSizeGivesNullWithoutFailure) {
    EXPECT_EQ(Alloc(0), nullptr);
    EXPECT_EQ(MemoryManager_AllocAligned(0, 128, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(g_failure.calls, 0);
}

struct PoolCase {
    size_t size;
    size_t element;
};

TEST_F(MemoryManagerTest, PooledSizesUseTheSmallestFittingElement) {
    const PoolCase cases[] = {{1, 8},     {8, 8},     {9, 16},    {16, 16},   {17, 32},
                              {32, 32},   {33, 64},   {64, 64},   {65, 128},  {128, 128},
                              {129, 256}, {256, 256}, {257, 512}, {512, 512}, {16384, 16384}};
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.size);
        const int64_t totalBefore = MemoryManager_TotalBytes();
        void* block = Alloc(c.size);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(AlignedTo(block, c.element));
        EXPECT_FALSE(MemoryManager_IsAllocated(block));
        EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore);
        EXPECT_EQ(Realloc(block, c.element), block) << "the whole element is usable";
        void* grown = Realloc(block, c.element + 1);
        EXPECT_NE(grown, block);
        MemoryManager_Free(grown);
    }
}

TEST_F(MemoryManagerTest, OtherSizesBecomeCountedHeapBlocks) {
    for (size_t size : {size_t{513}, size_t{16383}, size_t{16385}, size_t{100000}}) {
        SCOPED_TRACE(size);
        const int64_t totalBefore = MemoryManager_TotalBytes();
        const int64_t blocksBefore = MemoryManager_BlockCount();
        void* block = Alloc(size);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(MemoryManager_IsAllocated(block));
        EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore + static_cast<int64_t>(size));
        EXPECT_EQ(MemoryManager_BlockCount(), blocksBefore + 1);
        MemoryManager_Free(block);
        EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore);
        EXPECT_EQ(MemoryManager_BlockCount(), blocksBefore);
    }
}

TEST_F(MemoryManagerTest, KeptBlocksCountAsFreedUntilTheNextAllocationOfTheirSizeTakesThemLastKeptFirst) {
    constexpr size_t kSize = 777;
    const int64_t totalBefore = MemoryManager_TotalBytes();
    const int64_t blocksBefore = MemoryManager_BlockCount();
    auto expectCounted = [&](int64_t blocks, int64_t bytes, const char* what) {
        EXPECT_EQ(MemoryManager_BlockCount(), blocksBefore + blocks) << what;
        EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore + bytes) << what;
    };
    void* first = MemoryManager_AllocKept(kSize, __FILE__, __LINE__);
    void* second = MemoryManager_AllocKept(kSize, __FILE__, __LINE__);
    void* third = MemoryManager_AllocKept(kSize, __FILE__, __LINE__);
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr);
    EXPECT_TRUE(MemoryManager_IsAllocated(first));
    expectCounted(3, 3 * kSize, "three made");

    MemoryManager_FreeKeeping(first);
    MemoryManager_FreeKeeping(second);
    expectCounted(1, kSize, "two kept");
    EXPECT_FALSE(MemoryManager_IsAllocated(first)) << "a kept block is no block of the manager";
    EXPECT_FALSE(MemoryManager_IsAllocated(second));
    void* otherSize = Alloc(1000);
    MemoryManager_FreeKeeping(otherSize);
    expectCounted(1, kSize, "a block of another size freed");

    EXPECT_EQ(MemoryManager_AllocKept(kSize, __FILE__, __LINE__), second);
    EXPECT_TRUE(MemoryManager_IsAllocated(second));
    EXPECT_EQ(MemoryManager_AllocKept(kSize, __FILE__, __LINE__), first);
    expectCounted(3, 3 * kSize, "both taken again");
    void* fresh = MemoryManager_AllocKept(kSize, __FILE__, __LINE__);
    EXPECT_TRUE(fresh != first && fresh != second && fresh != third) << "none is kept any more";
    for (void* block : {first, second, third, fresh})
        MemoryManager_Free(block);
    expectCounted(0, 0, "all freed");
}

TEST_F(MemoryManagerTest, IsAllocatedIsFalseForNull) {
    EXPECT_FALSE(MemoryManager_IsAllocated(nullptr));
}

TEST_F(MemoryManagerTest, GrowingPastTheElementCopiesAndZeroesTheRest) {
    auto* block = static_cast<unsigned char*>(Alloc(9));
    std::memset(block, 0xAB, 16);
    EXPECT_EQ(Realloc(block, 16), block);
    auto* grown = static_cast<unsigned char*>(Realloc(block, 17));
    ASSERT_NE(grown, block);
    EXPECT_TRUE(AlignedTo(grown, 32));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(grown[i], 0xAB) << i;
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(grown[i], 0) << i;
    MemoryManager_Free(grown);
}

TEST_F(MemoryManagerTest, ShrinkingKeepsTheBlockAndItsContent) {
    for (size_t size : {size_t{100}, size_t{2000}}) {
        auto* block = static_cast<unsigned char*>(Alloc(size));
        for (size_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i);
        EXPECT_EQ(Realloc(block, size / 2), block);
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], static_cast<unsigned char>(i));
        MemoryManager_Free(block);
    }
}

TEST_F(MemoryManagerTest, HeapBlockGrowthMovesTheCountedBytes) {
    const int64_t totalBefore = MemoryManager_TotalBytes();
    auto* block = static_cast<char*>(Alloc(600));
    std::memcpy(block, "payload", 8);
    auto* grown = static_cast<char*>(Realloc(block, 5000));
    EXPECT_STREQ(grown, "payload");
    EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore + 5000);
    MemoryManager_Free(grown);
    EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore);
}

TEST_F(MemoryManagerTest, ReallocOfNullAllocatesZeroedAndReallocIntoStoresBack) {
    char* text = nullptr;
    ASSERT_NE(MemoryManager_ReallocInto(text, 700, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(text[699], 0);
    char* before = text;
    MemoryManager_ReallocInto(text, 1400, __FILE__, __LINE__);
    EXPECT_NE(text, before);
    EXPECT_TRUE(MemoryManager_IsAllocated(text));
    MemoryManager_Free(text);
}

TEST_F(MemoryManagerTest, AlignedBlocksAreAlignedAndReleaseTheirUnderlyingBlock) {
    const PoolCase cases[] = {{100, 128}, {1000, 128}, {3000, 4096}};
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.size);
        const int64_t totalBefore = MemoryManager_TotalBytes();
        auto* block = static_cast<unsigned char*>(
            MemoryManager_AllocAligned(c.size, c.element, __FILE__, __LINE__, true));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(AlignedTo(block, c.element));
        for (size_t i = 0; i < c.size; ++i)
            ASSERT_EQ(block[i], 0);
        MemoryManager_Free(block);
        EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore);
    }
}

TEST_F(MemoryManagerTest, AlignedHeapBlockReallocatesWithItsContent) {
    const int64_t totalBefore = MemoryManager_TotalBytes();
    auto* block =
        static_cast<unsigned char*>(MemoryManager_AllocAligned(1000, 4096, __FILE__, __LINE__, false));
    ASSERT_TRUE(MemoryManager_IsAllocated(block));
    std::memset(block, 0x5A, 1000);
    EXPECT_EQ(Realloc(block, 1000), block);
    auto* grown = static_cast<unsigned char*>(Realloc(block, 100000));
    ASSERT_NE(grown, nullptr);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(grown[i], 0x5A);
    MemoryManager_Free(grown);
    EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore);
}

TEST_F(MemoryManagerTest, FreedElementIsHandedOutAgain) {
    void* first = Alloc(40);
    MemoryManager_Free(first);
    EXPECT_EQ(Alloc(60), first);
    MemoryManager_Free(first);
}

TEST_F(MemoryManagerTest, OversizedRequestReportsThroughTheCallback) {
    for (uint64_t size : {uint64_t{0xFFFFFFDF}, uint64_t{1} << 40}) {
        g_failure = {};
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Alloc(size), nullptr);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.rfind("Total memory used = ", 0), 0u) << printed;
        EXPECT_EQ(g_failure.calls, 1);
        EXPECT_EQ(g_failure.value, 1);
        EXPECT_EQ(g_failure.message,
                  "Memory allocation failed: Attempting to allocate " + std::to_string(size) + " bytes\n");
    }
}

TEST_F(MemoryManagerTest, PrintTotalShowsDecimalAndHex) {
    void* block = Alloc(1000);
    const long total = static_cast<long>(MemoryManager_TotalBytes());
    ::testing::internal::CaptureStdout();
    MemoryManager_PrintTotal();
    char expected[100];
    std::snprintf(expected, sizeof expected, "Total memory used = %ld(0x%08lx) bytes\n", total,
                  static_cast<unsigned long>(total));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
    MemoryManager_Free(block);
}

TEST_F(MemoryManagerTest, ReallocOfAForeignBlockIsFatal) {
    // The foreign block is padded so that the manager's look-behind stays inside it.
    std::vector<unsigned char> foreign(64, 0);
    test::ExitTrap trap;
    try {
        Realloc(foreign.data() + 32, 100);
        FAIL() << "realloc of a foreign block returned";
    } catch (const test::ProcessExited& e) {
        EXPECT_EQ(e.code, -1);
    }
}

TEST_F(MemoryManagerTest, OutOfMemoryPrintsAndExitsWithMinusOne) {
    test::ExitTrap trap;
    ::testing::internal::CaptureStdout();
    try {
        OutOfMemoryHandler(12345);
        FAIL();
    } catch (const test::ProcessExited& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Out of Memory allocating 12345 bytes\n");
}

TEST_F(MemoryManagerTest, ConcurrentUseKeepsTheTotalsExact) {
    const int64_t totalBefore = MemoryManager_TotalBytes();
    const int64_t blocksBefore = MemoryManager_BlockCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            std::vector<void*> blocks;
            for (int i = 0; i < 500; ++i) {
                const size_t size = static_cast<size_t>(1 + (i * 37 + t * 101) % 1500);
                blocks.push_back(Realloc(Alloc(size), size * 2));
            }
            for (void* block : blocks)
                MemoryManager_Free(block);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(MemoryManager_TotalBytes(), totalBefore);
    EXPECT_EQ(MemoryManager_BlockCount(), blocksBefore);
}

TEST_F(MemoryManagerTest, TickAdvancesTheFrameCount) {
    const int64_t before = MemoryManager_FrameCount();
    MemoryManager_Tick();
    MemoryManager_Tick();
    EXPECT_EQ(MemoryManager_FrameCount(), before + 2);
}

TEST(MemoryManagerMutex, IsReentrant) {
    MemoryManager_InitMutex();
    MemoryManagerMutex_Lock();
    MemoryManagerMutex_Lock();
    MemoryManagerMutex_Unlock();
    MemoryManagerMutex_Unlock();
    std::thread other([] {
        MemoryManagerMutex_Lock();
        MemoryManagerMutex_Unlock();
    });
    other.join();
}

using SmallPool = CBucket<64, 4096, false>;

/// A new empty pool. Pools never give their pages back, so like the engine's own pools these
/// live until the process ends.
SmallPool& FreshPool() {
    static auto* pools = new std::vector<std::unique_ptr<SmallPool>>();
    return *pools->emplace_back(std::make_unique<SmallPool>());
}

TEST(CBucket, FreshElementsHoldTheFillAndComeFromTheTopOfThePage) {
    SmallPool& pool = FreshPool();
    auto* first = static_cast<unsigned char*>(pool.Alloc(false));
    for (size_t i = sizeof(void*); i < 64; ++i)
        EXPECT_EQ(first[i], 0x78) << i;
    EXPECT_TRUE(AlignedTo(first, 64));
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 4096 / 64 - 2);
    auto* second = static_cast<unsigned char*>(pool.Alloc(true));
    EXPECT_EQ(second, first - 64);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_EQ(second[i], 0) << i;
    EXPECT_EQ(pool.CheckFreeList(), pool.FreeCount());
}

TEST(CBucket, AddsAPageWhenTheFreeListRunsOut) {
    SmallPool& pool = FreshPool();
    std::vector<void*> elements;
    for (int i = 0; i < 4096 / 64; ++i)
        elements.push_back(pool.Alloc(false));
    EXPECT_EQ(pool.UsedCount(), 64);
    EXPECT_EQ(pool.FreeCount(), 62);
    for (void* element : elements)
        EXPECT_TRUE(pool.Free(element));
    EXPECT_EQ(pool.UsedCount(), 0);
    EXPECT_EQ(pool.CheckFreeList(), 126);
}

TEST(CBucket, StandalonePoolRefusesForeignElements) {
    SmallPool& pool = FreshPool();
    void* own = pool.Alloc(false);
    alignas(64) unsigned char foreign[64];
    EXPECT_FALSE(pool.Free(foreign));
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_TRUE(pool.Free(own));
}

TEST(CBucket, CorruptFreeListIsFatal) {
    SmallPool& pool = FreshPool();
    void* element = pool.Alloc(false);
    ASSERT_TRUE(pool.Free(element));
    alignas(64) unsigned char foreign[64] = {};
    *static_cast<void**>(element) = foreign; // a stray write into a freed element
    test::ExitTrap trap;
    try {
        pool.CheckFreeList();
        FAIL();
    } catch (const test::ProcessExited& e) {
        EXPECT_EQ(e.code, -1);
    }
}

} // namespace
} // namespace vornak
