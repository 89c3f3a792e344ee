#include "engine/ds/ds_queue.h"

#include "engine/ds/ds_text.h"

namespace vornak {

namespace {
constexpr std::int32_t kCompactAfter = 16;
}

void CDS_Queue::Enqueue(const RValue* value) {
    const DsStableValue stable(value, m_items.Holds(value));
    if (m_tail >= m_items.Capacity()) {
        m_items.Resize(m_tail + 16);
    }
    DsSlot_Store(&m_items[m_tail], stable.get());
    ++m_tail;
}

RValue* CDS_Queue::Dequeue() {
    if (m_head == m_tail) {
        return nullptr;
    }
    const std::int32_t taken = m_head;
    m_head = taken + 1;
    if (m_head > kCompactAfter && m_head > m_tail / 2) {
        // Every position written lies below `taken`, so the returned slot keeps its value.
        const std::int32_t waiting = m_tail - m_head;
        for (std::int32_t i = 0; i < waiting; ++i) {
            DsSlot_Store(&m_items[i], &m_items[m_head + i]);
        }
        m_tail = waiting;
        m_head = 0;
    }
    return &m_items[taken];
}

RValue* CDS_Queue::Head() const {
    return m_head != m_tail ? &m_items[m_head] : nullptr;
}

RValue* CDS_Queue::Tail() const {
    return m_head != m_tail ? &m_items[m_tail - 1] : nullptr;
}

void CDS_Queue::Clear() {
    m_items.Free();
    m_head = 0;
    m_tail = 0;
}

void CDS_Queue::CopyFrom(const CDS_Queue* source) {
    if (source == nullptr) {
        Clear();
        return;
    }
    m_items.CopyFrom(source->m_items);
    m_tail = source->m_tail;
    m_head = source->m_head;
}

std::unique_ptr<char[]> CDS_Queue::WriteText() const {
    CStream stream;
    stream.WriteInt32(kDsQueueHeader.current);
    stream.WriteInt32(m_tail);
    stream.WriteInt32(m_head);
    stream.WriteInt32(m_items.Capacity());
    WriteValues(stream, m_items.Items(), m_items.Capacity());
    return Ds_FinishRecord(stream);
}

bool CDS_Queue::ReadText(const char* text, bool legacy, std::string* error) {
    DsRecordReader reader(text);
    std::int32_t tail = 0;
    std::int32_t head = 0;
    std::int32_t capacity = 0;
    bool ok = reader.ReadHeader(kDsQueueHeader, legacy, "queue") &&
              reader.ReadInt32(&tail, "the queue tail") && reader.ReadInt32(&head, "the queue head") &&
              reader.ReadCount(&capacity, 1, "the queue capacity");
    // Differs from the script: positions that do not fit the capacity reject the text.
    if (ok && !(0 <= head && head <= tail && tail <= capacity)) {
        ok = reader.Fail("queue positions head " + std::to_string(head) + ", tail " + std::to_string(tail) +
                         " do not fit a capacity of " + std::to_string(capacity));
    }
    DsSlotArray read;
    if (ok) {
        read.Resize(capacity);
        ok = reader.ReadValues(read.Items(), capacity);
    }
    if (ok) {
        Clear();
        m_items.Swap(read);
        m_tail = tail;
        m_head = head;
    }
    return Ds_FinishRead(ok, reader, "queue", error);
}

void CDS_Queue::VisitObjects(DsObjectVisitor visit, void* context) const {
    Ds_VisitRange(m_items.Items(), m_items.Capacity(), visit, context);
}

} // namespace vornak
