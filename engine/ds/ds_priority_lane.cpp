/*
 * Keeps a set of queue positions in one vector, read either as an ascending run starting at m_head
 * or as a min-heap rooted at index 0. Changes the header's inline paths cannot settle at the run's
 * end land here; one that would shift too much converts the run, then goes on as a heap operation.
 * Slots are written only in heap form, mean nothing for a run, and must already be sized to cover
 * the positions held.
 */
#include "engine/ds/ds_priority_lane.h"

#include <algorithm>

namespace vornak {

namespace {
/// The most entries a change in the middle of a run shifts; beyond it the run becomes a heap.
constexpr std::size_t kMostShifted = 64;
/// Taken entries left at the front of a run before it moves down over them: at least this many,
/// and no fewer than the entries that move, so each entry moves O(1) times on average.
constexpr std::size_t kRoomBeforeMove = 32;
} // namespace

void DsPositionLane::Clear() {
    m_items.clear();
    m_head = 0;
    m_heap = false;
}

void DsPositionLane::MoveToFront() {
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
    m_head = 0;
}

// Heap arithmetic counts from index 0, so the taken entries in front must go before slots are
// noted. No sifting is needed: in ascending order each parent is already below its children.
void DsPositionLane::BecomeHeap(DsLaneSlots& slots) {
    MoveToFront();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        slots[static_cast<std::size_t>(m_items[i])] = static_cast<std::int32_t>(i);
    m_heap = true;
}

void DsPositionLane::PushInside(std::int32_t position, DsLaneSlots& slots) {
    if (!m_heap) {
        if (m_head > 0 && position < m_items[m_head]) {
            m_items[--m_head] = position;
            return;
        }
        const std::size_t end = m_items.size();
        const auto above = static_cast<std::size_t>(
            std::upper_bound(m_items.begin() + static_cast<std::ptrdiff_t>(m_head), m_items.end(), position) -
            m_items.begin());
        if (end - above <= kMostShifted) {
            // Few entries move: one by one, without a call.
            m_items.push_back(m_items.back());
            // Runs from the top down so no entry is overwritten before it is copied. Adding 4 to
            // 2, 5, 9: the push gives 2, 5, 9, 9, the loop 2, 5, 5, 9, and the store 2, 4, 5, 9.
            for (std::size_t i = end - 1; i > above; --i)
                m_items[i] = m_items[i - 1];
            m_items[above] = position;
            return;
        }
        BecomeHeap(slots);
    }
    m_items.push_back(position);
    SiftUp(m_items.size() - 1, slots);
}

void DsPositionLane::RemoveInside(std::int32_t position, DsLaneSlots& slots) {
    if (m_heap) {
        HeapRemove(static_cast<std::size_t>(slots[static_cast<std::size_t>(position)]), slots);
        return;
    }
    if (m_items[m_head] == position) {
        ++m_head;
        // With 100 entries, the move down waits until 50 are taken.
        if (Empty()) {
            Clear();
        } else if (m_head >= kRoomBeforeMove && 2 * m_head >= m_items.size()) {
            MoveToFront();
        }
        return;
    }
    const auto at = static_cast<std::size_t>(
        std::lower_bound(m_items.begin() + static_cast<std::ptrdiff_t>(m_head), m_items.end(), position) -
        m_items.begin());
    if (m_items.size() - at <= kMostShifted) {
        for (std::size_t i = at + 1; i < m_items.size(); ++i)
            m_items[i - 1] = m_items[i];
        m_items.pop_back();
        return;
    }
    BecomeHeap(slots);
    HeapRemove(static_cast<std::size_t>(slots[static_cast<std::size_t>(position)]), slots);
}

void DsPositionLane::HeapRemove(std::size_t index, DsLaneSlots& slots) {
    const std::int32_t last = m_items.back();
    m_items.pop_back();
    if (m_items.empty()) {
        Clear();
        return;
    }
    // The removed entry was the last and is already popped; placing at this index would write past
    // the end.
    if (index == m_items.size()) return;
    Place(index, last, slots);
    // The filler may come from another subtree and be below its new parent. Removing 11 from 1,
    // 10, 2, 11, 12, 3, 4 puts 4 under 10, so it must rise.
    if (index > 0 && last < m_items[(index - 1) / 2]) {
        SiftUp(index, slots);
    } else {
        SiftDown(index, slots);
    }
}

void DsPositionLane::Place(std::size_t index, std::int32_t position, DsLaneSlots& slots) {
    m_items[index] = position;
    slots[static_cast<std::size_t>(position)] = static_cast<std::int32_t>(index);
}

void DsPositionLane::SiftUp(std::size_t index, DsLaneSlots& slots) {
    const std::int32_t position = m_items[index];
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (m_items[parent] < position) break;
        Place(index, m_items[parent], slots);
        index = parent;
    }
    // Needed even when nothing moved: a newly pushed entry gets its slot here.
    Place(index, position, slots);
}

void DsPositionLane::SiftDown(std::size_t index, DsLaneSlots& slots) {
    const std::int32_t position = m_items[index];
    const std::size_t size = m_items.size();
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= size) break;
        // The smaller child must rise, as it becomes the other's parent.
        if (child + 1 < size && m_items[child + 1] < m_items[child]) ++child;
        if (position < m_items[child]) break;
        Place(index, m_items[child], slots);
        index = child;
    }
    Place(index, position, slots);
}

} // namespace vornak
