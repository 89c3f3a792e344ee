#pragma once

#include <cstddef>

namespace vornak {

/// The sorted {first byte, last byte} address pairs of every page of the memory manager's
/// indexed pools. Used only under the memory manager's allocator lock.
void PageIndex_Insert(const void* first, const void* last);

/// The first byte of the indexed page that holds `pointer`, or null when it lies in none.
const unsigned char* PageIndex_FindPage(const void* pointer);

} // namespace vornak
