#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

#include "engine/app/startup/heap_policy.h"
#include "platform/base/heap_replaced.h"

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
    if (kHeapReplacedBySanitizer) GTEST_SKIP() << "a sanitizer's allocator replaces the C library's";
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
