#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/// The table of one container kind: game code holds slot numbers. A new container takes the
/// first empty slot below the count, else slot `count`, the slot array growing by 16 whenever
/// the count reaches the capacity. Destroying nulls the slot; the count never falls.
/// No lock of its own: callers hold DsMutex where the data structures need it.
namespace vornak {

template <typename T> class DsHandleTable {
  public:
    static constexpr std::int32_t kGrowth = 16;

    /// Stores `container` by the slot rule and answers its slot number.
    std::int32_t Insert(std::unique_ptr<T> container) {
        for (std::int32_t i = 0; i < m_count; ++i) {
            if (!m_slots[i]) {
                m_slots[i] = std::move(container);
                return i;
            }
        }
        if (m_count >= m_capacity) {
            m_capacity = m_count + kGrowth;
            m_slots.resize(static_cast<std::size_t>(m_capacity));
        }
        m_slots[m_count] = std::move(container);
        return m_count++;
    }

    /// The container at `index`, or null when the index is outside the count or the slot empty.
    T* Get(std::int32_t index) const {
        // One unsigned compare turns away negative indices too.
        return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(m_count) ? m_slots[index].get()
                                                                                       : nullptr;
    }

    /// Empties the slot and hands its container to the caller (null when there is none). The
    /// slot is empty before the caller destroys the container, so a nesting cycle that leads
    /// back to it finds nothing to destroy.
    std::unique_ptr<T> Detach(std::int32_t index) {
        return Get(index) != nullptr ? std::move(m_slots[index]) : nullptr;
    }

    /// Deletes the container at `index`; false when there was none.
    bool Destroy(std::int32_t index) {
        std::unique_ptr<T> container = Detach(index);
        return container != nullptr;
    }

    /// Deletes every container, lowest slot first; count and capacity stay.
    void DestroyAll() {
        for (std::int32_t i = 0; i < m_count; ++i) {
            Destroy(i);
        }
    }

    std::int32_t Count() const { return m_count; }
    std::int32_t Capacity() const { return m_capacity; }
    /// The number of non-empty slots.
    std::int32_t LiveCount() const {
        std::int32_t live = 0;
        for (std::int32_t i = 0; i < m_count; ++i) {
            live += m_slots[i] ? 1 : 0;
        }
        return live;
    }

  private:
    std::vector<std::unique_ptr<T>> m_slots;
    std::int32_t m_capacity = 0;
    std::int32_t m_count = 0;
};

} // namespace vornak
