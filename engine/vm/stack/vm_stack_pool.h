#pragma once

#include <cstdint>

/// Interpreter stack blocks: 32 KB blocks from pooled pages, so that running code costs no heap
/// allocation unless its stack grows. Main thread only.
namespace vornak {

inline constexpr int32_t kVMStackBlockSize = 32768;
/// Bytes left unused above each stack's end, so that an instruction popping past its frame's
/// floor reads memory of the block before the run loop catches it.
inline constexpr int32_t kVMStackHeadroom = 256;

/// A pooled block of kVMStackBlockSize bytes.
uint8_t* VMStackPool_Take();
/// A block of `size` bytes taken from the heap (a grown stack).
uint8_t* VMStackPool_TakeLarge(int32_t size);
/// Gives a block back: pooled blocks return to the free list, others are freed.
void VMStackPool_Give(uint8_t* block);
/// Blocks of the pool in use (for tests).
int32_t VMStackPool_UsedCount();

} // namespace vornak
