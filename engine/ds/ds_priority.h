#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ds/ds_priority_min_index.h"
#include "engine/ds/ds_slot_array.h"

namespace vornak {

/// The priority queue container: item i is the pair values[i], priorities[i], in no order.
/// Selections pick what a scan of every item picks: among equal priorities the lowest position
/// wins. While every priority is a plain number, the minimum comes from an index kept beside the
/// items (draining a queue is then n log n, not n squared); other selections scan. Game thread.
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
    /// The value and the priority slots of the item at position `i` (in storage order), or null
    /// outside 0..count-1. A value may be written through its slot; a priority may not (the
    /// minimum index would not know).
    RValue* ValueAt(std::int32_t i) const { return i >= 0 && i < m_count ? &m_values[i] : nullptr; }
    const RValue* PriorityAt(std::int32_t i) const {
        return i >= 0 && i < m_count ? &m_priorities[i] : nullptr;
    }
    bool Empty() const { return m_count == 0; }

    std::unique_ptr<char[]> WriteText() const;
    /// As CDS_List::ReadText.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of every value and priority slot of the capacity.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    /// The position of the best priority: the sign of the comparison that makes one better.
    std::int32_t Select(int better) const;
    std::int32_t Scan(int better) const;
    std::int32_t FindValue(const RValue* value) const;
    void DeleteSelected(int better, RValue* result);
    /// `result` (the number 0) takes the value of the item at `i`, which the bookkeeping has
    /// forgotten; the last item takes its position.
    void TakeItem(std::int32_t i, RValue* result);
    /// Add when the slots are full: they grow, and may move.
    void AddGrowing(const RValue* value, const RValue* priority);
    /// Stores the pair at position count, which has slots.
    void AddInPlace(const RValue* value, const RValue* priority);

    /// The position of the lowest priority from the index, or -1 when only a scan can tell.
    std::int32_t IndexedMin() const;
    /// Counts the priority just stored at `i` (a new item when `added`, else a changed one): an
    /// irregular one leaves the index to be rebuilt, a plain one enters or moves in it.
    void NoteStoredPriority(std::int32_t i, bool added);
    /// Takes the item at `i` out of the bookkeeping before the last item moves into its place.
    void ForgetItem(std::int32_t i);
    /// The irregular count of the items, the index left to be rebuilt.
    void Recount();

    std::int32_t m_count = 0;
    DsSlotArray m_values;
    DsSlotArray m_priorities;
    /// Items whose priority is not a plain number; the index serves only while there are none.
    std::int32_t m_irregular = 0;
    /// Whether m_minIndex holds every item; a selection rebuilds it when not (a cache, hence
    /// mutable).
    mutable bool m_indexed = true;
    mutable DsPriorityMinIndex m_minIndex;
};

} // namespace vornak
