#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

#include "engine/app/startup/heap_policy.h"

// A sanitizer replaces the C library's allocator, whose mapping threshold the policy sets.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORNAK_HEAP_IS_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VORNAK_HEAP_IS_REPLACED 1
#endif
#endif
#ifndef VORNAK_HEAP_IS_REPLACED
#define VORNAK_HEAP_IS_REPLACED 0
#endif

namespace vornak {
namespace {

/// Bytes the C library holds in blocks mapped on their own.
size_t HeapMappedBytes() {
    return mallinfo2().hblkhd;
}

// The C library's adaptive threshold rises to the size of the largest mapped block freed so far;
// with the policy a surface-sized block freed after a larger one is still mapped on its own, so
// freeing it gives its pages back instead of leaving them in the main heap.
TEST(HeapPolicyTest, AFreedSurfaceSizedBlockAfterALargerOneIsUnmapped) {
    if (VORNAK_HEAP_IS_REPLACED) GTEST_SKIP() << "a sanitizer's allocator replaces the C library's";
    Heap_ReturnLargeBlocksToSystem();
    constexpr size_t kPage = 16u << 20;   // a decoded texture page
    constexpr size_t kSurface = 2u << 20; // a scene surface
    std::free(std::malloc(kPage));
    const size_t before = HeapMappedBytes();
    void* surface = std::malloc(kSurface);
    ASSERT_NE(surface, nullptr);
    EXPECT_GE(HeapMappedBytes(), before + kSurface);
    std::free(surface);
    EXPECT_EQ(HeapMappedBytes(), before);
}

} // namespace
} // namespace vornak
