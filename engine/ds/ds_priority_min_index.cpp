#include "engine/ds/ds_priority_min_index.h"

#include <algorithm>

namespace vornak {

namespace {
/// The most sorted entries an add in the middle of a drain shifts.
constexpr std::size_t kMostShiftedByAnAdd = 64;
} // namespace

void DsPriorityMinIndex::Clear() {
    Restart();
    m_rows.Clear();
}

void DsPriorityMinIndex::Restart() {
    m_mode = Mode::kFilling;
    m_entries.clear();
    m_front = 0;
    m_group.clear();
    m_groupHead = 0;
}

void DsPriorityMinIndex::InsertElsewhere(std::int32_t position, double key) {
    switch (m_mode) {
    case Mode::kFilling:
        m_entries.push_back({key, position});
        if (m_entries.size() > kMostSorted) ToRows();
        return;
    case Mode::kDraining:
        if (InsertSorted(position, key)) return;
        ToRows();
        break;
    case Mode::kRows:
        break;
    }
    m_rows.Insert(position, key);
}

void DsPriorityMinIndex::RemoveElsewhere(std::int32_t position, std::int32_t last) {
    if (m_mode == Mode::kFilling) {
        m_entries[static_cast<std::size_t>(position)].key = m_entries[static_cast<std::size_t>(last)].key;
        m_entries.pop_back();
        return;
    }
    // A sorted drain's entry other than the top's.
    ToRows();
    m_rows.RemoveFillingFromLast(position, last);
    if (last == 0) Restart();
}

void DsPriorityMinIndex::Change(std::int32_t position, double key) {
    switch (m_mode) {
    case Mode::kFilling:
        m_entries[static_cast<std::size_t>(position)].key = key;
        return;
    case Mode::kDraining:
        ToRows();
        break;
    case Mode::kRows:
        break;
    }
    m_rows.Change(position, key);
}

std::int32_t DsPriorityMinIndex::TopUnsorted() {
    StartDrain();
    return Top();
}

bool DsPriorityMinIndex::HasNearTieUnsorted(double epsilon) {
    StartDrain();
    return HasNearTie(epsilon);
}

void DsPriorityMinIndex::StartDrain() {
    // In any order among equal keys: a key's entries are put in position order when taken up.
    // A fill made in key order (all at one depth, say) is left in position order as well.
    const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), byKey))
        std::sort(m_entries.begin(), m_entries.end(), byKey);
    m_entryAt.resize(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entryAt[static_cast<std::size_t>(m_entries[i].position)] = static_cast<std::int32_t>(i);
    m_mode = Mode::kDraining;
    TakeUpFrontKey();
}

void DsPriorityMinIndex::TakeUpFrontKey() {
    m_group.clear();
    m_groupHead = 0;
    const double key = m_entries[m_front].key;
    do {
        m_group.push_back(m_entries[m_front]);
        m_entryAt[static_cast<std::size_t>(m_entries[m_front].position)] = kInGroup;
        ++m_front;
    } while (m_front < m_entries.size() && m_entries[m_front].key == key);
    // Positions that filled gaps since the sort are out of order.
    const auto byPosition = [](const Entry& a, const Entry& b) { return a.position < b.position; };
    if (m_group.size() > 1 && !std::is_sorted(m_group.begin(), m_group.end(), byPosition))
        std::sort(m_group.begin(), m_group.end(), byPosition);
}

void DsPriorityMinIndex::GroupTaken() {
    if (m_front < m_entries.size()) {
        TakeUpFrontKey();
    } else {
        Restart();
    }
}

bool DsPriorityMinIndex::InsertSorted(std::int32_t position, double key) {
    const double front = m_group[m_groupHead].key;
    if (key < front) return false;
    if (m_entryAt.size() <= static_cast<std::size_t>(position))
        m_entryAt.resize(static_cast<std::size_t>(position) + 1);
    if (key == front) {
        // Above every position, as the front key's last entry.
        m_group.push_back({key, position});
        m_entryAt[static_cast<std::size_t>(position)] = kInGroup;
        return true;
    }
    const auto above =
        std::upper_bound(m_entries.begin() + static_cast<std::ptrdiff_t>(m_front), m_entries.end(), key,
                         [](double k, const Entry& e) { return k < e.key; });
    const auto index = static_cast<std::size_t>(above - m_entries.begin());
    if (m_entries.size() - index > kMostShiftedByAnAdd) return false;
    m_entries.insert(above, {key, position});
    for (std::size_t i = index; i < m_entries.size(); ++i)
        m_entryAt[static_cast<std::size_t>(m_entries[i].position)] = static_cast<std::int32_t>(i);
    return true;
}

void DsPriorityMinIndex::ToRows() {
    // The entries' positions are 0 .. count - 1, the queue's own; the rows take them in order.
    const std::size_t count = (m_entries.size() - m_front) + (m_group.size() - m_groupHead);
    m_keyAt.resize(count);
    for (std::size_t i = m_front; i < m_entries.size(); ++i)
        m_keyAt[static_cast<std::size_t>(m_entries[i].position)] = m_entries[i].key;
    for (std::size_t i = m_groupHead; i < m_group.size(); ++i)
        m_keyAt[static_cast<std::size_t>(m_group[i].position)] = m_group[i].key;
    Restart();
    for (std::size_t position = 0; position < count; ++position)
        m_rows.Insert(static_cast<std::int32_t>(position), m_keyAt[position]);
    m_mode = Mode::kRows;
}

} // namespace vornak
