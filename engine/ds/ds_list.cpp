#include "engine/ds/ds_list.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/core/builtins/random.h"
#include "engine/core/values/value_error.h"
#include "engine/ds/ds_tables.h"
#include "engine/ds/ds_text.h"

namespace vornak {

namespace {

constexpr std::int32_t kSmallGrowth = 16;

void SwapRaw(RValue& a, RValue& b) {
    std::swap(a, b);
}

} // namespace

CDS_List::~CDS_List() {
    // A list of plain numbers, the common kind, names no structure and holds nothing to
    // release: its block just goes.
    if (DsSlots_AllNumbers(m_items.Items(), m_items.Capacity())) {
        m_items.Discard();
        return;
    }
    // The items are released without being reset: their memory goes right after.
    DestroyNested([](RValue* item) { RValue_Free(item); });
    m_items.Free(m_count);
}

void CDS_List::AddGrowing(const RValue* value) {
    const DsStableValue stable(value, m_items.Holds(value));
    m_items.Resize(m_count + std::max(kSmallGrowth, m_items.Capacity() / 8));
    DsSlot_Store(&m_items[m_count], stable.get());
    ++m_count;
}

void CDS_List::Insert(std::int32_t index, const RValue* value) {
    if (index < 0 || index > m_count) {
        return;
    }
    // Copy first: `value` may be an item of this list, which the move below shifts.
    RValue copy;
    RValue_Copy(&copy, value);
    if (m_count >= m_items.Capacity()) {
        m_items.Resize(m_count + kSmallGrowth);
    }
    RValue* items = m_items.Items();
    RValue_Free(&items[m_count]); // a slot past the count may still hold a value
    std::memmove(static_cast<void*>(items + index + 1), items + index,
                 sizeof(RValue) * static_cast<std::size_t>(m_count - index));
    items[index] = copy;
    ++m_count;
}

void CDS_List::Replace(std::int32_t index, const RValue* value) {
    if (index >= 0 && index < m_count) {
        DsSlot_Store(&m_items[index], value);
    }
}

RValue* CDS_List::Set(std::int32_t index, const RValue* value, RValue* oldValue) {
    if (index < 0) {
        Value_RuntimeError("DS_LIST index is negative (%d)\n", index);
        return nullptr;
    }
    // Growth to index + 1 plus the growth step must stay a valid count.
    if (index > INT32_MAX - 1 - kSmallGrowth) {
        Value_RuntimeError("DS_LIST index is too large (%d)\n", index);
        return nullptr;
    }
    const DsStableValue stable(value, m_items.Holds(value));
    if (index >= m_count) {
        m_count = index + 1;
        if (m_count >= m_items.Capacity()) {
            m_items.Resize(m_count + kSmallGrowth);
        }
    }
    if (oldValue != nullptr) {
        DsSlot_Store(oldValue, &m_items[index]);
    }
    DsSlot_Store(&m_items[index], stable.get());
    return oldValue;
}

void CDS_List::Delete(std::int32_t index) {
    if (index < 0 || index >= m_count) {
        return;
    }
    RValue* items = m_items.Items();
    RValue_Free(&items[index]);
    std::memmove(static_cast<void*>(items + index), items + index + 1,
                 sizeof(RValue) * static_cast<std::size_t>(m_count - index - 1));
    --m_count;
    // The vacated slot's bits now belong to the item moved down: it becomes a plain 0.
    items[m_count] = RValue_MakeReal(0.0);
}

std::int32_t CDS_List::FindIndex(const RValue* value) const {
    for (std::int32_t i = 0; i < m_count; ++i) {
        if (Ds_Equal(&m_items[i], value)) {
            return i;
        }
    }
    return -1;
}

void CDS_List::Sort(bool ascending) {
    RValue* items = m_items.Items();
    for (std::int32_t i = 1; i < m_count; ++i) {
        for (std::int32_t j = i; j >= 1; --j) {
            const bool leftGreater = Ds_Compare(&items[j - 1], &items[j]) > 0;
            if (leftGreater != ascending) {
                break;
            }
            SwapRaw(items[j - 1], items[j]);
        }
    }
}

void CDS_List::Shuffle() {
    const std::int64_t swaps = static_cast<std::int64_t>(m_count) * 8;
    for (std::int64_t s = 0; s < swaps; ++s) {
        const std::uint32_t a = Random_Int(m_count);
        const std::uint32_t b = Random_Int(m_count);
        SwapRaw(m_items[static_cast<std::int32_t>(a)], m_items[static_cast<std::int32_t>(b)]);
    }
}

template <typename Release> void CDS_List::DestroyNested(Release release) {
    std::lock_guard<Mutex> lock(DsMutex());
    m_clearing = true;
    // A nested destroy that leads back here finds this list clearing and leaves it alone, so
    // the items and their count stay put through the walk.
    RValue* const items = m_items.Items();
    const std::int32_t count = m_count;
    for (std::int32_t i = 0; i < count; ++i) {
        RValue* item = &items[i];
        if (Ds_HasMark(item)) [[unlikely]] {
            Ds_DestroyMarked(item);
            item->kind &= kKindMask;
        }
        release(item);
    }
    m_clearing = false;
}

void CDS_List::Destroy() {
    DestroyNested([](RValue* item) { DsSlot_Release(item); });
    // Values left past the count by earlier changes go too, so a cleared list holds nothing.
    m_items.ReleaseAll(m_count);
    m_count = 0;
}

void CDS_List::CopyFrom(const CDS_List* source) {
    if (source == nullptr) {
        Destroy();
        return;
    }
    m_items.CopyFrom(source->m_items);
    m_count = source->m_count;
}

std::unique_ptr<char[]> CDS_List::WriteText() const {
    return Ds_WriteCountedRecord(kDsListHeader.current, m_items.Items(), m_count);
}

bool CDS_List::ReadText(const char* text, bool legacy, std::string* error) {
    return Ds_ReadCountedRecord(text, legacy, kDsListHeader, "list", error, m_items, m_count,
                                [this] { Destroy(); });
}

void CDS_List::VisitObjects(DsObjectVisitor visit, void* context) const {
    Ds_VisitRange(m_items.Items(), m_count, visit, context);
}

} // namespace vornak
