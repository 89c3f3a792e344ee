#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vornak::gpu {

/// Slots behind the device's handles. A handle packs the slot (low 24 bits, plus one so that 0
/// names nothing) with the slot's generation (high 8 bits), so a handle kept after its object was
/// destroyed is refused even when the slot has been reused since.
template <typename Info> class HandleTable {
  public:
    static constexpr uint32_t kSlotBits = 24;
    static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

    struct Entry {
        uint32_t handle;
        uint32_t slot;
    };

    /// Takes a free slot; nullopt when all 2^24 - 1 slots are live.
    std::optional<Entry> Add(const Info& info) {
        uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else if (m_slots.size() < kSlotMask) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.push_back({});
        } else {
            return std::nullopt;
        }
        Slot& s = m_slots[slot];
        s.info = info;
        s.live = true;
        return Entry{HandleOf(slot), slot};
    }

    /// The slot of a live handle, or nullopt.
    std::optional<uint32_t> Find(uint32_t handle) const {
        uint32_t index = handle & kSlotMask;
        if (index == 0 || index > m_slots.size()) return std::nullopt;
        uint32_t slot = index - 1;
        if (!m_slots[slot].live || HandleOf(slot) != handle) return std::nullopt;
        return slot;
    }

    const Info& InfoOf(uint32_t slot) const { return m_slots[slot].info; }

    void Remove(uint32_t slot) {
        Slot& s = m_slots[slot];
        s.live = false;
        ++s.generation;
        m_free.push_back(slot);
    }

  private:
    struct Slot {
        Info info{};
        uint8_t generation = 0;
        bool live = false;
    };

    uint32_t HandleOf(uint32_t slot) const {
        return (uint32_t{m_slots[slot].generation} << kSlotBits) | (slot + 1);
    }

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

} // namespace vornak::gpu
