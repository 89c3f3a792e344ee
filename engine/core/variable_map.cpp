/*
 * Maps int32 keys to RValue pointers in an open-addressing table with linear probing, where a hash
 * of 0 marks an empty slot. Insert lets an entry far from its home slot (hash & mask) push out one
 * that sits closer, and lookups rely on that order to end a miss early. Open must run before
 * lookups and inserts; Close frees the table but not the values.
 */
#include "engine/core/variable_map.h"

#include <new>

#include "engine/core/memory_manager.h"

namespace vornak {
namespace {

constexpr const char* kAllocTag = "Platform/MemoryManager";
constexpr int kEntriesLine = 70;

// Insert and the lookups read hash 0 as empty, so the block has to arrive zeroed.
CVariableMapEntry* AllocEntries(std::int32_t capacity) {
    return static_cast<CVariableMapEntry*>(MemoryManager_Alloc(
        static_cast<size_t>(capacity) * sizeof(CVariableMapEntry), kAllocTag, kEntriesLine, true));
}

// Capacity must be a power of two for the mask to reach every slot. With 64, the mask is 63 and
// the threshold 38.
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
    entries = AllocEntries(kInitialCapacity);
}

void CVariableMap::Close() {
    MemoryManager_Free(entries);
    entries = nullptr;
    count = 0;
}

void CVariableMap::Grow() {
    CVariableMapEntry* old = entries;
    const std::int32_t oldCapacity = capacity;
    SetCapacity(*this, capacity * 2);
    entries = AllocEntries(capacity);
    // Insert counts each entry again as it finds its new slot.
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
        // Insert would have displaced a resident closer to home than this, so the hash is absent.
        // With capacity 8, hash 10 has home 2; meeting an entry at its own home 3 ends the search.
        if (distance > ((capacity + index - (entry.hash & mask)) & mask)) return -1;
        index = (index + 1) & mask;
    }
    return -1;
}

RValue* CVariableMap::FindBeyondHome(std::int32_t hash) const {
    const std::int32_t index = IndexBeyondHome(hash);
    return index < 0 ? nullptr : entries[index].value;
}

RValue* CVariableMap::FindRemembering(std::int32_t hash, std::int32_t* hint) const {
    // `hash` must not be 0, the empty mark. The hint is written only on a hit, and a later Insert
    // may move the entry away from it.
    std::int32_t index = hash & mask;
    if (entries[index].hash != hash) index = IndexBeyondHome(hash);
    if (index < 0) return nullptr;
    *hint = index;
    return entries[index].value;
}

void CVariableMap::Insert(std::int32_t key, RValue* value) {
    if (count > growThreshold) Grow();
    ++count;
    CVariableMapEntry carried{value, key, Hash(key)};
    std::int32_t index = carried.hash & mask;
    std::int32_t distance = 0;
    for (;;) {
        CVariableMapEntry& resident = entries[index];
        if (resident.hash == 0) {
            resident = carried;
            return;
        }
        // Adding capacity handles wrapping: with capacity 8, home 7 and index 1, the distance is
        // 2.
        const std::int32_t residentDistance = (capacity + index - (resident.hash & mask)) & mask;
        if (residentDistance < distance) {
            const CVariableMapEntry displaced = resident;
            resident = carried;
            carried = displaced;
            distance = residentDistance;
        } else if (residentDistance == distance && resident.hash == carried.hash &&
                   resident.key == carried.key) {
            resident.value = carried.value;
            // A duplicate key only swaps the value pointer, so the count taken above is undone.
            --count;
            return;
        }
        index = (index + 1) & mask;
        ++distance;
    }
}

} // namespace vornak
