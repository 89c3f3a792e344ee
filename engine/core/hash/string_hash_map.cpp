/*
 * Keeps text keys in one power-of-two array, where an entry sits at or after its hash's home slot,
 * wrapping at the end. Insertion grows the array first if needed, then walks from the home slot
 * and gives each contested slot to the entry farther from home. Both look-ups share one walk that
 * relies on this order to stop early, and on an empty slot being left.
 */
#include "engine/core/hash/string_hash_map.h"

#include <cstring>
#include <utility>

#include "engine/core/hash/murmur_hash.h"

namespace vornak {
namespace {

// Steps from the hash's home slot to this one, around the end: with capacity 8, home 6 and slot 1
// give (8 + 1 - 6) & 7 = 3.
std::int32_t Distance(const StringHashMap* map, std::int32_t slot, std::int32_t hash) {
    return (map->capacity + slot - (hash & map->mask)) & map->mask;
}

void Place(StringHashMap* map, StringHashEntry entry) {
    std::int32_t slot = entry.hash & map->mask;
    std::int32_t distance = 0;
    for (;;) {
        StringHashEntry& resident = map->entries[static_cast<std::size_t>(slot)];
        if (resident.hash == 0) {
            resident = entry;
            return;
        }
        const std::int32_t residentDistance = Distance(map, slot, resident.hash);
        if (resident.hash == entry.hash && residentDistance == distance &&
            std::strcmp(resident.key, entry.key) == 0) {
            resident.value = entry.value;
            // StringHash_Insert counted a new entry before placing it; a replaced value takes that
            // back.
            --map->count;
            return;
        }
        if (residentDistance < distance) {
            std::swap(resident, entry);
            distance = residentDistance;
        }
        slot = (slot + 1) & map->mask;
        ++distance;
    }
}

template <typename Matches> std::int32_t Probe(const StringHashMap* map, const char* key, Matches matches) {
    if (map->capacity == 0) return -1;
    const std::int32_t hash = StringHashMap_Hash(key);
    std::int32_t slot = hash & map->mask;
    for (std::int32_t distance = 0;; ++distance) {
        const StringHashEntry& resident = map->entries[static_cast<std::size_t>(slot)];
        // Placement does not pass a resident nearer its home than the carried entry, so meeting
        // one proves the key absent.
        if (resident.hash == 0 || distance > Distance(map, slot, resident.hash)) return -1;
        if (resident.hash == hash && matches(resident)) return resident.value;
        slot = (slot + 1) & map->mask;
    }
}

void Allocate(StringHashMap* map, std::int32_t capacity) {
    map->capacity = capacity;
    map->mask = capacity - 1;
    // Truncated: 8 gives 4. Insertion grows only once count is above this, so five entries fit in
    // 8 and a sixth doubles the array.
    map->growThreshold = static_cast<std::int32_t>(capacity * 0.6);
    map->entries.assign(static_cast<std::size_t>(capacity), StringHashEntry{0, nullptr, 0});
}

} // namespace

std::int32_t StringHashMap_Hash(const char* key) {
    const auto hash = static_cast<std::int32_t>(String_Hash(key) & 0x7FFFFFFFu);
    return hash == 0 ? 1 : hash;
}

void StringHashMap_Init(StringHashMap* map, std::int32_t capacity) {
    std::int32_t rounded = 8;
    while (rounded < capacity)
        rounded *= 2;
    map->count = 0;
    Allocate(map, rounded);
}

void StringHash_Insert(StringHashMap* map, const char* key, std::int32_t value) {
    if (map->capacity == 0) StringHashMap_Init(map);
    if (map->growThreshold < map->count) StringHashMap_Grow(map);
    ++map->count;
    Place(map, StringHashEntry{value, key, StringHashMap_Hash(key)});
}

void StringHashMap_Grow(StringHashMap* map) {
    std::vector<StringHashEntry> old = std::move(map->entries);
    Allocate(map, map->capacity * 2);
    for (const StringHashEntry& entry : old) {
        // Place does not raise count, so the total carries over unchanged.
        if (entry.hash > 0) Place(map, entry);
    }
}

std::int32_t StringHashMap_Find(const StringHashMap* map, const char* key) {
    return Probe(map, key, [](const StringHashEntry&) { return true; });
}

std::int32_t StringHashMap_FindKey(const StringHashMap* map, const char* key) {
    return Probe(map, key, [key](const StringHashEntry& entry) { return std::strcmp(entry.key, key) == 0; });
}

const StringHashEntry* StringHashMap_NthUsed(const StringHashMap* map, std::int32_t n) {
    for (const StringHashEntry& entry : map->entries) {
        // The hash test comes first, so only used entries count n down.
        if (entry.hash > 0 && n-- == 0) return &entry;
    }
    return nullptr;
}

} // namespace vornak
