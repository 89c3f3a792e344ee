#pragma once

#include <cstddef>

/// The one place where the value model obtains memory, so that arrays and their rows come from
/// the engine's allocator with a source tag (string records hold their text themselves). Out of
/// memory ends the process.
namespace vornak {

void* ValueMemory_Alloc(std::size_t size, const char* file, int line, bool zero);
void* ValueMemory_Realloc(void* block, std::size_t size, const char* file, int line);
void ValueMemory_Free(void* block);

} // namespace vornak

#define VALUE_ALLOC(size, zero) ::vornak::ValueMemory_Alloc((size), __FILE__, __LINE__, (zero))
#define VALUE_REALLOC(block, size) ::vornak::ValueMemory_Realloc((block), (size), __FILE__, __LINE__)
