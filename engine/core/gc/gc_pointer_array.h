#pragma once

#include <cstdint>

namespace vornak {

class WZObjectBase;

/// A growable array of object pointers (root lists, the container stack, the reclaim queue):
/// starts empty, doubles its capacity (at least 1) when full and never shrinks until Release.
/// Memory comes from the memory manager. Not thread-safe.
class GCPointerArray {
  public:
    GCPointerArray() = default;
    ~GCPointerArray() { Release(); }
    GCPointerArray(const GCPointerArray&) = delete;
    GCPointerArray& operator=(const GCPointerArray&) = delete;

    void Push(WZObjectBase* object) {
        if (m_count == m_capacity) Grow();
        m_items[m_count++] = object;
    }
    /// Drops the last item; nothing when empty.
    void Pop() {
        if (m_count > 0) --m_count;
    }
    WZObjectBase* Back() const { return m_count > 0 ? m_items[m_count - 1] : nullptr; }
    /// Empties the array, keeping its capacity.
    void Clear() { m_count = 0; }
    /// Empties the array and gives its memory back.
    void Release();

    std::int32_t Count() const { return m_count; }
    std::int32_t Capacity() const { return m_capacity; }
    WZObjectBase* operator[](std::int32_t index) const { return m_items[index]; }
    WZObjectBase* const* begin() const { return m_items; }
    WZObjectBase* const* end() const { return m_items + m_count; }

  private:
    void Grow();

    WZObjectBase** m_items = nullptr;
    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
};

/// A generation's list of roots gathered for one collection.
using GCRootList = GCPointerArray;

} // namespace vornak
