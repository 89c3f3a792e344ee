#include "engine/core/builtins/arg_scratch.h"

#include <algorithm>

#include "engine/core/memory/memory_manager.h"

namespace vornak {

detail::ArgScratchBlock* detail::g_argScratchCurrent = nullptr;

namespace {

using ScratchBlock = detail::ArgScratchBlock;

constexpr size_t kFirstBlockCapacity = 1024;

ScratchBlock* g_first = nullptr;
ScratchBlock*& g_current = detail::g_argScratchCurrent;

ScratchBlock* NewBlock(size_t capacity) {
    const size_t bytes = offsetof(ScratchBlock, bytes) + capacity;
    auto* block = static_cast<ScratchBlock*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
    if (block == nullptr) {
        OutOfMemoryHandler(bytes);
    }
    block->next = nullptr;
    block->capacity = capacity;
    block->used = 0;
    return block;
}

// A block skipped because it was too small may stay empty between used ones, so every block
// after the mark is emptied.
void EmptyFrom(ScratchBlock* block) {
    for (; block != nullptr; block = block->next) {
        block->used = 0;
    }
}

} // namespace

char* ArgScratch_Alloc(size_t size) {
    if (g_current == nullptr) {
        g_first = NewBlock(std::max(kFirstBlockCapacity, size * 3 / 2));
        g_current = g_first;
    }
    // Blocks after the current one are empty (kept from an earlier, larger call); use the first
    // that fits, or put a new one in front of them.
    while (g_current->capacity - g_current->used < size) {
        ScratchBlock* next = g_current->next;
        if (next == nullptr || next->capacity < size) {
            ScratchBlock* grown = NewBlock(std::max(g_current->capacity * 3 / 2, size * 3 / 2));
            grown->next = next;
            g_current->next = grown;
            next = grown;
        }
        g_current = next;
    }
    char* bytes = g_current->bytes + g_current->used;
    g_current->used += size;
    return bytes;
}

void detail::ArgScratch_ReleaseAcrossBlocks(ScratchBlock* keep, size_t used) {
    if (keep == nullptr) {
        ArgScratch_Reset();
        return;
    }
    EmptyFrom(keep->next);
    keep->used = used;
    g_current = keep;
}

void ArgScratch_Reset() {
    EmptyFrom(g_first);
    g_current = g_first;
}

size_t ArgScratch_Used() {
    size_t used = 0;
    for (ScratchBlock* block = g_first; block != nullptr; block = block->next) {
        used += block->used;
    }
    return used;
}

} // namespace vornak
