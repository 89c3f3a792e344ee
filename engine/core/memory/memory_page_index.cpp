#include "engine/core/memory/memory_page_index.h"

#include "engine/core/memory/memory_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vornak {
namespace {

constexpr int32_t kInitialPageCapacity = 16;

// Pairs are stored interleaved (first0, last0, first1, last1, ...), so that one binary search
// over the addresses tells whether a pointer falls between a first and a last byte. The array
// comes from the C heap: the memory manager cannot allocate from itself here.
uintptr_t* g_pairs = nullptr;
int32_t g_pageCount = 0;
int32_t g_pageCapacity = 0;

void GrowIfNeeded() {
    if (g_pageCount + 1 < g_pageCapacity) return;
    const int32_t capacity = g_pageCapacity == 0 ? kInitialPageCapacity : g_pageCapacity * 3 / 2;
    const size_t bytes = sizeof(uintptr_t) * 2 * static_cast<size_t>(capacity);
    auto* pairs = static_cast<uintptr_t*>(std::realloc(g_pairs, bytes));
    if (pairs == nullptr) OutOfMemoryHandler(bytes);
    g_pairs = pairs;
    g_pageCapacity = capacity;
}

} // namespace

void PageIndex_Insert(const void* first, const void* last) {
    GrowIfNeeded();
    const auto firstAddress = reinterpret_cast<uintptr_t>(first);
    int32_t slot = 0;
    while (slot < g_pageCount && g_pairs[2 * slot] <= firstAddress)
        ++slot;
    std::memmove(&g_pairs[2 * (slot + 1)], &g_pairs[2 * slot],
                 sizeof(uintptr_t) * 2 * static_cast<size_t>(g_pageCount - slot));
    g_pairs[2 * slot] = firstAddress;
    g_pairs[2 * slot + 1] = reinterpret_cast<uintptr_t>(last);
    ++g_pageCount;
}

const unsigned char* PageIndex_FindPage(const void* pointer) {
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    uintptr_t* end = g_pairs + 2 * g_pageCount;
    const uintptr_t* found = std::lower_bound(g_pairs, end, address);
    const bool isLastByte = found != end && (found - g_pairs) % 2 == 1;
    if (!isLastByte) return nullptr;
    return reinterpret_cast<const unsigned char*>(found[-1]);
}

} // namespace vornak
