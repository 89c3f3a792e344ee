#include "game/render/draw_queue_records.h"

#include "engine/core/shared_array.h"

namespace vornak::game {
namespace {

constexpr std::array<int32_t, 3> kLengths{kInstanceRequest, kSpriteRequest, kExtendedLength};

/// Nothing but the store's own slot holds the record.
bool IsFree(const Value& record) {
    return record.raw()->arr->refcount.load(std::memory_order_relaxed) == 1;
}

} // namespace

DrawQueueRecords::Shelf& DrawQueueRecords::ShelfOf(int32_t length) {
    size_t i = 0;
    while (i + 1 < kLengths.size() && kLengths[i] != length)
        ++i;
    return m_shelves[i];
}

DrawRecord DrawQueueRecords::Take(int32_t length) {
    Shelf& shelf = ShelfOf(length);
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
