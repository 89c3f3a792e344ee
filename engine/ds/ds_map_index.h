#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/memory_manager.h"

namespace vornak {

/// A map's look-up shortcut: for every key hash present, the first node of that hash in its
/// bucket, found by probing one flat table instead of walking the bucket's chain. The buckets
/// (and so the order game code sees) stay as they are; a map with many keys per bucket keeps
/// one of these beside them. Open addressing with linear probing, at most half full. It holds no
/// table until the first Add, and the map keeps it in place, so that a look-up reaches the table
/// through one load fewer.
template <typename Node> class DsMapIndex {
  public:
    DsMapIndex() = default;
    DsMapIndex(const DsMapIndex&) = delete;
    DsMapIndex& operator=(const DsMapIndex&) = delete;
    ~DsMapIndex() { MemoryManager_Free(m_slots); }

    /// Whether a node has been added since the index was made or reset.
    bool InUse() const { return m_slots != nullptr; }
    /// Back to no table at all.
    void Reset() {
        MemoryManager_Free(m_slots);
        m_slots = nullptr;
        m_mask = m_shift = m_used = 0;
    }
    void Swap(DsMapIndex& other) {
        std::swap(m_slots, other.m_slots);
        std::swap(m_mask, other.m_mask);
        std::swap(m_shift, other.m_shift);
        std::swap(m_used, other.m_used);
    }

    /// The first node of `hash`, or null when no node has it. Only while in use.
    Node* Find(std::uint32_t hash) const {
        for (std::uint32_t i = Home(hash);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.node == nullptr || slot.hash == hash) return slot.node;
        }
    }

    /// Records `node` for `hash` when the hash has no node yet; a later node of the same hash
    /// stays behind the one recorded, as it does in the bucket.
    void Add(std::uint32_t hash, Node* node) {
        if ((m_used + 1) * 2 > Capacity()) Grow();
        std::uint32_t i = Home(hash);
        for (; m_slots[i].node != nullptr; i = (i + 1) & m_mask) {
            if (m_slots[i].hash == hash) return;
        }
        m_slots[i] = Slot{hash, node};
        ++m_used;
    }

    /// Called before `node` leaves its bucket: the next node of its hash in that bucket takes
    /// its place, or the hash goes.
    void Remove(const Node* node) {
        const auto hash = static_cast<std::uint32_t>(node->key);
        std::uint32_t i = Home(hash);
        while (m_slots[i].node != nullptr && m_slots[i].hash != hash)
            i = (i + 1) & m_mask;
        if (m_slots[i].node != node) return;
        for (Node* next = node->next; next != nullptr; next = next->next) {
            if (next->key == node->key) {
                m_slots[i].node = next;
                return;
            }
        }
        Vacate(i);
    }

  private:
    struct Slot {
        std::uint32_t hash;
        Node* node; ///< null for an empty slot
    };
    static constexpr std::uint32_t kFirstCapacity = 64;

    std::uint32_t Capacity() const { return m_slots != nullptr ? m_mask + 1 : 0; }
    /// The top bits of the product: the CRC's low bits already pick the bucket.
    std::uint32_t Home(std::uint32_t hash) const { return (hash * 0x9E3779B1u) >> m_shift; }

    void Grow() {
        Slot* old = m_slots;
        const std::uint32_t oldCapacity = Capacity();
        const std::uint32_t capacity = oldCapacity == 0 ? kFirstCapacity : oldCapacity * 2;
        const std::size_t bytes = sizeof(Slot) * capacity;
        m_slots = static_cast<Slot*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
        if (m_slots == nullptr) OutOfMemoryHandler(bytes);
        m_mask = capacity - 1;
        m_shift = static_cast<std::uint32_t>(__builtin_clz(capacity)) + 1;
        for (std::uint32_t i = 0; i < oldCapacity; ++i) {
            if (old[i].node == nullptr) continue;
            std::uint32_t j = Home(old[i].hash);
            while (m_slots[j].node != nullptr)
                j = (j + 1) & m_mask;
            m_slots[j] = old[i];
        }
        MemoryManager_Free(old);
    }

    /// Empties slot `i`, moving back any later slot of the probe run that would otherwise no
    /// longer be reached from its home.
    void Vacate(std::uint32_t i) {
        for (std::uint32_t j = (i + 1) & m_mask; m_slots[j].node != nullptr; j = (j + 1) & m_mask) {
            const std::uint32_t home = Home(m_slots[j].hash);
            // Movable when its home does not lie in (i, j], the stretch it would skip back over.
            const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!homeBetween) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = Slot{0, nullptr};
        --m_used;
    }

    Slot* m_slots = nullptr;
    std::uint32_t m_mask = 0;
    std::uint32_t m_shift = 0;
    std::uint32_t m_used = 0;
};

} // namespace vornak
