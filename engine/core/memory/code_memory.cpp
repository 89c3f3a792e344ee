/*
 * Thin forwards to the memory manager under one source tag; CodeMain_Alloc asks for uncleared
 * memory, while a block newly allocated by CodeMain_Realloc is cleared beyond the copied bytes.
 */
#include "engine/core/memory/code_memory.h"

#include "engine/core/memory/memory_manager.h"

namespace vornak {
namespace {
constexpr const char* kSource = "Code_Main";
}

void* CodeMain_Alloc(size_t size) {
    return MemoryManager_Alloc(size, kSource, 1433, false);
}

void* CodeMain_Realloc(void* block, size_t size) {
    return MemoryManager_Realloc(block, size, kSource, 1438);
}

void CodeMain_Free(void* block) {
    MemoryManager_Free(block);
}

void VMExec_Free(void* block) {
    MemoryManager_Free(block);
}

} // namespace vornak
