#include "game/render/draw_queue_records.h"

#include "engine/core/values/shared_array.h"

namespace vornak::game {

DrawRecord DrawQueueRecords::TakeFurther(Shelf& shelf, int32_t length) {
    const size_t count = shelf.records.size();
    size_t next = shelf.next;
    while (next < count && !IsFree(*shelf.records[next]))
        ++next;
    if (next == count) {
        // Made at its final length by setting its last element first, in the slot that keeps it.
        shelf.records.push_back(std::make_unique<Value>());
        shelf.records.back()->set(length - 1, Value());
    }
    shelf.next = next + 1;
    return DrawRecord(*shelf.records[next]);
}

void DrawQueueRecords::Rewind() {
    for (Shelf& shelf : m_shelves)
        shelf.next = 0;
}

size_t DrawQueueRecords::Made() const {
    size_t made = 0;
    for (const Shelf& shelf : m_shelves)
        made += shelf.records.size();
    return made;
}

DrawQueueRecords& DrawQueue_Records() {
    static DrawQueueRecords records;
    return records;
}

} // namespace vornak::game
