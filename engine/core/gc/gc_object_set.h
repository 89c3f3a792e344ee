#pragma once

#include <cstdint>

namespace vornak {

class WZObjectBase;

/// A remembered set: object pointers in open addressing with Robin Hood probing, capacity a
/// power of two (16 at start) that doubles once the count passes 60 per cent. A stored hash of
/// 0 marks an empty entry. Removal shifts the following displaced entries back, so lookups can
/// stop as soon as the probe distance exceeds an entry's own displacement. Main thread only.
class GCObjectSet {
  public:
    static constexpr std::int32_t kInitialCapacity = 16;

    GCObjectSet();
    ~GCObjectSet();
    GCObjectSet(const GCObjectSet&) = delete;
    GCObjectSet& operator=(const GCObjectSet&) = delete;

    /// The address in units of 16 bytes (31 bits, never 0, which reads as empty). Objects sit
    /// side by side in memory; the bare address bits above 256 bytes would give neighbours one
    /// home entry and pile them into a single long run.
    static std::uint32_t Hash(const WZObjectBase* object);

    /// Enters `object` unless it is there already.
    void Add(WZObjectBase* object);
    bool Contains(const WZObjectBase* object) const { return IndexOf(object) >= 0; }
    /// Takes `object` out when it is there.
    void Remove(const WZObjectBase* object);
    /// Empties the set, keeping its capacity.
    void Clear();

    std::int32_t Count() const { return m_count; }
    std::int32_t Capacity() const { return m_capacity; }

    /// Calls `visit(object)` for every member in table order. `visit` must not change the set.
    template <typename Visit> void ForEach(Visit&& visit) const {
        std::int32_t left = m_count;
        for (std::int32_t i = 0; left > 0 && i < m_capacity; ++i) {
            if (m_entries[i].hash != 0) {
                --left;
                visit(m_entries[i].object);
            }
        }
    }

  private:
    struct Entry {
        WZObjectBase* object;
        std::uint32_t hash;
    };

    std::int32_t IndexOf(const WZObjectBase* object) const;
    std::int32_t Displacement(std::int32_t index) const {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(index) - m_entries[index].hash) &
                                         static_cast<std::uint32_t>(m_mask));
    }
    void InsertNew(Entry entry);
    void Grow();
    void Allocate(std::int32_t capacity);

    Entry* m_entries = nullptr;
    std::int32_t m_capacity = 0;
    std::int32_t m_count = 0;
    std::int32_t m_mask = 0;
};

} // namespace vornak
