#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ds/ds_slot_array.h"

namespace vornak {

/// The stack container: items[0] is the bottom, items[count-1] the top. Game thread only.
class CDS_Stack {
  public:
    CDS_Stack() = default;
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    /// Stores a copy on top; a full stack grows by 16 slots.
    void Push(const RValue* value);
    /// The former top's slot (its value stays there until the slot is written again), or null
    /// when empty.
    RValue* Pop();
    /// The top's slot, or null when empty.
    RValue* Top() const;
    /// The slot `depth` places below the top (0: the top), or null outside the stack.
    RValue* FromTop(std::int32_t depth) const {
        return depth >= 0 && depth < m_count ? &m_items[m_count - 1 - depth] : nullptr;
    }
    /// Releases every slot and frees the storage.
    void Clear();
    /// Becomes a copy of `source` (slots past its count included); null clears.
    void CopyFrom(const CDS_Stack* source);

    std::int32_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }

    std::unique_ptr<char[]> WriteText() const;
    /// As CDS_List::ReadText.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of items 0..count-1.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    std::int32_t m_count = 0;
    DsSlotArray m_items;
};

} // namespace vornak
