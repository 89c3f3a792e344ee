/*
 * Routes each request under one allocator lock: first to the size pools, then to a malloc'd block
 * behind a 32-byte header. Releasing works from the pointer alone. The page index is asked first,
 * since a pool element has no header, then the guard words just before the block, then the marker
 * that an aligned block carries. Byte and block totals cover heap blocks only. One size of freed
 * heap block can also wait on a short list for reuse. A second, independent lock is merely handed
 * out to other code.
 */
#include "engine/core/memory/memory_manager.h"

#include "engine/core/memory/cbucket.h"
#include "engine/core/memory/memory_page_index.h"
#include "engine/core/report/console.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/threads/mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace vornak {
namespace {

constexpr uint32_t kGuardFirst = 0xdeadc0de;
constexpr uint32_t kGuardSecond = 0xbaadb00b;
constexpr uint32_t kAlignedMarker = 0x1234abcd;
constexpr uint32_t kAlignedDistanceFlag = 0x80000000u;
constexpr size_t kHeaderSize = 32;
constexpr size_t kLargestPooledSize = 512;
constexpr size_t kBlockPoolSize = 16384;

// Sits directly before each heap block. The helpers below read it at fixed distances back from the
// block: size at -28, guards at -24 and -20. Moving a field means changing those numbers too.
struct HeapHeader {
    uint32_t reserved;
    uint32_t size;
    uint32_t guardFirst;
    uint32_t guardSecond;
    unsigned char unused[16];
};
static_assert(sizeof(HeapHeader) == kHeaderSize);
/// How far before its block a kept block's link lies: in its header's unused bytes.
constexpr size_t kKeptLinkOffset = kHeaderSize - offsetof(HeapHeader, unused);

// The pools in the order of the size test; constant-initialised, so usable before any
// static constructor.
CBucket<8, 0x20000, true> g_pool8;
CBucket<16, 0x40000, true> g_pool16;
CBucket<32, 0x40000, true> g_pool32;
CBucket<64, 0x80000, true> g_pool64;
CBucket<128, 0x80000, true> g_pool128;
CBucket<256, 0x100000, true> g_pool256;
CBucket<512, 0x200000, true> g_pool512;
CBucket<16384, 0x40000, true> g_pool16384;
// Must stay in ascending element size, because AllocFromPoolLocked takes the first pool that is
// large enough.
CBucketBase* const g_pools[] = {&g_pool8,   &g_pool16,  &g_pool32,  &g_pool64,
                                &g_pool128, &g_pool256, &g_pool512, &g_pool16384};

/// Heap blocks freed by MemoryManager_FreeKeeping, all of `size` bytes, each linked to the next
/// through the unused part of its header; under the allocator lock.
struct KeptBlocks {
    // Once this many blocks wait, further ones go to the C heap.
    static constexpr int kMost = 256;
    unsigned char* head = nullptr;
    size_t size = 0;
    int count = 0;
};
KeptBlocks g_kept;

// Atomic because MemoryManager_Enable sets it without taking the allocator lock.
std::atomic<bool> g_enabled{false};
bool g_initialised = false; // under the allocator lock
int64_t g_totalBytes = 0;   // under the allocator lock
int64_t g_blockCount = 0;   // under the allocator lock
std::atomic<int64_t> g_frameCount{0};
std::atomic<MemoryFailureCallback> g_failureCallback{nullptr};

// Both locks outlive every static destructor that may still allocate.
Mutex& AllocatorLock() {
    static Mutex* lock = new Mutex("MemoryManagerMutex");
    return *lock;
}

// Separate from the allocator lock although both are created with the same name.
Mutex& RefCountLock() {
    static Mutex* lock = new Mutex("MemoryManagerMutex");
    return *lock;
}

using AllocatorGuard = std::lock_guard<Mutex>;

// Goes through memcpy, so the address needs no particular alignment and the bytes may belong to an
// object of another type.
uint32_t ReadWord(const unsigned char* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void WriteWord(unsigned char* at, uint32_t value) {
    std::memcpy(at, &value, sizeof value);
}

bool HasHeapGuards(const unsigned char* block) {
    return ReadWord(block - 24) == kGuardFirst && ReadWord(block - 20) == kGuardSecond;
}

/// For an aligned block inside a heap block: the heap block's start, else null.
unsigned char* UnderlyingHeapBlock(const unsigned char* block) {
    // The word at -4 holds the flag and the distance back to the heap block; the word at -8 holds
    // the marker. Both must match, and the guards at the computed start must too, before the
    // result is believed.
    const uint32_t distance = ReadWord(block - 4);
    if ((distance & kAlignedDistanceFlag) == 0 || ReadWord(block - 8) != kAlignedMarker) return nullptr;
    auto* underlying = const_cast<unsigned char*>(block) - (distance & ~kAlignedDistanceFlag);
    return HasHeapGuards(underlying) ? underlying : nullptr;
}

/// The pool that owns the page holding `block`, or null. Under the allocator lock.
CBucketBase* FindPool(const void* block) {
    const unsigned char* page = PageIndex_FindPage(block);
    return page == nullptr ? nullptr : reinterpret_cast<CBucketBase* const*>(page)[1];
}

uint32_t StoredSize(const unsigned char* heapBlock) {
    return ReadWord(heapBlock - 28);
}

/// Bytes the caller may use in `block`, or false when it is no block of the manager.
bool UsableSize(const void* block, size_t& usable) {
    if (const CBucketBase* pool = FindPool(block)) {
        usable = pool->ElementSize();
        return true;
    }
    const auto* bytes = static_cast<const unsigned char*>(block);
    if (HasHeapGuards(bytes)) {
        usable = StoredSize(bytes);
        return true;
    }
    if (const unsigned char* underlying = UnderlyingHeapBlock(bytes)) {
        // The bytes skipped for alignment are lost to the caller: a 1063-byte heap block whose
        // aligned address lies 48 bytes in leaves 1015.
        usable = StoredSize(underlying) - static_cast<size_t>(bytes - underlying);
        return true;
    }
    return false;
}

void* AllocFromPoolLocked(size_t size, bool zero) {
    if (!g_initialised) {
        // Until the manager is enabled, requests fall through to heap blocks. Those carry guards,
        // so they can still be released correctly after the pools come into use.
        if (!g_enabled.load(std::memory_order_acquire)) return nullptr;
        // Runs once, before the first element is handed out. A later reset would forget pages
        // whose elements are in use.
        for (CBucketBase* pool : g_pools)
            pool->Reset();
        g_initialised = true;
    }
    // A request of 100 bytes takes a 128-byte element; 513 gets none; 16384 passes this test and
    // reaches the last pool.
    if (size > kLargestPooledSize && size != kBlockPoolSize) return nullptr;
    for (CBucketBase* pool : g_pools) {
        if (pool->ElementSize() >= size) return pool->Alloc(zero);
    }
    return nullptr;
}

void* AllocHeapBlockLocked(size_t size) {
    // The header stores the size in 32 bits. The largest size accepted is 0xFFFFFFDE, so that
    // adding the header also stays within that range.
    if (size >= 0xFFFFFFFFu - kHeaderSize) return nullptr;
    const size_t bytes = size + kHeaderSize;
    auto* header = static_cast<HeapHeader*>(std::malloc(bytes));
    // Does not return, so a null answer from this function means only that the size was too large.
    if (header == nullptr) OutOfMemoryHandler(bytes);
    header->reserved = 0;
    header->size = static_cast<uint32_t>(size);
    header->guardFirst = kGuardFirst;
    header->guardSecond = kGuardSecond;
    g_totalBytes += static_cast<int64_t>(size);
    ++g_blockCount;
    return reinterpret_cast<unsigned char*>(header) + kHeaderSize;
}

void NewHandler() {
    // A new-handler is not told the requested size, hence the 0 in the message.
    OutOfMemoryHandler(0);
}

// Runs ahead of static constructors of default priority, so their allocations can already use the
// pools.
__attribute__((constructor(101))) void EarlyStartUp() {
    MemoryManager_StartUp();
}

} // namespace

void* MemoryManager_AllocInternal(size_t size, const char*, int, bool zero) {
    AllocatorGuard guard(AllocatorLock());
    if (void* element = AllocFromPoolLocked(size, zero)) return element;
    // The zero request is dropped here: a heap block comes back uncleared, and MemoryManager_Alloc
    // does the clearing after the lock is released.
    return AllocHeapBlockLocked(size);
}

void* MemoryManager_Alloc(size_t size, const char* file, int line, bool zero) {
    if (size == 0) return nullptr;
    void* block = MemoryManager_AllocInternal(size, file, line, zero);
    if (block == nullptr) {
        if (MemoryFailureCallback callback = g_failureCallback.load(std::memory_order_acquire)) {
            MemoryManager_PrintTotal();
            char message[1024];
            std::snprintf(message, sizeof message,
                          "Memory allocation failed: Attempting to allocate %llu bytes\n",
                          static_cast<unsigned long long>(size));
            // The text lives in this stack frame, so the pointer is good only during the call.
            callback(message, 1);
        }
        return nullptr;
    }
    if (zero) std::memset(block, 0, size);
    return block;
}

void* MemoryManager_AllocFromPool(size_t size, bool zero) {
    AllocatorGuard guard(AllocatorLock());
    return AllocFromPoolLocked(size, zero);
}

void* MemoryManager_AllocAligned(size_t size, size_t alignment, const char* file, int line, bool zero) {
    // Differs from the script: a size whose padding overflows is refused (it would wrap and
    // clear a huge range).
    if (size == 0 || size > SIZE_MAX - alignment) return nullptr;
    // Padding by alignment - 1 guarantees an aligned address with `size` bytes after it. With size
    // 1000 and alignment 64, 1063 bytes are requested; a block address ending in 0x10 moves up 48
    // bytes to 0x40. A pool element large enough for the padded size is already aligned, so only
    // heap blocks move.
    auto* block =
        static_cast<unsigned char*>(MemoryManager_AllocInternal(size + alignment - 1, file, line, false));
    if (block == nullptr) return nullptr;
    const uintptr_t address = (reinterpret_cast<uintptr_t>(block) + alignment - 1) & ~(alignment - 1);
    auto* aligned = reinterpret_cast<unsigned char*>(address);
    if (aligned != block) {
        // Heap blocks start 16-aligned and pool elements are aligned to their own size, so a
        // moved address always leaves at least 16 bytes for the marker.
        AllocatorGuard guard(AllocatorLock());
        WriteWord(aligned - 8, kAlignedMarker);
        // A shift of 48 is stored as 0x80000030; the top bit tells a recorded distance from an
        // ordinary word.
        WriteWord(aligned - 4, static_cast<uint32_t>(aligned - block) | kAlignedDistanceFlag);
    }
    if (zero) std::memset(aligned, 0, size);
    return aligned;
}

void MemoryManager_Free(void* block) {
    if (block == nullptr) return;
    AllocatorGuard guard(AllocatorLock());
    if (CBucketBase* pool = FindPool(block)) {
        pool->Free(block);
        return;
    }
    auto* bytes = static_cast<unsigned char*>(block);
    // A plain heap block is its own start; an aligned one is traced back to the block it was cut
    // from, since only that address leads to the header and to the pointer malloc returned.
    unsigned char* heapBlock = HasHeapGuards(bytes) ? bytes : UnderlyingHeapBlock(bytes);
    if (heapBlock == nullptr) {
        std::free(block);
        return;
    }
    g_totalBytes -= StoredSize(heapBlock);
    --g_blockCount;
    std::free(heapBlock - kHeaderSize);
}

void MemoryManager_FreeKeeping(void* block) {
    if (block == nullptr) return;
    {
        AllocatorGuard guard(AllocatorLock());
        auto* bytes = static_cast<unsigned char*>(block);
        // Pool elements and aligned blocks fail these tests and are freed normally. The first
        // block kept fixes the size: while a 600-byte block waits, a 700-byte one is freed, and a
        // new size is accepted only once the list is empty.
        if (g_kept.count < KeptBlocks::kMost && FindPool(block) == nullptr && HasHeapGuards(bytes) &&
            (g_kept.count == 0 || StoredSize(bytes) == g_kept.size)) {
            g_kept.size = StoredSize(bytes);
            g_totalBytes -= static_cast<int64_t>(g_kept.size);
            --g_blockCount;
            // Its guard goes, as a freed block's does: it is no block of the manager until taken.
            // The link goes into the header, so the block's own bytes stay as they were left.
            WriteWord(bytes - 24, 0);
            std::memcpy(bytes - kKeptLinkOffset, &g_kept.head, sizeof g_kept.head);
            g_kept.head = bytes;
            ++g_kept.count;
            return;
        }
    }
    MemoryManager_Free(block);
}

void* MemoryManager_AllocKept(size_t size, const char* file, int line) {
    {
        AllocatorGuard guard(AllocatorLock());
        if (g_kept.head != nullptr && g_kept.size == size) {
            unsigned char* block = g_kept.head;
            std::memcpy(&g_kept.head, block - kKeptLinkOffset, sizeof g_kept.head);
            --g_kept.count;
            // Without this guard, the block could not be recognised when it is released again.
            WriteWord(block - 24, kGuardFirst);
            g_totalBytes += static_cast<int64_t>(size);
            ++g_blockCount;
            return block;
        }
    }
    return MemoryManager_Alloc(size, file, line, false);
}

void* MemoryManager_Realloc(void* block, size_t size, const char* file, int line) {
    if (block == nullptr) return MemoryManager_Alloc(size, file, line, true);
    // Held across the nested allocation and free, which enter the same lock again; this works
    // because the lock is re-entrant.
    AllocatorGuard guard(AllocatorLock());
    size_t usable = 0;
    if (!UsableSize(block, usable)) {
        std::fputs("Why are we reallocing a block that we didn't alloc?!\n", stderr);
        Process_Exit(-1);
    }
    // A 100-byte request sitting in a 128-byte element grows to 120 in place, while 200 moves it.
    // A size of 0 returns the block unchanged and does not free it.
    if (usable >= size) return block;
    void* grown = MemoryManager_Alloc(size, file, line, true);
    if (grown == nullptr) return nullptr;
    // Copies the old usable size, which is smaller than the new one here, so the copy fits and the
    // bytes after it stay zero.
    std::memcpy(grown, block, usable);
    MemoryManager_Free(block);
    return grown;
}

bool MemoryManager_IsAllocated(const void* block) {
    if (block == nullptr) return false;
    AllocatorGuard guard(AllocatorLock());
    if (FindPool(block) != nullptr) return false;
    const auto* bytes = static_cast<const unsigned char*>(block);
    return HasHeapGuards(bytes) || UnderlyingHeapBlock(bytes) != nullptr;
}

void MemoryManager_PrintTotal() {
    const long total = static_cast<long>(MemoryManager_TotalBytes());
    DebugConsole().Output("Total memory used = %ld(0x%08lx) bytes\n", total,
                          static_cast<unsigned long>(total));
}

int64_t MemoryManager_TotalBytes() {
    AllocatorGuard guard(AllocatorLock());
    return g_totalBytes;
}

int64_t MemoryManager_BlockCount() {
    AllocatorGuard guard(AllocatorLock());
    return g_blockCount;
}

void MemoryManager_Enable() {
    g_enabled.store(true, std::memory_order_release);
    // Called for its side effect: the lock is created now and not at the first allocation.
    AllocatorLock();
}

void MemoryManager_StartUp() {
    std::set_new_handler(&NewHandler);
    MemoryManager_Enable();
}

void MemoryManager_Shutdown() {}

void MemoryManager_Tick() {
    g_frameCount.fetch_add(1, std::memory_order_relaxed);
}

int64_t MemoryManager_FrameCount() {
    return g_frameCount.load(std::memory_order_relaxed);
}

MemoryFailureCallback MemoryManager_SetFailureCallback(MemoryFailureCallback callback) {
    // Exchanging atomically lets the caller put the previous callback back later without losing
    // one installed in between.
    return g_failureCallback.exchange(callback, std::memory_order_acq_rel);
}

void OutOfMemoryHandler(size_t size) {
    std::printf("Out of Memory allocating %zu bytes\n", size);
    // Flushed explicitly so the message is out before the process is ended.
    std::fflush(stdout);
    Process_Exit(-1);
}

void MemoryManager_InitMutex() {
    // Creates the lock ahead of its first use; Lock and Unlock would otherwise create it on
    // demand.
    RefCountLock();
}
void MemoryManagerMutex_Lock() {
    RefCountLock().Enter();
}
void MemoryManagerMutex_Unlock() {
    RefCountLock().Leave();
}

} // namespace vornak
