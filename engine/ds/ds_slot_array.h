#pragma once

#include <cstdint>
#include <utility>

#include "engine/ds/ds_common.h"

/// The storage of the sequence containers: `capacity` value slots from the memory manager.
/// Slots never written read as the number 0; a slot may hold a value past the container's
/// count, and every slot is released when the storage shrinks or goes.
namespace vornak {

class DsSlotArray {
  public:
    DsSlotArray() = default;
    DsSlotArray(const DsSlotArray&) = delete;
    DsSlotArray& operator=(const DsSlotArray&) = delete;
    ~DsSlotArray() { Free(); }

    RValue* Items() const { return m_items; }
    RValue& operator[](std::int32_t i) const { return m_items[i]; }
    std::int32_t Capacity() const { return m_capacity; }

    /// Grows or shrinks to `capacity` slots, releasing the slots cut off.
    void Resize(std::int32_t capacity) {
        if (capacity < m_capacity) {
            DsSlots_ReleaseRange(m_items + capacity, m_capacity - capacity);
        }
        m_items = DsSlots_Resize(m_items, m_capacity, capacity);
        m_capacity = capacity;
    }

    /// Takes the source's capacity and a copy of every one of its slots.
    void CopyFrom(const DsSlotArray& source) {
        if (&source == this) {
            return;
        }
        Resize(source.m_capacity);
        for (std::int32_t i = 0; i < m_capacity; ++i) {
            DsSlot_Store(&m_items[i], &source.m_items[i]);
        }
    }

    /// Releases every slot; the storage stays.
    void ReleaseAll() { DsSlots_ReleaseRange(m_items, m_capacity); }

    /// Releases every slot and frees the storage.
    void Free() {
        ReleaseAll();
        Resize(0);
    }

    void Swap(DsSlotArray& other) noexcept {
        std::swap(m_items, other.m_items);
        std::swap(m_capacity, other.m_capacity);
    }

  private:
    RValue* m_items = nullptr;
    std::int32_t m_capacity = 0;
};

} // namespace vornak
