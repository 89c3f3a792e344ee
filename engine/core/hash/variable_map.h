#pragma once

#include <cstdint>

namespace vornak {

struct RValue;

/// One entry of a variable map. A stored hash of 0 marks the entry empty.
struct CVariableMapEntry {
    RValue* value;
    std::int32_t key;
    std::int32_t hash;
};

/// The variable map of script objects: open addressing with Robin Hood probing, keyed by
/// variable slot number. The map holds value pointers only; the value nodes belong to the
/// caller (see value_node_pool.h). Main thread only, except for the collector's draining of
/// objects no other code can reach.
class CVariableMap {
  public:
    static constexpr std::int32_t kInitialCapacity = 8;

    /// The stored hash of a slot number. It identifies every non-negative key exactly (the one
    /// key whose hash is 0 lies far beyond any slot number the engine hands out). Its low bits are
    /// the home entry, so the order of a walk, which names listings and for-in follow, is this
    /// hash's.
    static std::int32_t Hash(std::int32_t key) {
        return static_cast<std::int32_t>((1u - static_cast<std::uint32_t>(key) * 0x61C8864Fu) & 0x7FFFFFFFu);
    }

    /// A map of capacity 8 from the memory manager; released with Destroy.
    static CVariableMap* Create();
    /// Frees the entries and the record; the value nodes are the caller's.
    static void Destroy(CVariableMap* map);

    /// A map held inside its owner, closed: a script object keeps its map in its own record, so
    /// that a look-up reads the entries' address and mask from the object instead of loading the
    /// map's record first.
    CVariableMap() = default;
    /// Makes an owned map empty with capacity 8, on entries Recycle kept when there are any.
    void Open();
    /// Frees the entries of an open owned map; the value nodes are the caller's.
    void Close();
    /// Close for an emptied map of capacity 8 on the main thread: its entries are kept for the
    /// next Open, so that instances made and destroyed by the hundred a frame do not allocate a
    /// table each. The collector's thread closes maps with Close.
    void Recycle();

    CVariableMap(const CVariableMap&) = delete;
    CVariableMap& operator=(const CVariableMap&) = delete;

    /// Enters `value` under `key`; a key already present gets the new pointer.
    void Insert(std::int32_t key, RValue* value);
    /// The entry holding `key`; a key not present is first entered with a null value, for the
    /// caller to fill, where Insert would have entered it (so a map fills up as it would by a miss
    /// and an Insert), with one probe in place of their two. `*entered` tells which. The index
    /// is what FindAtHint takes for a hint.
    std::int32_t FindOrEnter(std::int32_t key, bool* entered);
    /// The value under `key`, or null. Only stored hashes are compared: they identify
    /// non-negative keys exactly. The home entry is tried inline, as most keys of a map kept
    /// below 0.6 full sit there; an empty entry holds a null value, so matching its hash of 0
    /// answers null as reaching it does.
    RValue* Find(std::int32_t key) const {
        const std::int32_t hash = Hash(key);
        const CVariableMapEntry& home = entries[hash & mask];
        if (home.hash == hash) [[likely]]
            return home.value;
        return FindBeyondHome(hash);
    }
    /// Find's inline part, for callers that would make no call: the answer when the key's home
    /// entry gives it (as Find, an empty home answers null), false when the probe goes on.
    bool FindAtHome(std::int32_t key, RValue** value) const {
        const std::int32_t hash = Hash(key);
        const CVariableMapEntry& home = entries[hash & mask];
        *value = home.value;
        return home.hash == hash;
    }

    /// Find's inline part through a remembered entry: `hint` is where a map last held the key
    /// (FindOrEnter's answer), in any map of any capacity. That entry answers only when its stored
    /// hash is the key's, which identifies the key exactly, so a hint left by another map, by a
    /// table since grown or by an emptied entry costs the caller's probe alone; false then.
    [[gnu::always_inline]] bool FindAtHint(std::int32_t key, std::int32_t hint, RValue** value) const {
        const CVariableMapEntry& hinted = entries[hint & mask];
        *value = hinted.value;
        return hinted.hash == Hash(key);
    }

    /// Calls `visit(entry)` for each used entry in table order.
    template <typename Visit> void ForEach(Visit&& visit) const {
        std::int32_t left = count;
        for (std::int32_t i = 0; left > 0 && i < capacity; ++i) {
            if (entries[i].hash > 0) {
                --left;
                visit(entries[i]);
            }
        }
    }

    /// Calls `visit(entry)` for each used entry in table order and empties it; the map ends
    /// empty with its capacity kept.
    template <typename Visit> void Drain(Visit&& visit) {
        for (std::int32_t i = 0; count > 0 && i < capacity; ++i) {
            if (entries[i].hash > 0) {
                const CVariableMapEntry taken = entries[i];
                entries[i] = CVariableMapEntry{nullptr, 0, 0};
                --count;
                visit(taken);
            }
        }
    }

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::int32_t mask = 0;
    std::int32_t growThreshold = 0;
    CVariableMapEntry* entries = nullptr;

  private:
    void Grow();
    /// Where a probe for `hash` stops: the key's entry, or the entry a key not present would
    /// take (empty, or holding a key nearer its home); `*distance` is that entry's from the home.
    std::int32_t Probe(std::int32_t hash, std::int32_t* distance) const;
    /// Robin Hood placement of `carried`, a key not present, from `index` at `distance` from its
    /// home; the entry at `index` ends holding it.
    void PlaceAbsent(CVariableMapEntry carried, std::int32_t index, std::int32_t distance);
    /// Find for a key not in its home entry.
    RValue* FindBeyondHome(std::int32_t hash) const;
    /// The entry of a key not in its home entry, or -1.
    std::int32_t IndexBeyondHome(std::int32_t hash) const;
};

} // namespace vornak
