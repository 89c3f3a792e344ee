/*
 * Stores object pointers in one flat table placed by address, where an entry that has travelled
 * far from its home takes the place of one that has travelled less. Lookup, insertion and removal
 * all depend on that order of displacements. Growth passes the old entries through the same
 * insertion code.
 */
#include "engine/core/gc/gc_object_set.h"

#include <cstring>
#include <utility>

#include "engine/core/memory/memory_manager.h"

namespace vornak {

GCObjectSet::GCObjectSet() {
    Allocate(kInitialCapacity);
}

GCObjectSet::~GCObjectSet() {
    MemoryManager_Free(m_entries);
}

std::uint32_t GCObjectSet::Hash(const WZObjectBase* object) {
    // Objects are at least 16 bytes apart, so no two share a home entry, and neighbours in
    // memory stay neighbours in the table, which keeps the walks over a set cache-friendly.
    const auto hash =
        static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(object) >> 4) & 0x7FFFFFFFu);
    return hash == 0 ? 1 : hash;
}

void GCObjectSet::Allocate(std::int32_t capacity) {
    const size_t bytes = static_cast<size_t>(capacity) * sizeof(Entry);
    m_entries = static_cast<Entry*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    if (m_entries == nullptr) OutOfMemoryHandler(bytes);
    m_capacity = capacity;
    m_mask = capacity - 1;
    // Grow relies on this: InsertNew counts each moved entry again.
    m_count = 0;
}

std::int32_t GCObjectSet::IndexOf(const WZObjectBase* object) const {
    std::int32_t index = static_cast<std::int32_t>(Hash(object) & static_cast<std::uint32_t>(m_mask));
    for (std::int32_t distance = 0; m_entries[index].hash != 0; ++distance) {
        if (m_entries[index].object == object) return index;
        // On insertion the sought object would have displaced a resident that is nearer to its
        // home, so it cannot lie further on.
        if (distance > Displacement(index)) return -1;
        index = (index + 1) & m_mask;
    }
    return -1;
}

void GCObjectSet::Add(WZObjectBase* object) {
    if (IndexOf(object) >= 0) return;
    // At capacity 16 the ninth entry fits (90 against 96), while the tenth (100) doubles the table
    // first. The spare room also guarantees the empty entry that ends a probe.
    if ((m_count + 1) * 10 > m_capacity * 6) Grow();
    InsertNew(Entry{object, Hash(object)});
}

void GCObjectSet::InsertNew(Entry entry) {
    std::int32_t index = static_cast<std::int32_t>(entry.hash & static_cast<std::uint32_t>(m_mask));
    for (std::int32_t distance = 0;; ++distance) {
        if (m_entries[index].hash == 0) {
            m_entries[index] = entry;
            ++m_count;
            return;
        }
        const std::int32_t resident = Displacement(index);
        // The evicted entry is carried on with the distance it had already travelled.
        if (resident < distance) {
            std::swap(entry, m_entries[index]);
            distance = resident;
        }
        index = (index + 1) & m_mask;
    }
}

void GCObjectSet::Remove(const WZObjectBase* object) {
    std::int32_t index = IndexOf(object);
    if (index < 0) return;
    // Moving each displaced follower one step back leaves no gap that would end a lookup early. An
    // entry at its home stops the shift, since one step back would put it before its home.
    for (std::int32_t next = (index + 1) & m_mask; m_entries[next].hash != 0 && Displacement(next) != 0;
         next = (next + 1) & m_mask) {
        m_entries[index] = m_entries[next];
        index = next;
    }
    m_entries[index] = Entry{nullptr, 0};
    --m_count;
}

void GCObjectSet::Clear() {
    std::memset(static_cast<void*>(m_entries), 0, static_cast<size_t>(m_capacity) * sizeof(Entry));
    m_count = 0;
}

void GCObjectSet::Grow() {
    Entry* old = m_entries;
    const std::int32_t oldCapacity = m_capacity;
    Allocate(oldCapacity * 2);
    for (std::int32_t i = 0; i < oldCapacity; ++i)
        if (old[i].hash != 0) InsertNew(old[i]);
    MemoryManager_Free(old);
}

} // namespace vornak
