#pragma once

#include <cstddef>

/// The allocation entries that compiled code and the value model call directly; all go
/// through the memory manager (thread-safe).
namespace vornak {

/// Null for size 0; a failed request ends the process as the memory manager does.
void* CodeMain_Alloc(size_t size);
void* CodeMain_Realloc(void* block, size_t size);
/// Null is ignored.
void CodeMain_Free(void* block);
void VMExec_Free(void* block);

} // namespace vornak
