#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ds/ds_slot_array.h"

namespace vornak {

/// The queue container: the queued items are items[head] to items[tail-1], with
/// 0 <= head <= tail <= capacity. Game thread only.
class CDS_Queue {
  public:
    CDS_Queue() = default;
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    /// Stores a copy at the tail; a full queue grows by 16 slots. Items never move here.
    void Enqueue(const RValue* value);
    /// The head's slot (its value stays until the slot is written again), or null when
    /// empty. Once the head has passed 16 and half the tail, the waiting items move to the
    /// front, below the returned slot.
    RValue* Dequeue();
    RValue* Head() const;
    RValue* Tail() const;
    /// The slot `place` places behind the head (0: the head), or null outside the queue.
    RValue* FromHead(std::int32_t place) const {
        return place >= 0 && place < Size() ? &m_items[m_head + place] : nullptr;
    }
    /// Positions and capacity 0, every slot released.
    void Clear();
    /// Becomes a copy of `source` (every slot); null clears.
    void CopyFrom(const CDS_Queue* source);

    std::int32_t Size() const { return m_tail - m_head; }
    bool Empty() const { return m_head == m_tail; }
    std::int32_t HeadPosition() const { return m_head; }
    std::int32_t TailPosition() const { return m_tail; }

    std::unique_ptr<char[]> WriteText() const;
    /// As CDS_List::ReadText; also rejects positions outside 0 <= head <= tail <= capacity.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of every slot of the capacity.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    std::int32_t m_tail = 0;
    std::int32_t m_head = 0;
    DsSlotArray m_items;
};

} // namespace vornak
