/*
 * Stores value pointers by slot number in an open-addressed table, where an entry lies at or after
 * the home its hash picks. Insert and FindOrEnter share a probe that finds the key or the place it
 * belongs, then a placement that moves residents nearer their home further on. Growing re-enters
 * the used entries into a table twice the size. Tables given up through Recycle wait in a list
 * that Open draws from before it allocates.
 */
#include "engine/core/hash/variable_map.h"

#include <new>

#include "engine/core/memory/memory_manager.h"

namespace vornak {
namespace {

constexpr const char* kAllocTag = "Platform/MemoryManager";
constexpr int kEntriesLine = 70;

CVariableMapEntry* AllocEntries(std::int32_t capacity) {
    // Neither Open nor Grow clears a fresh block, so probing relies on it arriving with hash 0 in
    // each entry.
    return static_cast<CVariableMapEntry*>(MemoryManager_Alloc(
        static_cast<size_t>(capacity) * sizeof(CVariableMapEntry), kAllocTag, kEntriesLine, true));
}

/// Emptied entries of capacity 8 waiting for an Open, linked through their first entry. Main
/// thread only.
struct RecycledEntries {
    RecycledEntries* next;
};
static_assert(sizeof(RecycledEntries) <= sizeof(CVariableMapEntry));
RecycledEntries* g_recycled = nullptr;

void SetCapacity(CVariableMap& map, std::int32_t capacity) {
    map.capacity = capacity;
    map.mask = capacity - 1;
    map.growThreshold = static_cast<std::int32_t>(capacity * 0.6);
}

} // namespace

CVariableMap* CVariableMap::Create() {
    void* memory = MemoryManager_Alloc(sizeof(CVariableMap), kAllocTag, kEntriesLine, true);
    auto* map = new (memory) CVariableMap();
    map->Open();
    return map;
}

void CVariableMap::Destroy(CVariableMap* map) {
    if (map == nullptr) return;
    map->Close();
    map->~CVariableMap();
    MemoryManager_Free(map);
}

void CVariableMap::Open() {
    SetCapacity(*this, kInitialCapacity);
    count = 0;
    if (g_recycled == nullptr) {
        entries = AllocEntries(kInitialCapacity);
        return;
    }
    entries = reinterpret_cast<CVariableMapEntry*>(g_recycled);
    g_recycled = g_recycled->next;
    // The link lay in the first entry; the others were emptied by the drain.
    entries[0] = CVariableMapEntry{nullptr, 0, 0};
}

void CVariableMap::Close() {
    MemoryManager_Free(entries);
    entries = nullptr;
    count = 0;
}

void CVariableMap::Recycle() {
    // The link overwrites the first entry only, and Open resets only that one, so the others must
    // already be empty. Open also assumes a capacity of 8 without checking.
    g_recycled = new (entries) RecycledEntries{g_recycled};
    entries = nullptr;
}

void CVariableMap::Grow() {
    CVariableMapEntry* old = entries;
    const std::int32_t oldCapacity = capacity;
    SetCapacity(*this, capacity * 2);
    entries = AllocEntries(capacity);
    // Insert counts each entry again. It does not grow again meanwhile: a table of 8 grows with
    // five entries, below the new threshold of 9.
    count = 0;
    for (std::int32_t i = 0; i < oldCapacity; ++i) {
        if (old[i].hash > 0) Insert(old[i].key, old[i].value);
    }
    MemoryManager_Free(old);
}

std::int32_t CVariableMap::IndexBeyondHome(std::int32_t hash) const {
    // The home entry has been compared: an empty one ends the search, a full one is passed.
    std::int32_t index = hash & mask;
    if (entries[index].hash == 0) return -1;
    index = (index + 1) & mask;
    for (std::int32_t distance = 1; entries[index].hash != 0; ++distance) {
        const CVariableMapEntry& entry = entries[index];
        if (entry.hash == hash) return index;
        // A resident nearer its home than this would have been displaced by the key, so the key is
        // absent.
        if (distance > ((capacity + index - (entry.hash & mask)) & mask)) return -1;
        index = (index + 1) & mask;
    }
    return -1;
}

RValue* CVariableMap::FindBeyondHome(std::int32_t hash) const {
    const std::int32_t index = IndexBeyondHome(hash);
    return index < 0 ? nullptr : entries[index].value;
}

[[gnu::always_inline]] inline std::int32_t CVariableMap::Probe(std::int32_t hash,
                                                               std::int32_t* distance) const {
    std::int32_t index = hash & mask;
    *distance = 0;
    for (;;) {
        const CVariableMapEntry& resident = entries[index];
        if (resident.hash == hash || resident.hash == 0) return index;
        // Strictly less, as in PlaceAbsent: on a tie the probe goes on, so the index returned is
        // one where placement puts the new key at once.
        if (((capacity + index - (resident.hash & mask)) & mask) < *distance) return index;
        index = (index + 1) & mask;
        ++*distance;
    }
}

[[gnu::always_inline]] inline void CVariableMap::PlaceAbsent(CVariableMapEntry carried, std::int32_t index,
                                                             std::int32_t distance) {
    for (;;) {
        CVariableMapEntry& resident = entries[index];
        if (resident.hash == 0) {
            resident = carried;
            return;
        }
        const std::int32_t residentDistance = (capacity + index - (resident.hash & mask)) & mask;
        // In a table of 8, keys 0, 1 and 8 have homes 1, 2 and 1. With 0 and 1 in place, 8 reaches
        // entry 2 at distance 1, takes it from key 1 at distance 0, and key 1 moves on to entry 3.
        if (residentDistance < distance) {
            const CVariableMapEntry displaced = resident;
            resident = carried;
            carried = displaced;
            distance = residentDistance;
        }
        index = (index + 1) & mask;
        ++distance;
    }
}

void CVariableMap::Insert(std::int32_t key, RValue* value) {
    // Checked before the probe, so even replacing a value can grow the table; FindOrEnter grows
    // only for a key not present.
    if (count > growThreshold) Grow();
    const std::int32_t hash = Hash(key);
    std::int32_t distance = 0;
    const std::int32_t index = Probe(hash, &distance);
    if (entries[index].hash == hash) {
        entries[index].value = value;
        return;
    }
    ++count;
    PlaceAbsent(CVariableMapEntry{value, key, hash}, index, distance);
}

std::int32_t CVariableMap::FindOrEnter(std::int32_t key, bool* entered) {
    const std::int32_t hash = Hash(key);
    std::int32_t distance = 0;
    std::int32_t index = Probe(hash, &distance);
    *entered = entries[index].hash != hash;
    if (!*entered) return index;
    // Insert grows before it places: a grown table places from the key's new home.
    if (count > growThreshold) {
        Grow();
        index = Probe(hash, &distance);
    }
    ++count;
    PlaceAbsent(CVariableMapEntry{nullptr, key, hash}, index, distance);
    // The index holds until a later insertion displaces the entry or grows the table.
    return index;
}

} // namespace vornak
