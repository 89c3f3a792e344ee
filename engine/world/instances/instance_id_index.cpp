#include "engine/world/instances/instance_id_index.h"

#include <bit>

namespace vornak {
namespace {

constexpr std::uint32_t kInitialSlots = 1024;

} // namespace

std::uint32_t InstanceIdIndex::Home(std::int32_t key) const {
    // Ids are mostly consecutive: Fibonacci hashing (the product's top bits) spreads them over the
    // whole table.
    return (static_cast<std::uint32_t>(key) * 0x9E3779B1u) >> m_shift;
}

std::uint32_t InstanceIdIndex::Probe(std::int32_t key) const {
    std::uint32_t slot = Home(key);
    while (m_slots[slot].node != nullptr && m_slots[slot].key != key)
        slot = (slot + 1) & m_mask;
    return slot;
}

InstanceIdIndex::Node* InstanceIdIndex::Find(std::int32_t id) const {
    if (m_slots.empty()) return nullptr;
    return m_slots[Probe(id)].node;
}

void InstanceIdIndex::Insert(Node* node) {
    // Kept at most half full, so probes stay short and a free slot always ends a probe.
    if (static_cast<std::uint32_t>(m_count + 1) * 2 > m_slots.size()) Grow();
    Slot& slot = m_slots[Probe(node->key)];
    if (slot.node != nullptr) return;
    slot = Slot{node->key, node};
    ++m_count;
}

void InstanceIdIndex::Replace(std::int32_t id, Node* node) {
    if (m_slots.empty()) {
        if (node != nullptr) Insert(node);
        return;
    }
    const std::uint32_t slot = Probe(id);
    if (m_slots[slot].node == nullptr) {
        if (node != nullptr) Insert(node);
    } else if (node != nullptr) {
        m_slots[slot].node = node;
    } else {
        Erase(slot);
    }
}

void InstanceIdIndex::Erase(std::uint32_t hole) {
    // Backward-shift deletion: later entries of the same run move up, so no probe ever stops
    // early at the hole.
    m_slots[hole].node = nullptr;
    --m_count;
    for (std::uint32_t next = (hole + 1) & m_mask; m_slots[next].node != nullptr;
         next = (next + 1) & m_mask) {
        const std::uint32_t home = Home(m_slots[next].key);
        // The entry may fill the hole only when its home is not in (hole, next].
        const bool homeBetween = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeBetween) continue;
        m_slots[hole] = m_slots[next];
        m_slots[next].node = nullptr;
        hole = next;
    }
}

void InstanceIdIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    const std::uint32_t size = old.empty() ? kInitialSlots : static_cast<std::uint32_t>(old.size()) * 2;
    m_slots.assign(size, Slot{0, nullptr});
    m_mask = size - 1;
    m_shift = static_cast<std::uint32_t>(32 - std::countr_zero(size));
    m_count = 0;
    for (const Slot& slot : old) {
        if (slot.node != nullptr) {
            m_slots[Probe(slot.key)] = slot;
            ++m_count;
        }
    }
}

void InstanceIdIndex::Clear() {
    m_slots.clear();
    m_mask = 0;
    m_count = 0;
}

} // namespace vornak
