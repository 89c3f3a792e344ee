/*
 * Maps a type and subtype pair to an event in an open-addressed table with linear probing, where
 * an entry far from its home slot displaces one that is nearer to its own. That ordering lets a
 * lookup stop early, and removal shifts entries back to preserve it. A stored hash of 0 marks an
 * empty slot.
 */
#include "engine/world/event_map.h"

#include <utility>

namespace vornak {
namespace {

std::int32_t ThresholdOf(std::int32_t capacity) {
    // Rounds down: a capacity of 64 gives 38.
    return static_cast<std::int32_t>(static_cast<float>(capacity) * 0.6f);
}

} // namespace

// The capacity must be a power of two, because capacity - 1 serves as the bit mask that wraps slot
// numbers.
CEventMap::CEventMap(std::int32_t capacity)
    : m_capacity(capacity), m_mask(capacity - 1), m_threshold(ThresholdOf(capacity)),
      m_entries(std::make_unique<Entry[]>(static_cast<std::size_t>(capacity))) {}

std::uint32_t CEventMap::Hash(std::int64_t key) {
    const std::uint64_t product = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C55ull;
    const std::uint32_t hash = (static_cast<std::uint32_t>(product >> 32) + 1u) & 0x7FFFFFFFu;
    // 0 would read as an empty slot and the key would be lost.
    return hash != 0 ? hash : 1u;
}

CEvent* CEventMap::Find(std::int32_t type, std::int32_t subtype) const {
    const std::int64_t key = Key(type, subtype);
    const std::uint32_t hash = Hash(key);
    std::int32_t slot = static_cast<std::int32_t>(hash & m_mask);
    for (std::int32_t distance = 0;; ++distance) {
        const Entry& entry = m_entries[slot];
        // A resident nearer its home than the distance probed so far would have been displaced by
        // the key on insertion, so the key is absent.
        if (entry.hash == 0 || distance > Displacement(slot, entry.hash)) return nullptr;
        if (entry.hash == hash && entry.key == key) return entry.event;
        slot = (slot + 1) & m_mask;
    }
}

void CEventMap::Insert(std::int32_t type, std::int32_t subtype, CEvent* event) {
    // Tested before adding: at capacity 64 the table grows once 39 entries are present. The slots
    // left empty are what ends the probe loops.
    if (m_count > m_threshold) Grow();
    const std::int64_t key = Key(type, subtype);
    InsertEntry(Entry{event, key, Hash(key)});
}

void CEventMap::InsertEntry(Entry carried) {
    ++m_count;
    std::int32_t slot = static_cast<std::int32_t>(carried.hash & m_mask);
    for (std::int32_t distance = 0;; slot = (slot + 1) & m_mask) {
        Entry& resident = m_entries[slot];
        if (resident.hash == 0) {
            resident = carried;
            return;
        }
        const std::int32_t residentDistance = Displacement(slot, resident.hash);
        if (residentDistance < distance) {
            // The displaced entry is now the one carried, and its search goes on from the next
            // slot at its own distance.
            std::swap(carried, resident);
            distance = residentDistance + 1;
        } else if (residentDistance == distance && resident.hash == carried.hash && resident.key == carried.key) {
            // The key was already present: its event is replaced and the count raised on entry is
            // taken back.
            resident.event = carried.event;
            --m_count;
            return;
        } else {
            ++distance;
        }
    }
}

void CEventMap::Grow() {
    std::unique_ptr<Entry[]> old = std::move(m_entries);
    const std::int32_t oldCapacity = m_capacity;
    m_capacity *= 2;
    m_mask = m_capacity - 1;
    m_threshold = ThresholdOf(m_capacity);
    m_entries = std::make_unique<Entry[]>(static_cast<std::size_t>(m_capacity));
    m_count = 0;
    for (std::int32_t slot = 0; slot < oldCapacity; ++slot) {
        // The stored hash is reused, but the new mask can give each entry another home slot.
        if (old[slot].hash != 0) InsertEntry(old[slot]);
    }
}

void CEventMap::RemoveAt(std::int32_t slot) {
    if (slot < 0 || slot >= m_capacity || m_entries[slot].hash == 0) return;
    // Pulls followers back one slot until an empty slot or an entry at home: with displacements 0,
    // 1, 2 in slots 5 to 7, removing 5 moves 6 and 7 down and clears 7. A plain gap would make
    // Find stop too soon.
    for (;;) {
        const std::int32_t next = (slot + 1) & m_mask;
        const Entry& entry = m_entries[next];
        if (entry.hash == 0 || Displacement(next, entry.hash) == 0) break;
        m_entries[slot] = entry;
        slot = next;
    }
    m_entries[slot] = Entry{};
    --m_count;
}

} // namespace vornak
