#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/core/memory/memory_manager.h"
#include "engine/ds/ds_common.h"

/// The storage of the sequence containers: `capacity` value slots from the memory manager.
/// Slots never written read as the number 0; a slot may hold a value past the container's
/// count, and every slot is released when the storage shrinks or goes. The block behind the
/// slots may be larger; what lies past the capacity is cleared only when the capacity grows
/// over it, so a block is never cleared whole and then written again.
namespace vornak {

class DsSlotArray {
  public:
    DsSlotArray() = default;
    DsSlotArray(const DsSlotArray&) = delete;
    DsSlotArray& operator=(const DsSlotArray&) = delete;
    ~DsSlotArray() { Free(); }

    RValue* Items() const { return m_items; }
    RValue& operator[](std::int32_t i) const { return m_items[i]; }
    /// The capacity the container's growth rules set; the block behind it may be larger.
    std::int32_t Capacity() const { return m_capacity; }

    /// Grows or shrinks to `capacity` slots, releasing the slots cut off; 0 frees the block.
    void Resize(std::int32_t capacity) {
        if (capacity == 0) {
            Free();
            return;
        }
        if (capacity < m_capacity) {
            DsSlots_ReleaseRange(m_items + capacity, m_capacity - capacity);
        } else if (capacity > m_capacity) {
            if (capacity > m_allocated) {
                // The block at least doubles, so small growth steps cost amortised constant time.
                const std::int32_t allocated =
                    m_allocated > INT32_MAX / 2 ? capacity : std::max(capacity, m_allocated * 2);
                m_items = DsSlots_Move(m_items, m_capacity, allocated);
                m_allocated = allocated;
            }
            DsSlots_Zero(m_items + m_capacity, capacity - m_capacity);
        }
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

    /// Releases every slot from `first` on; the storage stays.
    void ReleaseAll(std::int32_t first = 0) { DsSlots_ReleaseRange(m_items + first, m_capacity - first); }

    /// Frees the storage of slots that have all been released already.
    void Discard() {
        MemoryManager_Free(m_items);
        m_items = nullptr;
        m_allocated = 0;
        m_capacity = 0;
    }

    /// Releases every slot from `first` on (the caller has released those before it) and
    /// frees the storage.
    void Free(std::int32_t first = 0) {
        // The slots go with the block: only their payloads need releasing.
        RValue* const items = m_items;
        for (std::int32_t i = first, capacity = m_capacity; i < capacity; ++i) {
            RValue_Free(&items[i]);
        }
        Discard();
    }

    /// True when `value` lies in this array's block (and so moves when the block grows).
    bool Holds(const RValue* value) const { return value >= m_items && value < m_items + m_allocated; }

    void Swap(DsSlotArray& other) noexcept {
        std::swap(m_items, other.m_items);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_allocated, other.m_allocated);
    }

  private:
    RValue* m_items = nullptr;
    std::int32_t m_capacity = 0;
    std::int32_t m_allocated = 0; ///< slots in the block; those past the capacity hold nothing
};

/// A value to be stored into a container that stays readable while the container grows: a
/// value that lies in one of its blocks (`mayMove`, see DsSlotArray::Holds) is copied out first.
class DsStableValue {
  public:
    DsStableValue(const RValue* value, bool mayMove) : m_value(value) {
        if (mayMove) {
            RValue_Copy(&m_copy, value);
            m_value = &m_copy;
        }
    }
    DsStableValue(const DsStableValue&) = delete;
    DsStableValue& operator=(const DsStableValue&) = delete;
    ~DsStableValue() {
        if (m_value == &m_copy) {
            RValue_Free(&m_copy);
        }
    }
    const RValue* get() const { return m_value; }

  private:
    const RValue* m_value;
    RValue m_copy;
};

} // namespace vornak
