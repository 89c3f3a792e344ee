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

/// Nothing but the store's own slot holds the record.
bool IsFree(const Value& record) {
    return record.raw()->arr->refcount.load(std::memory_order_relaxed) == 1;
}

/// The queue `builtin` would act on, when the direct path may stand in for its call: not while
/// the profiler counts every built-in call or `builtin` is replaced (whoever replaced it sees
/// every call), nor for a handle that names no queue (the call reports it).
CDS_Priority* DirectQueue(const NameIdRecord& builtin, const Value& queue) {
    if (Profiler_ActiveThisFrame() || Function_IsReplaced(builtin.id) || queue.kind() != KIND_NUMBER)
        return nullptr;
    return DS_PriorityTable().Get(static_cast<int32_t>(TruncateToInt64(queue.raw()->real)));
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
    CDS_Priority* priorities = DirectQueue(builtin::ds_priority_delete_min, queue);
    if (priorities == nullptr) return false;
    RValue taken;
    priorities->DeleteMin(&taken);
    request = Value::Adopt(taken);
    return true;
}

bool DrawQueue_Add(const Value& queue, const Value& request, const Value& key) {
    CDS_Priority* priorities = DirectQueue(builtin::ds_priority_add, queue);
    if (priorities == nullptr) return false;
    priorities->Add(request.raw(), key.raw());
    return true;
}

} // namespace vornak::game
