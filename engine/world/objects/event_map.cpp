/*
 * Stores event handlers by key in a power-of-two table, probing onward from the slot that the
 * masked hash gives. Inserting lets the entry farther from its home slot take the place, and
 * removing closes the gap, so a lookup can stop early. Both advance the shared change counter,
 * which tells walks to look their handler up again. The table never frees the events it points at.
 */
#include "engine/world/objects/event_map.h"

#include "engine/core/report/assert.h"

#include <utility>

namespace vornak {
namespace {

std::int32_t ThresholdOf(std::int32_t capacity) {
    return static_cast<std::int32_t>(static_cast<float>(capacity) * 0.6f);
}

} // namespace

CEventMap::CEventMap(std::int32_t capacity)
    : m_capacity(capacity), m_mask(capacity - 1), m_threshold(ThresholdOf(capacity)),
      m_entries(std::make_unique<Entry[]>(static_cast<std::size_t>(capacity))) {
    // Slots are found by masking the hash.
    VORNAK_ASSERT(capacity > 0 && (capacity & (capacity - 1)) == 0);
}

void CEventMap::Insert(std::int32_t type, std::int32_t subtype, CEvent* event) {
    // Capacity 8 gives threshold 4, so the sixth insert finds 5 entries and doubles the table
    // first.
    if (m_count > m_threshold) Grow();
    const std::int64_t key = Key(type, subtype);
    InsertEntry(Entry{event, key, Hash(key)});
}

void CEventMap::InsertEntry(Entry carried) {
    NoteChange();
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
            std::swap(carried, resident);
            // The displaced entry now stands one slot past this one, so its own distance grows by
            // one.
            distance = residentDistance + 1;
        } else if (residentDistance == distance && resident.hash == carried.hash &&
                   resident.key == carried.key) {
            resident.event = carried.event;
            // Undoes the count taken on entry, since a replaced key adds no entry.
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
    // InsertEntry counts each entry again and places it by the new mask, so both are set before
    // the loop.
    m_count = 0;
    for (std::int32_t slot = 0; slot < oldCapacity; ++slot) {
        if (old[slot].hash != 0) InsertEntry(old[slot]);
    }
}

void CEventMap::RemoveAt(std::int32_t slot) {
    if (slot < 0 || slot >= m_capacity || m_entries[slot].hash == 0) return;
    NoteChange();
    // Homes 2, 2, 3 in slots 2, 3, 4: removing slot 2 moves the others back one and empties slot
    // 4. An entry already at home ends the shift.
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
