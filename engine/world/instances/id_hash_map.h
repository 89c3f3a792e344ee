#pragma once

#include <cstdint>
#include <memory>

/// The id indexes of a room's layers (layer id to layer, element id to element, instance id to
/// instance element): open addressing with Robin Hood placement. The map does not own the
/// values. Main thread only.
namespace vornak {

/// The stored hash of a key; never 0, which marks an empty slot.
inline std::uint32_t IdHashMap_Hash(std::int32_t key) {
    const std::uint32_t h = (static_cast<std::uint32_t>(key) * 0x1E3779B1u + 1u) & 0x7FFFFFFFu;
    // Two keys hash to 0; they are moved to 1 so that their entries are not taken for empty slots.
    return h == 0 ? 1u : h;
}

template <typename V> class IdHashMap {
  public:
    static constexpr std::int32_t kInitialCapacity = 128;

    struct Slot {
        V* value = nullptr;
        std::int32_t key = 0;
        std::uint32_t hash = 0;
    };

    IdHashMap() = default;
    IdHashMap(const IdHashMap&) = delete;
    IdHashMap& operator=(const IdHashMap&) = delete;

    std::int32_t Count() const { return m_count; }
    std::int32_t Capacity() const { return m_capacity; }

    /// The value stored under `key`, or null. Keys are compared, not only hashes.
    V* Find(std::int32_t key) const {
        const std::int32_t slot = FindSlot(key);
        return slot < 0 ? nullptr : m_slots[slot].value;
    }

    /// Enters `value` under `key`; an existing entry of the key has its value replaced.
    void Insert(std::int32_t key, V* value) {
        if (!m_slots || m_count > GrowThreshold()) MakeRoom();
        Place(Slot{value, key, IdHashMap_Hash(key)});
    }

    /// Removes the entry of `key`; false when there is none.
    bool Remove(std::int32_t key) {
        const std::int32_t slot = FindSlot(key);
        if (slot < 0) return false;
        RemoveAt(slot);
        return true;
    }

    /// Empties the map and frees its slots; the capacity is kept for the next insert.
    void Release() {
        m_slots.reset();
        m_count = 0;
    }

    /// Calls fn(key, value) for every entry in slot order.
    template <typename Fn> void ForEach(Fn&& fn) const {
        if (!m_slots) return;
        for (std::int32_t i = 0; i < m_capacity; ++i) {
            if (m_slots[i].hash != 0) fn(m_slots[i].key, m_slots[i].value);
        }
    }

  private:
    std::int32_t Mask() const { return m_capacity - 1; }
    std::int32_t GrowThreshold() const { return static_cast<std::int32_t>(m_capacity * 0.6); }
    std::int32_t Distance(std::int32_t slot, std::uint32_t hash) const {
        return (m_capacity + slot - static_cast<std::int32_t>(hash & Mask())) & Mask();
    }

    void Allocate(std::int32_t capacity) {
        m_capacity = capacity;
        m_slots = std::make_unique<Slot[]>(static_cast<std::size_t>(capacity));
        m_count = 0;
    }

    /// The first slots, or twice as many. Out of line: the common insert needs neither, and
    /// inlined, the rehash would make every insert save and restore registers.
    [[gnu::noinline]] void MakeRoom() {
        if (!m_slots) {
            Allocate(m_capacity);
        } else {
            Grow();
        }
    }

    void Grow() {
        std::unique_ptr<Slot[]> old = std::move(m_slots);
        const std::int32_t oldCapacity = m_capacity;
        Allocate(oldCapacity * 2);
        for (std::int32_t i = 0; i < oldCapacity; ++i) {
            if (old[i].hash != 0) Place(old[i]);
        }
    }

    void Place(Slot entry) {
        std::int32_t slot = static_cast<std::int32_t>(entry.hash & Mask());
        std::int32_t distance = 0;
        for (;;) {
            Slot& here = m_slots[slot];
            if (here.hash == 0) {
                here = entry;
                ++m_count;
                return;
            }
            if (here.hash == entry.hash && here.key == entry.key) {
                here.value = entry.value;
                return;
            }
            const std::int32_t hereDistance = Distance(slot, here.hash);
            if (hereDistance < distance) {
                std::swap(here, entry);
                distance = hereDistance;
            }
            slot = (slot + 1) & Mask();
            ++distance;
        }
    }

    std::int32_t FindSlot(std::int32_t key) const {
        if (!m_slots) return -1;
        const std::uint32_t hash = IdHashMap_Hash(key);
        std::int32_t slot = static_cast<std::int32_t>(hash & Mask());
        for (std::int32_t probed = 0;; ++probed) {
            const Slot& here = m_slots[slot];
            if (here.hash == 0) return -1;
            if (here.hash == hash && here.key == key) return slot;
            if (probed > Distance(slot, here.hash)) return -1;
            slot = (slot + 1) & Mask();
        }
    }

    void RemoveAt(std::int32_t slot) {
        for (;;) {
            const std::int32_t next = (slot + 1) & Mask();
            const Slot& following = m_slots[next];
            if (following.hash == 0 || Distance(next, following.hash) == 0) break;
            m_slots[slot] = following;
            slot = next;
        }
        m_slots[slot] = Slot{};
        --m_count;
    }

    std::unique_ptr<Slot[]> m_slots;
    std::int32_t m_capacity = kInitialCapacity;
    std::int32_t m_count = 0;
};

} // namespace vornak
