#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

// The engine's allocator. Requests of 1 to 512 bytes, and of exactly 16384 bytes, come from
// fixed-size pools once the manager is enabled; every other request is a heap block with a
// 32-byte guarded header, counted in the totals. Every call is thread-safe (one re-entrant
// allocator lock). `file` and `line` tag the caller and are not stored.

/// Null for size 0. With `zero` set the first `size` bytes are cleared. A request that does
/// not fit a 32-bit size with its header answers null after printing the total and calling the
/// failure callback; exhaustion of the system heap ends the process (OutOfMemoryHandler).
void* MemoryManager_Alloc(size_t size, const char* file, int line, bool zero);

/// The allocation proper, without the failure callback.
void* MemoryManager_AllocInternal(size_t size, const char* file, int line, bool zero);

/// A pool element for `size`, or null when the pools are not enabled or no pool serves it.
void* MemoryManager_AllocFromPool(size_t size, bool zero);

/// `alignment` must be a power of two. Null for size 0. Released with MemoryManager_Free.
void* MemoryManager_AllocAligned(size_t size, size_t alignment, const char* file, int line, bool zero);

/// Null is ignored; a pointer that is no block of the manager goes to the C heap's free.
void MemoryManager_Free(void* block);

/// For records made and freed in numbers (instances): MemoryManager_Free, in the totals too,
/// except that a heap block of the kept blocks' size stays out of the C heap (a bounded number)
/// for the next MemoryManager_AllocKept of that size. A kept block is no block of the manager.
void MemoryManager_FreeKeeping(void* block);
/// MemoryManager_Alloc (not zeroed), served by a block MemoryManager_FreeKeeping kept when one
/// of `size` bytes is waiting; it is counted in the totals again.
void* MemoryManager_AllocKept(size_t size, const char* file, int line);

/// Blocks never shrink and never move while their usable size (a pool's whole element)
/// suffices. Growth moves the bytes into a new zeroed block; on failure the answer is null and
/// the old block stays allocated. A pointer that is no block of the manager is fatal.
void* MemoryManager_Realloc(void* block, size_t size, const char* file, int line);

/// Reallocates the block held by `block` and stores the result back into it.
template <typename T> T* MemoryManager_ReallocInto(T*& block, size_t size, const char* file, int line) {
    block = static_cast<T*>(MemoryManager_Realloc(block, size, file, line));
    return block;
}

/// True for a live heap block (or an aligned block inside one); false for null and for pool
/// elements.
bool MemoryManager_IsAllocated(const void* block);

/// Writes "Total memory used = ..." with the heap-block byte total to the debug console.
void MemoryManager_PrintTotal();

/// Bytes and count of live heap blocks (pool elements are not counted).
int64_t MemoryManager_TotalBytes();
int64_t MemoryManager_BlockCount();

/// Lets requests use the pools from now on.
void MemoryManager_Enable();

/// The early initialiser, run before static constructors: routes failed `new` to
/// OutOfMemoryHandler and enables the manager.
void MemoryManager_StartUp();

/// Run at process exit. Pool pages and the page index live until the process ends.
void MemoryManager_Shutdown();

/// Advances the manager's frame count; called once per frame by the frame loop.
void MemoryManager_Tick();
int64_t MemoryManager_FrameCount();

/// Receives the failure message of a request that cannot be sized, and the value 1.
using MemoryFailureCallback = void (*)(const char* message, int32_t value);
/// Installs `callback` (null for none) and answers the previous one.
MemoryFailureCallback MemoryManager_SetFailureCallback(MemoryFailureCallback callback);

/// The system heap is exhausted: prints "Out of Memory allocating %zu bytes" to standard
/// output and ends the process with code -1.
[[noreturn]] void OutOfMemoryHandler(size_t size);

/// The lock that data structures and the collector hold around shared-value bookkeeping.
/// Independent of the allocator lock; code holding it may allocate. Re-entrant.
void MemoryManager_InitMutex();
void MemoryManagerMutex_Lock();
void MemoryManagerMutex_Unlock();

} // namespace vornak
