#include "engine/ds/ds_priority_min_index.h"

#include <cmath>

namespace vornak {

void DsPriorityMinIndex::Clear() {
    m_heap.clear();
    m_indexOf.clear();
    m_tieKnown = false;
}

void DsPriorityMinIndex::Place(std::size_t index, const Node& node) {
    m_heap[index] = node;
    m_indexOf[static_cast<std::size_t>(node.position)] = index;
}

void DsPriorityMinIndex::SiftUp(std::size_t index) {
    const Node node = m_heap[index];
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (!Before(node, m_heap[parent])) break;
        Place(index, m_heap[parent]);
        index = parent;
    }
    Place(index, node);
}

void DsPriorityMinIndex::SiftDown(std::size_t index) {
    const Node node = m_heap[index];
    const std::size_t size = m_heap.size();
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= size) break;
        if (child + 1 < size && Before(m_heap[child + 1], m_heap[child])) ++child;
        if (!Before(m_heap[child], node)) break;
        Place(index, m_heap[child]);
        index = child;
    }
    Place(index, node);
}

void DsPriorityMinIndex::Restore(std::size_t index) {
    if (index > 0 && Before(m_heap[index], m_heap[(index - 1) / 2])) {
        SiftUp(index);
    } else {
        SiftDown(index);
    }
}

void DsPriorityMinIndex::Insert(std::int32_t position, double key) {
    if (static_cast<std::size_t>(position) >= m_indexOf.size())
        m_indexOf.resize(static_cast<std::size_t>(position) + 1);
    KeyTouched(key);
    m_heap.push_back({key, position});
    SiftUp(m_heap.size() - 1);
}

void DsPriorityMinIndex::TakeOut(std::size_t index) {
    const Node last = m_heap.back();
    m_heap.pop_back();
    if (index == m_heap.size()) return;
    Place(index, last);
    Restore(index);
}

void DsPriorityMinIndex::RemoveFillingFromLast(std::int32_t position, std::int32_t last) {
    KeyTouched(m_heap[m_indexOf[static_cast<std::size_t>(position)]].key);
    if (position == last) {
        TakeOut(m_indexOf[static_cast<std::size_t>(position)]);
        return;
    }
    // The last entry's node goes and the leaving entry's node takes its key: the same entries as
    // moving the last node to the leaving position, but when both keys are equal (a drain of
    // many equal keys) the node at the top stays where it is instead of sinking and another
    // rising back to the top.
    const std::size_t from = m_indexOf[static_cast<std::size_t>(last)];
    const double key = m_heap[from].key;
    TakeOut(from);
    const std::size_t index = m_indexOf[static_cast<std::size_t>(position)];
    // Taking the last node out kept the heap in order: a node whose key stays stays where it is.
    if (m_heap[index].key == key) return;
    m_heap[index].key = key;
    Restore(index);
}

void DsPriorityMinIndex::Change(std::int32_t position, double key) {
    const std::size_t index = m_indexOf[static_cast<std::size_t>(position)];
    m_tieKnown = false;
    m_heap[index].key = key;
    Restore(index);
}

bool DsPriorityMinIndex::NearTieBelow(std::size_t index, double top, double epsilon) const {
    if (index >= m_heap.size()) return false;
    const double key = m_heap[index].key;
    // Keys below a node are never smaller, so a key beyond the tolerance ends the branch.
    if (!(epsilon >= std::fabs(key - top))) return false;
    if (key != top) return true;
    return NearTieBelow(2 * index + 1, top, epsilon) || NearTieBelow(2 * index + 2, top, epsilon);
}

bool DsPriorityMinIndex::HasNearTie(double epsilon) const {
    const double top = m_heap.front().key;
    if (!m_tieKnown || top != m_tieKey || epsilon != m_tieEpsilon) {
        // The top's own key is the top: the search starts at its children.
        m_tie = NearTieBelow(1, top, epsilon) || NearTieBelow(2, top, epsilon);
        m_tieKey = top;
        m_tieEpsilon = epsilon;
        m_tieKnown = true;
    }
    return m_tie;
}

} // namespace vornak
