/*
 * Supplies value storage from the C heap; a failed request for a nonzero size goes to Process_Exit
 * instead of back to the caller.
 */
#include "engine/core/value_alloc.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/process_exit.h"

namespace vornak {

namespace {
void* CheckedBlock(void* block, std::size_t size)
{
    if (block == nullptr && size != 0) {
        Process_Exit(-1);
    }
    return block;
}
} // namespace

void* ValueMemory_Alloc(std::size_t size, const char*, int, bool zero)
{
    if (size == 0) {
        return nullptr;
    }
    void* block = zero ? std::calloc(1, size) : std::malloc(size);
    return CheckedBlock(block, size);
}

void* ValueMemory_Realloc(void* block, std::size_t size, const char*, int)
{
    // Size 0 is settled here because std::realloc treats it differently between C libraries.
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return CheckedBlock(std::realloc(block, size), size);
}

void ValueMemory_Free(void* block)
{
    std::free(block);
}

} // namespace vornak
