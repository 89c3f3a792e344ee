#pragma once

#include <cstdint>
#include <vector>

namespace vornak {

/// A binary min-heap over the positions of a priority queue whose priorities are all plain
/// numbers, ordered by (priority, position): its top is the item a scan for the minimum picks
/// when no two priorities lie within the comparison tolerance without being equal. Positions
/// are tracked so an item can be removed or moved to another position in O(log n). Storage only
/// grows; nothing else allocates.
class DsPriorityMinIndex {
  public:
    /// Empties the index (storage kept).
    void Clear();
    /// Position `position` (the next one, equal to Size()) enters with `key`.
    void Insert(std::int32_t position, double key);
    /// Takes out the entry of `position`; the entry of `last`, the highest position, moves into
    /// it (as the queue fills a gap with its last item).
    void RemoveFillingFromLast(std::int32_t position, std::int32_t last);
    /// The entry of `position` takes `key`.
    void Change(std::int32_t position, double key);

    std::int32_t Size() const { return static_cast<std::int32_t>(m_heap.size()); }
    /// The position with the smallest key, the lowest such position among equal keys. Not empty.
    std::int32_t Top() const { return m_heap.front().position; }
    /// Whether some key differs from the top's but lies within `epsilon` of it, where a scan
    /// comparing with that tolerance could pick another item. Visits only keys within epsilon,
    /// and only once while the top's key stands: taking out items of the top's key (a drain of
    /// many equal keys) keeps the answer.
    bool HasNearTie(double epsilon) const;

  private:
    struct Node {
        double key;
        std::int32_t position;
    };
    static bool Before(const Node& a, const Node& b) {
        return a.key < b.key || (a.key == b.key && a.position < b.position);
    }
    void Place(std::size_t index, const Node& node);
    /// Moves the node at `index` up or down until the heap order holds again.
    void Restore(std::size_t index);
    void SiftUp(std::size_t index);
    void SiftDown(std::size_t index);
    /// Takes the node at `index` out of the heap.
    void TakeOut(std::size_t index);
    bool NearTieBelow(std::size_t index, double top, double epsilon) const;

    /// Forgets the near-tie answer unless `key` is the key it was found for: entries of that key
    /// coming or going leave the keys that differ from it unchanged.
    void KeyTouched(double key) {
        if (key != m_tieKey) m_tieKnown = false;
    }

    std::vector<Node> m_heap;
    /// Heap index of each position.
    std::vector<std::size_t> m_indexOf;
    /// The last near-tie answer, for a top of key `m_tieKey` and tolerance `m_tieEpsilon`.
    mutable bool m_tieKnown = false;
    mutable bool m_tie = false;
    mutable double m_tieKey = 0;
    mutable double m_tieEpsilon = 0;
};

} // namespace vornak
