#include "game/facade/priority_queues.h"

#include "engine/core/builtins/function_table.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_tables.h"

namespace vornak::game {
namespace {

/// The queue `reference`'s built-in would act on, when the direct path may stand in for its call.
/// Inline: a few loads and tests, beside a path that does little more.
[[gnu::always_inline]] inline CDS_Priority* DirectQueue(const NameIdRecord& reference, const RValue* queue) {
    if (Profiler_ActiveThisFrame() || Function_IsReplaced(reference.id) || RValue_Kind(queue) != KIND_NUMBER)
        return nullptr;
    return DS_PriorityTable().Get(static_cast<int32_t>(TruncateToInt64(queue->real)));
}

} // namespace

bool PriorityQueues_Add(const NameIdRecord& reference, RValue* const* args) {
    CDS_Priority* priorities = DirectQueue(reference, args[0]);
    if (priorities == nullptr) return false;
    priorities->Add(args[1], args[2]);
    return true;
}

bool PriorityQueues_DeleteMin(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    CDS_Priority* priorities = DirectQueue(reference, args[0]);
    if (priorities == nullptr) return false;
    priorities->DeleteMin(result);
    return true;
}

} // namespace vornak::game
