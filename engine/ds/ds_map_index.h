#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/memory/memory_manager.h"
#include "engine/core/values/rvalue.h"
#include "engine/ds/ds_common.h"

namespace vornak {

/// What a read of a text key whose hash is kept learns without the full walk.
enum class DsMapSight : std::uint8_t {
    kAbsent, ///< no key has the hash
    kRead,   ///< the key's value, unmarked, is the answer
    kUnsure, ///< only the full walk can tell
};

/// A map's look-up shortcut: for every key hash present, the first node of that hash in its
/// bucket, found by probing one flat table instead of walking the bucket's chain. The buckets
/// (and so the order game code sees) stay as they are; a map with many keys per bucket keeps
/// one of these beside them. Open addressing with linear probing, at most half full. It holds no
/// table until the first Add, and the map keeps it in place, so that a look-up reaches the table
/// through one load fewer. Each slot also keeps its node's text key record and plain value, so
/// that the commonest read touches the slot and not the node: the map calls Refresh whenever
/// it changes the key or value of a node.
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
    Node* Find(std::uint32_t hash) const { return m_slots[SlotOf(hash)].node; }

    /// The read of `text`, a text key record whose kept hash is `hash`: its value (a copy kept
    /// in the slot) into `value` when the first node of the hash has that very record for its
    /// key and a plain value. Only while in use.
    DsMapSight ReadAtSight(std::uint32_t hash, const SharedString* text, const RValue** value) const {
        for (std::uint32_t i = Home(hash);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.node == nullptr) return DsMapSight::kAbsent;
            if (slot.hash != hash) continue;
            if (slot.text != text) return DsMapSight::kUnsure;
            *value = &slot.value;
            return DsMapSight::kRead;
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
        m_slots[i].hash = hash;
        m_slots[i].Record(node);
        ++m_used;
    }

    /// Called after the key or value of `node` changed.
    void Refresh(Node* node) {
        Slot& slot = m_slots[SlotOf(static_cast<std::uint32_t>(node->key))];
        if (slot.node == node) slot.Record(node);
    }

    /// Called before `node` leaves its bucket: the next node of its hash in that bucket takes
    /// its place, or the hash goes.
    void Remove(const Node* node) {
        const std::uint32_t i = SlotOf(static_cast<std::uint32_t>(node->key));
        if (m_slots[i].node != node) return;
        for (Node* next = node->next; next != nullptr; next = next->next) {
            if (next->key == node->key) {
                m_slots[i].Record(next);
                return;
            }
        }
        Vacate(i);
    }

  private:
    struct Slot {
        std::uint32_t hash;
        Node* node;               ///< null for an empty slot
        const SharedString* text; ///< the node's key record when ReadAtSight may answer, else null
        RValue value;             ///< then the node's value, bit for bit

        void Record(Node* recorded) {
            node = recorded;
            const auto& entry = recorded->data;
            const bool atSight =
                entry.key.kind == KIND_STRING && entry.key.str != nullptr && Ds_CopiesPlainly(&entry.value);
            text = atSight ? entry.key.str : nullptr;
            value = entry.value;
        }
    };
    static constexpr std::uint32_t kFirstCapacity = 64;

    std::uint32_t Capacity() const { return m_slots != nullptr ? m_mask + 1 : 0; }
    /// The top bits of the product: the CRC's low bits already pick the bucket.
    std::uint32_t Home(std::uint32_t hash) const { return (hash * 0x9E3779B1u) >> m_shift; }
    /// The slot of `hash`, or the empty slot that ends its probe.
    std::uint32_t SlotOf(std::uint32_t hash) const {
        std::uint32_t i = Home(hash);
        while (m_slots[i].node != nullptr && m_slots[i].hash != hash)
            i = (i + 1) & m_mask;
        return i;
    }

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
        m_slots[i].node = nullptr;
        --m_used;
    }

    Slot* m_slots = nullptr;
    std::uint32_t m_mask = 0;
    std::uint32_t m_shift = 0;
    std::uint32_t m_used = 0;
};

} // namespace vornak
