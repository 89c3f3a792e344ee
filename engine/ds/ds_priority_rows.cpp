#include "engine/ds/ds_priority_rows.h"

#include <bit>

namespace vornak {

namespace {
constexpr std::size_t kFirstTableSize = 16;
constexpr std::int32_t kFreeBucket = -1;
} // namespace

void DsPriorityRows::Clear() {
    m_rows.clear();
    m_lanes.clear();
    m_freeRows.clear();
    m_order.clear();
    m_lastRow = -1;
    std::fill(m_table.begin(), m_table.end(), kFreeBucket);
}

inline std::size_t DsPriorityRows::Bucket(double key) const {
    // Zero and negative zero are one key.
    const auto bits = std::bit_cast<std::uint64_t>(key == 0 ? 0.0 : key);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> m_tableShift);
}

inline std::size_t DsPriorityRows::FindBucket(double key) const {
    const std::size_t mask = m_table.size() - 1;
    std::size_t bucket = Bucket(key);
    while (m_table[bucket] != kFreeBucket && m_rows[static_cast<std::size_t>(m_table[bucket])].key != key)
        bucket = (bucket + 1) & mask;
    return bucket;
}

inline void DsPriorityRows::Enter(std::int32_t position, std::int32_t row) {
    m_rowOf[static_cast<std::size_t>(position)] = row;
    m_lanes[static_cast<std::size_t>(row)].Push(position, m_slots);
}

inline void DsPriorityRows::Leave(std::int32_t position) {
    const std::int32_t row = m_rowOf[static_cast<std::size_t>(position)];
    DsPositionLane& lane = m_lanes[static_cast<std::size_t>(row)];
    lane.Remove(position, m_slots);
    if (lane.Empty()) DropRow(row);
}

void DsPriorityRows::Insert(std::int32_t position, double key) {
    if (static_cast<std::size_t>(position) >= m_rowOf.size()) {
        m_rowOf.resize(static_cast<std::size_t>(position) + 1);
        m_slots.resize(static_cast<std::size_t>(position) + 1);
    }
    if (m_lastRow < 0 || m_rows[static_cast<std::size_t>(m_lastRow)].key != key) m_lastRow = RowFor(key);
    Enter(position, m_lastRow);
}

void DsPriorityRows::RemoveFillingFromLast(std::int32_t position, std::int32_t last) {
    const std::int32_t lastRow = m_rowOf[static_cast<std::size_t>(last)];
    // Under one key the leaving entry's place already stands for the last item.
    if (position == last || m_rowOf[static_cast<std::size_t>(position)] == lastRow) {
        Leave(last);
        return;
    }
    Leave(position);
    // The last row keeps its place in the heap: the entry taking over the gap joins it as the
    // last entry leaves.
    m_lanes[static_cast<std::size_t>(lastRow)].Remove(last, m_slots);
    Enter(position, lastRow);
}

void DsPriorityRows::Change(std::int32_t position, double key) {
    if (m_rows[static_cast<std::size_t>(m_rowOf[static_cast<std::size_t>(position)])].key == key) return;
    Leave(position);
    Enter(position, RowFor(key));
}

void DsPriorityRows::DropRow(std::int32_t row) {
    Forget(row);
    if (m_lastRow == row) m_lastRow = -1;
    m_freeRows.push_back(row);
    const std::size_t index = m_rows[static_cast<std::size_t>(row)].order;
    const std::int32_t moved = m_order.back();
    m_order.pop_back();
    if (index == m_order.size()) return;
    PlaceRow(index, moved);
    if (index > 0 && Before(moved, m_order[(index - 1) / 2])) {
        SiftRowUp(index);
    } else {
        SiftRowDown(index);
    }
}

std::int32_t DsPriorityRows::RowFor(double key) {
    if (2 * (m_order.size() + 1) > m_table.size()) Grow();
    const std::size_t bucket = FindBucket(key);
    return m_table[bucket] != kFreeBucket ? m_table[bucket] : MakeRow(key, bucket);
}

std::int32_t DsPriorityRows::MakeRow(double key, std::size_t bucket) {
    std::int32_t row;
    if (m_freeRows.empty()) {
        row = static_cast<std::int32_t>(m_rows.size());
        m_rows.emplace_back();
        m_lanes.emplace_back();
    } else {
        row = m_freeRows.back();
        m_freeRows.pop_back();
    }
    m_rows[static_cast<std::size_t>(row)].key = key;
    m_table[bucket] = row;
    m_order.push_back(row);
    PlaceRow(m_order.size() - 1, row);
    SiftRowUp(m_order.size() - 1);
    return row;
}

void DsPriorityRows::PlaceRow(std::size_t index, std::int32_t row) {
    m_order[index] = row;
    m_rows[static_cast<std::size_t>(row)].order = index;
}

void DsPriorityRows::SiftRowUp(std::size_t index) {
    const std::int32_t row = m_order[index];
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (!Before(row, m_order[parent])) break;
        PlaceRow(index, m_order[parent]);
        index = parent;
    }
    PlaceRow(index, row);
}

void DsPriorityRows::SiftRowDown(std::size_t index) {
    const std::int32_t row = m_order[index];
    const std::size_t size = m_order.size();
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= size) break;
        if (child + 1 < size && Before(m_order[child + 1], m_order[child])) ++child;
        if (!Before(m_order[child], row)) break;
        PlaceRow(index, m_order[child]);
        index = child;
    }
    PlaceRow(index, row);
}

void DsPriorityRows::Grow() {
    const std::size_t size = std::max(kFirstTableSize, 2 * m_table.size());
    m_table.assign(size, kFreeBucket);
    m_tableShift = 64 - static_cast<unsigned>(std::countr_zero(size));
    for (const std::int32_t row : m_order)
        m_table[FindBucket(m_rows[static_cast<std::size_t>(row)].key)] = row;
}

void DsPriorityRows::Forget(std::int32_t row) {
    // Linear probing's deletion: each later entry of the run that may sit in the gap moves into it.
    const std::size_t mask = m_table.size() - 1;
    std::size_t gap = FindBucket(m_rows[static_cast<std::size_t>(row)].key);
    for (std::size_t next = (gap + 1) & mask; m_table[next] != kFreeBucket; next = (next + 1) & mask) {
        const std::size_t home = Bucket(m_rows[static_cast<std::size_t>(m_table[next])].key);
        if (((next - home) & mask) >= ((next - gap) & mask)) {
            m_table[gap] = m_table[next];
            gap = next;
        }
    }
    m_table[gap] = kFreeBucket;
}

} // namespace vornak
