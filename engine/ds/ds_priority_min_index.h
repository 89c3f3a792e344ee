#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ds/ds_priority_rows.h"

namespace vornak {

/// The positions of a priority queue whose priorities are all plain numbers, ordered by
/// (priority, position): its top is the item a scan for the minimum picks when no two
/// priorities lie within the comparison tolerance without being equal.
///
/// A queue is mostly filled and then drained whole, each key held by one or a few positions (a
/// frame's draw requests keyed by where they stand). Such a fill is only noted, and sorted by key
/// once at the first question; the drain then takes the entries of the front key in position
/// order. The last position, which fills each gap, is the highest of its key, so within the front
/// key it is the next top once it moves, and elsewhere its order matters only once its key is the
/// front. Anything else (a fill of thousands, a take other than the top's, a change, an add below
/// the front key or in the middle of many sorted entries) hands every entry to the rows
/// (DsPriorityRows), which serve until the index is empty again. Storage only grows.
class DsPriorityMinIndex {
  public:
    /// Empties the index.
    void Clear();
    /// Position `position` (the next one, above every other) enters with `key`.
    void Insert(std::int32_t position, double key) {
        if (m_mode == Mode::kFilling && m_entries.size() < kMostSorted) [[likely]] {
            m_entries.push_back({key, position});
            return;
        }
        InsertElsewhere(position, key);
    }
    /// Takes out the entry of `position`; the entry of `last`, the highest position, moves into
    /// it (as the queue fills a gap with its last item).
    void RemoveFillingFromLast(std::int32_t position, std::int32_t last) {
        if (m_mode == Mode::kDraining && TakeTop(position, last)) [[likely]]
            return;
        if (m_mode == Mode::kRows) {
            m_rows.RemoveFillingFromLast(position, last);
            if (last == 0) Restart();
            return;
        }
        RemoveElsewhere(position, last);
    }
    /// While a sorted drain goes on and no key lies within `epsilon` of the top's without being
    /// equal: takes the top off as RemoveFillingFromLast(Top(), last) does and gives its position.
    /// Otherwise -1, with nothing done.
    std::int32_t TakeClearTop(double epsilon, std::int32_t last) {
        if (m_mode != Mode::kDraining || HasNearTie(epsilon)) return -1;
        const std::int32_t top = m_group[m_groupHead].position;
        TakeTop(top, last);
        return top;
    }
    /// The entry of `position` takes `key`.
    void Change(std::int32_t position, double key);

    /// The position with the smallest key, the lowest such position among equal keys. Not empty.
    std::int32_t Top() {
        if (m_mode == Mode::kDraining) [[likely]]
            return m_group[m_groupHead].position;
        return m_mode == Mode::kRows ? m_rows.Top() : TopUnsorted();
    }
    /// Whether some key differs from the top's but lies within `epsilon` of it. Not empty.
    bool HasNearTie(double epsilon) {
        if (m_mode == Mode::kDraining) [[likely]]
            return m_front < m_entries.size() &&
                   DsPriority_NearTie(m_group[m_groupHead].key, m_entries[m_front].key, epsilon);
        return m_mode == Mode::kRows ? m_rows.HasNearTie(epsilon) : HasNearTieUnsorted(epsilon);
    }

  private:
    /// The largest fill sorted: a sort of more mispredicts more than the rows cost.
    static constexpr std::size_t kMostSorted = 2048;
    /// m_entryAt's mark of a position whose entry is in the group.
    static constexpr std::int32_t kInGroup = -1;

    struct Entry {
        double key;
        std::int32_t position;
    };
    enum class Mode {
        /// m_entries holds position i at index i, in no key order.
        kFilling,
        /// m_group[m_groupHead..] holds the front key's entries by position; m_entries[m_front..]
        /// the greater keys', sorted by key. m_entryAt finds the entry of each position there.
        kDraining,
        /// m_rows holds every entry.
        kRows,
    };

    /// Insert but for a fill noted, and RemoveFillingFromLast of a fill or of a sorted drain's
    /// entry other than the top's.
    void InsertElsewhere(std::int32_t position, double key);
    void RemoveElsewhere(std::int32_t position, std::int32_t last);
    /// Top and HasNearTie of a fill, sorted first.
    std::int32_t TopUnsorted();
    bool HasNearTieUnsorted(double epsilon);
    /// Sorts the fill by key and takes up its front key.
    void StartDrain();
    /// Moves the entries of the next key from the sorted entries to the group, by position.
    void TakeUpFrontKey();
    /// Takes the top at `position` off the front, or false when `position` is not the top's.
    bool TakeTop(std::int32_t position, std::int32_t last) {
        if (m_group[m_groupHead].position != position) return false;
        ++m_groupHead;
        if (position != last) {
            const std::int32_t moved = m_entryAt[static_cast<std::size_t>(last)];
            if (moved == kInGroup) {
                // The highest position of the front key, now its lowest: the next top.
                m_group[--m_groupHead] = {m_group.back().key, position};
                m_group.pop_back();
            } else {
                m_entries[static_cast<std::size_t>(moved)].position = position;
                m_entryAt[static_cast<std::size_t>(position)] = moved;
            }
        }
        if (m_groupHead == m_group.size()) GroupTaken();
        return true;
    }
    /// The front key's entries are all taken: the next key's come up, or the index is empty.
    void GroupTaken();
    /// Adds `position` among the sorted entries, or false when that would shift or share too much.
    bool InsertSorted(std::int32_t position, double key);
    /// Hands the entries to the rows.
    void ToRows();
    /// Empty again: the next fill is only noted.
    void Restart();

    Mode m_mode = Mode::kFilling;
    std::vector<Entry> m_entries;
    std::size_t m_front = 0;
    std::vector<std::int32_t> m_entryAt;
    std::vector<Entry> m_group;
    std::size_t m_groupHead = 0;
    /// Each position's key, while the entries go to the rows.
    std::vector<double> m_keyAt;
    DsPriorityRows m_rows;
};

} // namespace vornak
