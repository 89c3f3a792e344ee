#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/hash/int_hash_map.h"

namespace vornak {

class CInstance;

/// A flat open-addressing index from instance id to the first node of that id in the id map.
/// The id map keeps its fixed bucket array, whose iteration order game code sees; this index
/// grows with the instance count so that a look-up stays one or two probes at any count.
/// Main thread only.
class InstanceIdIndex {
  public:
    using Node = IntHashMap<CInstance*>::Node;

    /// The node recorded for `id`, or null.
    Node* Find(std::int32_t id) const;
    /// Records `node` under its key unless the key already has a node (the first one wins).
    void Insert(Node* node);
    /// Records `node` in place of whatever `id` had; null forgets the id.
    void Replace(std::int32_t id, Node* node);
    void Clear();
    std::int32_t Count() const { return m_count; }

  private:
    struct Slot {
        std::int32_t key;
        Node* node; ///< null: the slot is free
    };

    std::uint32_t Home(std::int32_t key) const;
    /// The slot holding `key`, or the free slot where it would go.
    std::uint32_t Probe(std::int32_t key) const;
    void Erase(std::uint32_t slot);
    void Grow();

    std::vector<Slot> m_slots;
    std::uint32_t m_mask = 0;
    std::uint32_t m_shift = 32;
    std::int32_t m_count = 0;
};

} // namespace vornak
