#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vornak {

class CInstance;

/// The instances of one object list, in the order they were added. Taking one out leaves a hole
/// in its slot, so that a walk by slot, which re-reads the slot count each turn to reach the
/// instances its visits add, keeps its place while instances come and go; Tidy closes the holes
/// up, in order, between such walks. Between walks at most half the slots are holes, so removal
/// costs O(1) amortised and a walk pays at most one skipped hole per instance.
class ObjectInstanceList {
  public:
    /// Slots, holes included: the bound of a walk by slot.
    std::size_t SlotCount() const { return m_slots.size(); }
    /// The instance in `slot`; null for a hole.
    CInstance* Slot(std::size_t slot) const { return m_slots[slot]; }
    /// The instances, holes left out.
    std::size_t Count() const { return m_slots.size() - m_holes; }
    bool Empty() const { return Count() == 0; }
    /// The first instance, holes left out; null when there is none. Found once and kept until
    /// that instance leaves or the list is cleared: an append goes after it and closing up keeps
    /// the order, so nothing else can put another instance before it.
    CInstance* First() const {
        if (m_first == nullptr) m_first = FindFirst();
        return m_first;
    }

    /// Appends the instance and answers its slot.
    std::int32_t Append(CInstance* instance) {
        m_slots.push_back(instance);
        return static_cast<std::int32_t>(m_slots.size() - 1);
    }
    /// Leaves a hole in the instance's slot.
    void Vacate(std::int32_t slot);
    /// Drops the holes at the end and, once the holes are half the slots, closes up the rest,
    /// telling each moved instance its new slot. Never during a walk by slot.
    void Tidy();
    /// Forgets every instance; their places are the caller's to forget.
    void Clear();

    /// Visits the instances in order, skipping holes; for walks that run no game code, which
    /// could take instances out under it (the others walk by slot under an ObjectListWalk).
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CInstance*;
        using difference_type = std::ptrdiff_t;
        using pointer = CInstance* const*;
        using reference = CInstance* const&;

        Iterator() = default;
        Iterator(CInstance* const* at, CInstance* const* end) : m_at(at), m_end(end) { SkipHoles(); }
        reference operator*() const { return *m_at; }
        Iterator& operator++() {
            ++m_at;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

      private:
        void SkipHoles() {
            while (m_at != m_end && *m_at == nullptr)
                ++m_at;
        }

        CInstance* const* m_at = nullptr;
        CInstance* const* m_end = nullptr;
    };
    Iterator begin() const { return {m_slots.data(), m_slots.data() + m_slots.size()}; }
    Iterator end() const { return {m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size()}; }

  private:
    CInstance* FindFirst() const;

    std::vector<CInstance*> m_slots;
    std::size_t m_holes = 0;
    /// First's answer; null when it is to be found again.
    mutable CInstance* m_first = nullptr;
};

} // namespace vornak
