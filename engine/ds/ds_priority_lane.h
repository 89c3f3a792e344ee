#pragma once

#include <cstdint>
#include <vector>

namespace vornak {

/// Where each position of a priority queue's minimum index sits in its lane's heap: the index of
/// its entry, kept current by a lane while it is a heap.
using DsLaneSlots = std::vector<std::int32_t>;

/// A set of queue positions with its smallest at hand. The positions stay in an ascending run
/// while a change moves few of them: taking the lowest or the highest, adding above the highest
/// or below the lowest where an earlier take left room moves none, and a change in the middle
/// shifts the entries above it while they are few. The first change that would shift more turns
/// the run into a binary min-heap (an ascending run is one already), where every change is
/// O(log n); an emptied lane is a run again. Storage only grows.
class DsPositionLane {
  public:
    bool Empty() const { return m_head == m_items.size(); }
    /// The lowest position. Not empty.
    std::int32_t Min() const { return m_items[m_head]; }
    void Clear();
    void Push(std::int32_t position, DsLaneSlots& slots) {
        if (!m_heap && (Empty() || position > m_items.back())) {
            m_items.push_back(position);
            return;
        }
        PushInside(position, slots);
    }
    /// Takes out `position`, which the lane holds.
    void Remove(std::int32_t position, DsLaneSlots& slots) {
        if (!m_heap && m_items.back() == position && m_items.size() - m_head > 1) {
            m_items.pop_back();
            return;
        }
        RemoveInside(position, slots);
    }

  private:
    /// Push and Remove where the position is not the run's highest.
    void PushInside(std::int32_t position, DsLaneSlots& slots);
    void RemoveInside(std::int32_t position, DsLaneSlots& slots);
    /// Moves the run's entries to the front of the storage.
    void MoveToFront();
    /// Makes the run a heap, its entries' slots noted.
    void BecomeHeap(DsLaneSlots& slots);
    void Place(std::size_t index, std::int32_t position, DsLaneSlots& slots);
    void SiftUp(std::size_t index, DsLaneSlots& slots);
    void SiftDown(std::size_t index, DsLaneSlots& slots);
    void HeapRemove(std::size_t index, DsLaneSlots& slots);

    /// The run is m_items[m_head..]; the heap, m_items whole (m_head is then 0).
    std::vector<std::int32_t> m_items;
    std::size_t m_head = 0;
    bool m_heap = false;
};

} // namespace vornak
