#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ds/ds_priority_lane.h"

namespace vornak {

/// Whether `next`, the smallest key above the top's, lies within `epsilon` of `top`: a scan
/// comparing with that tolerance could then pick another item than the top.
inline bool DsPriority_NearTie(double top, double next, double epsilon) {
    return epsilon >= std::fabs(next - top);
}

/// The minimum index (DsPriorityMinIndex) for any mix of changes, and for keys that many
/// positions share. The positions of each distinct key form a row (a lane), and the rows a
/// binary min-heap by key, so with few distinct keys (a frame's draw requests at a few depths)
/// most changes leave the heap as it is and touch the ends of a row. Storage only grows until
/// Clear; nothing else allocates, and an emptied index keeps its rows for the next fill.
class DsPriorityRows {
  public:
    /// Empties the index.
    void Clear();
    /// Position `position` (the next one, above every other) enters with `key`.
    void Insert(std::int32_t position, double key);
    /// Takes out the entry of `position`; the entry of `last`, the highest position, moves into
    /// it (as the queue fills a gap with its last item).
    void RemoveFillingFromLast(std::int32_t position, std::int32_t last);
    /// The entry of `position` takes `key`.
    void Change(std::int32_t position, double key);

    /// The position with the smallest key, the lowest such position among equal keys. Not empty.
    std::int32_t Top() const { return m_lanes[static_cast<std::size_t>(m_order.front())].Min(); }
    /// Whether some key differs from the top's but lies within `epsilon` of it, where a scan
    /// comparing with that tolerance could pick another item: the nearest such key is the next
    /// row's.
    bool HasNearTie(double epsilon) const {
        if (m_order.size() < 2) return false;
        const double top = m_rows[static_cast<std::size_t>(m_order[0])].key;
        double next = m_rows[static_cast<std::size_t>(m_order[1])].key;
        if (m_order.size() > 2) next = std::min(next, m_rows[static_cast<std::size_t>(m_order[2])].key);
        return DsPriority_NearTie(top, next, epsilon);
    }

  private:
    struct Row {
        double key;
        /// The row's index in m_order.
        std::size_t order;
    };

    /// The row of `key`, made if there is none.
    std::int32_t RowFor(double key);
    std::int32_t MakeRow(double key, std::size_t bucket);
    void Enter(std::int32_t position, std::int32_t row);
    /// Takes `position` out of its row, and the row out of the index if that empties it.
    void Leave(std::int32_t position);
    void DropRow(std::int32_t row);

    bool Before(std::int32_t a, std::int32_t b) const { return m_rows[a].key < m_rows[b].key; }
    void PlaceRow(std::size_t index, std::int32_t row);
    void SiftRowUp(std::size_t index);
    void SiftRowDown(std::size_t index);

    /// The key table: open addressing from a key to its row, -1 for a free bucket.
    std::size_t Bucket(double key) const;
    std::size_t FindBucket(double key) const;
    void Grow();
    void Forget(std::int32_t row);

    std::vector<Row> m_rows;
    /// Each row's positions.
    std::vector<DsPositionLane> m_lanes;
    std::vector<std::int32_t> m_freeRows;
    /// The rows in use as a binary min-heap by key (keys are distinct).
    std::vector<std::int32_t> m_order;
    std::vector<std::int32_t> m_table;
    unsigned m_tableShift = 0;
    /// The row the last insert went to, or -1: adds come in runs of one key.
    std::int32_t m_lastRow = -1;
    /// Per position: its row, and its slot there.
    std::vector<std::int32_t> m_rowOf;
    DsLaneSlots m_slots;
};

} // namespace vornak
