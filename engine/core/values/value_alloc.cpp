#include "engine/core/values/value_alloc.h"

#include "engine/core/memory/memory_manager.h"

namespace vornak {

namespace {
// A request the manager cannot serve ends the process as an exhausted heap does.
void* CheckedBlock(void* block, std::size_t size) {
    if (block == nullptr && size != 0) {
        OutOfMemoryHandler(size);
    }
    return block;
}
} // namespace

void* ValueMemory_Alloc(std::size_t size, const char* file, int line, bool zero) {
    return CheckedBlock(MemoryManager_Alloc(size, file, line, zero), size);
}

void* ValueMemory_Realloc(void* block, std::size_t size, const char* file, int line) {
    if (size == 0) {
        MemoryManager_Free(block);
        return nullptr;
    }
    return CheckedBlock(MemoryManager_Realloc(block, size, file, line), size);
}

void ValueMemory_Free(void* block) {
    MemoryManager_Free(block);
}

} // namespace vornak
