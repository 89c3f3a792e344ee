#include "engine/ds/ds_priority.h"

#include <cmath>

#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_text.h"

namespace vornak {

namespace {
constexpr int kGreater = 1;
constexpr int kLess = -1;

/// A priority the index can order: a number compared by value (not NaN, which compares
/// unordered).
bool IsPlain(const RValue* priority) {
    const std::uint32_t kind = RValue_Kind(priority);
    return (kind == KIND_NUMBER || kind == KIND_BOOL) && !std::isnan(priority->real);
}

/// `result`, a free slot, takes `slot`'s value, and `slot` is left released: a copy followed by
/// a release of the slot. A number, a string or an array passes its reference over instead of
/// taking another and dropping the slot's (the array loses an owner that was the slot, as the
/// release would clear it); other kinds copy and release.
void TakeSlot(RValue* slot, RValue* result) {
    switch (RValue_Kind(slot)) {
    case KIND_ARRAY:
        if (slot->arr != nullptr && slot->arr->owner == slot) slot->arr->owner = nullptr;
        [[fallthrough]];
    case KIND_NUMBER:
    case KIND_STRING:
        *result = *slot;
        RValue_SetReset(slot);
        return;
    default:
        RValue_Copy(result, slot);
        DsSlot_Release(slot);
        return;
    }
}
} // namespace

void CDS_Priority::Add(const RValue* value, const RValue* priority) {
    if (m_count >= m_values.Capacity()) [[unlikely]] {
        AddGrowing(value, priority);
        return;
    }
    // The slots keep their places: a value or priority that lies in them stays where it is.
    AddInPlace(value, priority);
}

void CDS_Priority::AddGrowing(const RValue* value, const RValue* priority) {
    const DsStableValue stableValue(value, m_values.Holds(value) || m_priorities.Holds(value));
    const DsStableValue stablePriority(priority, m_values.Holds(priority) || m_priorities.Holds(priority));
    m_values.Resize(m_count + 16);
    m_priorities.Resize(m_count + 16);
    AddInPlace(stableValue.get(), stablePriority.get());
}

inline void CDS_Priority::AddInPlace(const RValue* value, const RValue* priority) {
    // The slot past the count mostly holds nothing (a take leaves the number 0): the copy is then
    // made in it, as an assignment would make it.
    RValue* const slot = &m_values[m_count];
    if (RValue_NeedsFree(slot)) {
        RValue_Assign(slot, value);
    } else {
        RValue_Copy(slot, value);
    }
    DsSlot_Store(&m_priorities[m_count], priority);
    NoteStoredPriority(m_count, true);
    ++m_count;
}

inline void CDS_Priority::NoteStoredPriority(std::int32_t i, bool added) {
    const RValue* stored = &m_priorities[i];
    if (!IsPlain(stored)) {
        ++m_irregular;
        m_indexed = false;
    } else if (m_indexed && added) {
        m_minIndex.Insert(i, stored->real);
    } else if (m_indexed) {
        m_minIndex.Change(i, stored->real);
    }
}

std::int32_t CDS_Priority::FindValue(const RValue* value) const {
    for (std::int32_t i = 0; i < m_count; ++i) {
        if (Ds_Equal(&m_values[i], value)) {
            return i;
        }
    }
    return -1;
}

void CDS_Priority::ChangePriority(const RValue* value, const RValue* priority) {
    const std::int32_t i = FindValue(value);
    if (i < 0) {
        return;
    }
    if (!IsPlain(&m_priorities[i])) --m_irregular;
    DsSlot_Store(&m_priorities[i], priority);
    NoteStoredPriority(i, false);
}

RValue* CDS_Priority::FindPriority(const RValue* value) const {
    const std::int32_t i = FindValue(value);
    return i >= 0 ? &m_priorities[i] : nullptr;
}

inline std::int32_t CDS_Priority::IndexedMin() const {
    if (m_irregular > 0) return -1;
    if (!m_indexed) {
        m_minIndex.Clear();
        for (std::int32_t i = 0; i < m_count; ++i) {
            m_minIndex.Insert(i, m_priorities[i].real);
        }
        m_indexed = true;
    }
    // Priorities that differ by no more than the precision compare equal, and then the scan's
    // answer depends on the order it meets them in: only a scan can give it.
    return m_minIndex.HasNearTie(DsPrecision) ? -1 : m_minIndex.Top();
}

std::int32_t CDS_Priority::Select(int better) const {
    if (better == kLess) {
        const std::int32_t indexed = IndexedMin();
        if (indexed >= 0) return indexed;
    }
    return Scan(better);
}

std::int32_t CDS_Priority::Scan(int better) const {
    std::int32_t best = 0;
    for (std::int32_t i = 1; i < m_count; ++i) {
        const int order = Ds_Compare(&m_priorities[i], &m_priorities[best]);
        if (better > 0 ? order > 0 : order < 0) {
            best = i;
        }
    }
    return best;
}

RValue* CDS_Priority::FindMax() const {
    return m_count > 0 ? &m_values[Select(kGreater)] : nullptr;
}

RValue* CDS_Priority::FindMin() const {
    return m_count > 0 ? &m_values[Select(kLess)] : nullptr;
}

void CDS_Priority::DeleteSelected(int better, RValue* result) {
    *result = RValue_MakeReal(0.0);
    if (m_count == 0) {
        return;
    }
    const std::int32_t i = Select(better);
    ForgetItem(i);
    TakeItem(i, result);
}

inline void CDS_Priority::TakeItem(std::int32_t i, RValue* result) {
    TakeSlot(&m_values[i], result);
    DsSlot_Release(&m_priorities[i]);
    const std::int32_t last = m_count - 1;
    // Raw moves: the last pair's references pass to position i, and the last slots are left
    // holding nothing.
    m_values[i] = m_values[last];
    m_priorities[i] = m_priorities[last];
    if (i != last) {
        m_values[last] = RValue_MakeReal(0.0);
        m_priorities[last] = RValue_MakeReal(0.0);
    }
    m_count = last;
}

inline void CDS_Priority::ForgetItem(std::int32_t i) {
    if (!IsPlain(&m_priorities[i])) --m_irregular;
    if (!m_indexed) return;
    m_minIndex.RemoveFillingFromLast(i, m_count - 1);
}

void CDS_Priority::Recount() {
    m_irregular = 0;
    for (std::int32_t i = 0; i < m_count; ++i) {
        if (!IsPlain(&m_priorities[i])) ++m_irregular;
    }
    m_indexed = false;
}

void CDS_Priority::DeleteMax(RValue* result) {
    DeleteSelected(kGreater, result);
}

void CDS_Priority::DeleteMin(RValue* result) {
    // A queue drained in order: the index's top is taken off it at once, unless a near tie
    // leaves the answer to the scan.
    if (m_count > 0 && m_irregular == 0 && m_indexed) {
        const std::int32_t i = m_minIndex.TakeClearTop(DsPrecision, m_count - 1);
        if (i >= 0) {
            *result = RValue_MakeReal(0.0);
            TakeItem(i, result);
            return;
        }
    }
    DeleteSelected(kLess, result);
}

void CDS_Priority::DeleteValue(const RValue* value) {
    const std::int32_t i = FindValue(value);
    if (i < 0) {
        return;
    }
    ForgetItem(i);
    const std::int32_t last = m_count - 1;
    DsSlot_Store(&m_values[i], &m_values[last]);
    DsSlot_Store(&m_priorities[i], &m_priorities[last]);
    m_count = last;
}

void CDS_Priority::Clear() {
    m_values.Free();
    m_priorities.Free();
    m_count = 0;
    m_irregular = 0;
    m_minIndex.Clear();
    m_indexed = true;
}

void CDS_Priority::CopyFrom(const CDS_Priority* source) {
    if (source == nullptr) {
        Clear();
        return;
    }
    m_values.CopyFrom(source->m_values);
    m_priorities.CopyFrom(source->m_priorities);
    m_count = source->m_count;
    Recount();
}

std::unique_ptr<char[]> CDS_Priority::WriteText() const {
    CStream stream;
    stream.WriteInt32(kDsPriorityHeader.current);
    stream.WriteInt32(m_count);
    WriteValues(stream, m_priorities.Items(), m_count);
    WriteValues(stream, m_values.Items(), m_count);
    return Ds_FinishRecord(stream);
}

bool CDS_Priority::ReadText(const char* text, bool legacy, std::string* error) {
    DsRecordReader reader(text);
    std::int32_t count = 0;
    bool ok = reader.ReadHeader(kDsPriorityHeader, legacy, "priority queue") &&
              reader.ReadCount(&count, 2, "the priority queue count");
    DsSlotArray values;
    DsSlotArray priorities;
    if (ok) {
        values.Resize(count);
        priorities.Resize(count);
        ok = reader.ReadValues(priorities.Items(), count) && reader.ReadValues(values.Items(), count);
    }
    if (ok) {
        Clear();
        m_values.Swap(values);
        m_priorities.Swap(priorities);
        m_count = count;
        Recount();
    }
    return Ds_FinishRead(ok, reader, "priority queue", error);
}

void CDS_Priority::VisitObjects(DsObjectVisitor visit, void* context) const {
    Ds_VisitRange(m_values.Items(), m_values.Capacity(), visit, context);
    Ds_VisitRange(m_priorities.Items(), m_priorities.Capacity(), visit, context);
}

} // namespace vornak
