#pragma once

#include <cstdint>
#include <memory>

namespace vornak {

class CCode;

/// One event handler: its code (null runs nothing) and the index of the object that defines it.
/// Owned by the defining object; descendants that inherit it only point at it.
struct CEvent {
    CCode* code = nullptr;
    std::int32_t owner = -1;
};

/// An object's handlers keyed by (event type, subtype): open addressing with Robin Hood linear
/// probing. Lookups allocate nothing. Main thread only.
class CEventMap {
  public:
    struct Entry {
        CEvent* event = nullptr;
        std::int64_t key = 0;
        std::uint32_t hash = 0; ///< 0 marks an empty slot
    };

    explicit CEventMap(std::int32_t capacity = 8);

    /// Type in the high word, subtype in the low word.
    /// Differs from the script: a negative subtype keeps its type (its sign does not spread over
    /// the type word, which made two types share a handler), so every pair has its own key.
    static std::int64_t Key(std::int32_t type, std::int32_t subtype) {
        return static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(type)) << 32) |
            static_cast<std::uint32_t>(subtype));
    }
    /// Never 0, so that every key can be found again.
    static std::uint32_t Hash(std::int64_t key) {
        const std::uint64_t product = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C55ull;
        const std::uint32_t hash = (static_cast<std::uint32_t>(product >> 32) + 1u) & 0x7FFFFFFFu;
        // Differs from the script: a hash of 0 is stored as 1; 0 would read as an empty slot and
        // the key would be lost.
        return hash != 0 ? hash : 1u;
    }

    /// Inline: every dispatch looks its handler up here.
    CEvent* Find(std::int32_t type, std::int32_t subtype) const {
        const std::int64_t key = Key(type, subtype);
        const std::uint32_t hash = Hash(key);
        std::int32_t slot = static_cast<std::int32_t>(hash & m_mask);
        for (std::int32_t distance = 0;; ++distance) {
            const Entry& entry = m_entries[slot];
            if (entry.hash == 0 || distance > Displacement(slot, entry.hash)) return nullptr;
            if (entry.hash == hash && entry.key == key) return entry.event;
            slot = (slot + 1) & m_mask;
        }
    }
    /// Inserts, or replaces the event of an existing key.
    void Insert(std::int32_t type, std::int32_t subtype, CEvent* event);
    /// Removes the entry in `slot` (backward shift).
    void RemoveAt(std::int32_t slot);
    /// Removes every entry for which `drop(entry)` answers true.
    template <typename Drop> void RemoveIf(Drop drop) {
        for (std::int32_t slot = 0; slot < m_capacity;) {
            if (m_entries[slot].hash != 0 && drop(m_entries[slot])) {
                RemoveAt(slot); // a shifted entry may now sit in this slot
            } else {
                ++slot;
            }
        }
    }

    std::int32_t Capacity() const { return m_capacity; }
    std::int32_t Count() const { return m_count; }
    /// Slot access for walks in slot order; empty slots have hash 0.
    const Entry& Slot(std::int32_t slot) const { return m_entries[slot]; }

    /// Advanced by every change of any map (and by object deletion), so that walks holding a
    /// handler or an object can tell when to look it up again.
    static std::uint64_t Changes() { return s_changes; }
    static void NoteChange() { ++s_changes; }

    static std::int32_t TypeOf(std::int64_t key) { return static_cast<std::int32_t>(key >> 32); }
    static std::int32_t SubtypeOf(std::int64_t key) { return static_cast<std::int32_t>(key); }

  private:
    std::int32_t Displacement(std::int32_t slot, std::uint32_t hash) const {
        return (m_capacity + slot - static_cast<std::int32_t>(hash & m_mask)) & m_mask;
    }
    void InsertEntry(Entry carried);
    void Grow();

    std::int32_t m_capacity;
    std::int32_t m_count = 0;
    std::int32_t m_mask;
    std::int32_t m_threshold;
    std::unique_ptr<Entry[]> m_entries;
    static inline std::uint64_t s_changes = 0;
};

} // namespace vornak
