#include "game/render/draw_queue_records.h"

#include "engine/core/function_table.h"
#include "engine/core/profile_switch.h"
#include "engine/core/shared_array.h"
#include "engine/core/value_convert.h"
#include "engine/ds/ds_tables.h"
#include "game/registry/game_builtins.h"

namespace vornak::game {
namespace {

constexpr std::array<int32_t, 3> kLengths{kInstanceRequest, kSpriteRequest, kExtendedLength};

/// The first row of an array value, or null.
const ArrayRow* FirstRow(const Value& value) {
    const RValue* raw = value.raw();
    if (RValue_Kind(raw) != KIND_ARRAY || raw->arr == nullptr || raw->arr->rowCount < 1) return nullptr;
    return &raw->arr->rows[0];
}

/// Nothing but the store's own slot holds the record.
bool IsFree(const Value& record) {
    return record.raw()->arr->refcount.load(std::memory_order_relaxed) == 1;
}

} // namespace

void DrawRecord::Set(int32_t index, const Value& element) const {
    RValue_Assign(&m_record.raw()->arr->rows[0].items[index], element.raw());
}

DrawQueueRecords::Shelf& DrawQueueRecords::ShelfOf(int32_t length) {
    size_t i = 0;
    while (i + 1 < kLengths.size() && kLengths[i] != length)
        ++i;
    return m_shelves[i];
}

DrawRecord DrawQueueRecords::Take(int32_t length) {
    Shelf& shelf = ShelfOf(length);
    while (shelf.next < shelf.records.size() && !IsFree(shelf.records[shelf.next]))
        ++shelf.next;
    if (shelf.next == shelf.records.size()) {
        // Made at its final length by setting its last element first, in the slot that keeps it.
        shelf.records.emplace_back().set(length - 1, Value());
    }
    return DrawRecord(shelf.records[shelf.next++]);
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

bool DrawQueue_TakeMin(const Value& queue, Value& request) {
    if (Profiler_ActiveThisFrame() || Function_IsReplaced(builtin::ds_priority_delete_min.id) ||
        queue.kind() != KIND_NUMBER)
        return false;
    CDS_Priority* priorities =
        DS_PriorityTable().Get(static_cast<int32_t>(TruncateToInt64(queue.raw()->real)));
    if (priorities == nullptr) return false;
    RValue taken;
    priorities->DeleteMin(&taken);
    request = Value::Adopt(taken);
    return true;
}

Value DrawQueue_Element(const Value& request, int32_t index) {
    const ArrayRow* row = FirstRow(request);
    if (row != nullptr && index >= 0 && index < row->length) return Value::CopyOf(row->items[index]);
    return request.at(index);
}

int32_t DrawQueue_Length(const Value& request) {
    const ArrayRow* row = FirstRow(request);
    return row != nullptr ? row->length : 0;
}

} // namespace vornak::game
