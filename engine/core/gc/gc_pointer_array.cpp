/*
 * Resizes and frees the storage behind the pointer array, reporting a failed reallocation to the
 * out-of-memory handler.
 */
#include "engine/core/gc/gc_pointer_array.h"

#include "engine/core/memory/memory_manager.h"

namespace vornak {

void GCPointerArray::Grow() {
    const std::int32_t grown = m_capacity == 0 ? 1 : m_capacity * 2;
    const size_t bytes = static_cast<size_t>(grown) * sizeof(WZObjectBase*);
    m_items = static_cast<WZObjectBase**>(MemoryManager_Realloc(m_items, bytes, __FILE__, __LINE__));
    if (m_items == nullptr) OutOfMemoryHandler(bytes);
    m_capacity = grown;
}

// Restores the initial state, so a later Push allocates afresh and a second Release frees nothing.
void GCPointerArray::Release() {
    if (m_items != nullptr) MemoryManager_Free(m_items);
    m_items = nullptr;
    m_count = 0;
    m_capacity = 0;
}

} // namespace vornak
