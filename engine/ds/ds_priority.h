#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ds/ds_slot_array.h"

namespace vornak {

/// The priority queue container: item i is the pair values[i], priorities[i], in no order.
/// Selections scan every item; among equal priorities the lowest position wins. Game thread.
class CDS_Priority {
  public:
    CDS_Priority() = default;
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    /// Stores copies at position count; full arrays grow by 16 slots each.
    void Add(const RValue* value, const RValue* priority);
    /// The first item whose value equals `value` takes a copy of `priority`.
    void ChangePriority(const RValue* value, const RValue* priority);
    /// The priority slot of the first item whose value equals `value`, or null.
    RValue* FindPriority(const RValue* value) const;
    /// The value slot of the item of highest (lowest) priority, or null when empty.
    RValue* FindMax() const;
    RValue* FindMin() const;
    /// `result`, a free slot, becomes the number 0, then (unless empty) a copy of the selected
    /// item's value; the item is removed and the last item takes its position.
    void DeleteMax(RValue* result);
    void DeleteMin(RValue* result);
    /// Removes the first item whose value equals `value`; the last item takes its position.
    void DeleteValue(const RValue* value);
    /// Count 0, every slot released, storage freed.
    void Clear();
    /// Becomes a copy of `source` (every slot); null clears.
    void CopyFrom(const CDS_Priority* source);

    std::int32_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }

    std::unique_ptr<char[]> WriteText() const;
    /// As CDS_List::ReadText.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of every value and priority slot of the capacity.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    /// The position of the best priority: the sign of the comparison that makes one better.
    std::int32_t Select(int better) const;
    std::int32_t FindValue(const RValue* value) const;
    void DeleteSelected(int better, RValue* result);

    std::int32_t m_count = 0;
    DsSlotArray m_values;
    DsSlotArray m_priorities;
};

} // namespace vornak
