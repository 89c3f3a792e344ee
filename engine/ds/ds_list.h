#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ds/ds_slot_array.h"

namespace vornak {

/// The list container: a growable sequence of values, positions from 0. No lock of its own;
/// Destroy takes DsMutex because it may reach into the map and list tables.
class CDS_List {
  public:
    CDS_List() = default;
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;
    /// Destroys the structures that marked items name, as a clear does; the items go with the
    /// slot array.
    ~CDS_List();

    /// Appends a copy; a full list grows by max(16, capacity / 8) slots.
    void Add(const RValue* value) {
        const std::int32_t count = m_count;
        if (count < m_items.Capacity()) {
            m_count = count + 1;
            DsSlot_Store(m_items.Items() + count, value);
        } else {
            AddGrowing(value);
        }
    }
    /// Inserts before `index`; index < 0 or index > count does nothing.
    void Insert(std::int32_t index, const RValue* value);
    /// Replaces the item at 0 <= index < count; otherwise does nothing.
    void Replace(std::int32_t index, const RValue* value);
    /// Sets the item at `index`, growing the list to index + 1 items when needed. `oldValue`,
    /// when given (a slot the caller owns), first receives a copy of the present item. A
    /// negative index raises "DS_LIST index is negative (%d)\n" and answers null; else `oldValue`.
    RValue* Set(std::int32_t index, const RValue* value, RValue* oldValue = nullptr);
    /// Removes the item at 0 <= index < count; otherwise does nothing.
    void Delete(std::int32_t index);
    /// The item's slot (valid until the next change), or null outside 0..count-1.
    RValue* GetItem(std::int32_t index) const {
        return index >= 0 && index < m_count ? &m_items[index] : nullptr;
    }
    /// The first position holding a value equal to `value` under DsPrecision, or -1.
    std::int32_t FindIndex(const RValue* value) const;
    /// Insertion sort: ascending keeps equal items in order, descending reverses them.
    void Sort(bool ascending);
    /// count * 8 swaps of two positions drawn from the engine's random generator.
    void Shuffle();
    /// Empties the list: marked items destroy the map or list they name. Storage stays.
    void Destroy();
    /// Becomes a copy of `source` (slots past its count included); null empties the list.
    void CopyFrom(const CDS_List* source);

    std::int32_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    std::int32_t Capacity() const { return m_items.Capacity(); }
    /// True while Destroy runs; a nesting cycle that leads back here does not destroy it.
    bool IsClearing() const { return m_clearing; }

    /// The hex text form.
    std::unique_ptr<char[]> WriteText() const;
    /// Replaces the items with those of `text`. False, with the list unchanged and a message
    /// in `error` (and on the debug console), when the text is not a well-formed list record.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of items 0..count-1.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    void AddGrowing(const RValue* value);
    /// The clear's walk under DsMutex: each of the items, in order, first destroys the
    /// structure it names when marked, then goes through `release`.
    template <typename Release> void DestroyNested(Release release);

    std::int32_t m_count = 0;
    DsSlotArray m_items;
    bool m_clearing = false;
};

} // namespace vornak
