#pragma once

#include <cstdint>
#include <vector>

/// The map from name text to number used for built-in variable names, script variable names and
/// sprite names: open addressing with Robin Hood probing. The map does not copy keys: a key
/// text must outlive its entry. Main thread only.
namespace vornak {

/// A stored hash of 0 marks an empty entry.
struct StringHashEntry {
    std::int32_t value;
    const char* key;
    std::int32_t hash;
};

struct StringHashMap {
    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::int32_t mask = 0;
    std::int32_t growThreshold = 0;
    std::vector<StringHashEntry> entries;
};

/// The stored hash of a key: MurmurHash3 (x86, 32-bit, seed 0) of its bytes, top bit cleared.
/// The one key hashing to 0 is stored as 1, so that no key reads as an empty entry.
std::int32_t StringHashMap_Hash(const char* key);

/// An empty map of `capacity` entries (rounded up to a power of two, at least 8).
void StringHashMap_Init(StringHashMap* map, std::int32_t capacity = 128);
/// Enters (key, value); a key of the same text already present takes the new value.
void StringHash_Insert(StringHashMap* map, const char* key, std::int32_t value);
/// Doubles the capacity and re-enters every entry.
void StringHashMap_Grow(StringHashMap* map);
/// The value of the first entry with the key's hash, -1 when none: the key text is not
/// compared, so two texts of one hash are one key here.
std::int32_t StringHashMap_Find(const StringHashMap* map, const char* key);
/// The value of the entry with the key's hash and text, -1 when none.
std::int32_t StringHashMap_FindKey(const StringHashMap* map, const char* key);
/// The n-th used entry in storage order, or null.
const StringHashEntry* StringHashMap_NthUsed(const StringHashMap* map, std::int32_t n);

} // namespace vornak
