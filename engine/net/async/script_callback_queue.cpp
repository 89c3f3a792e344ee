/*
 * Drains a ds_queue of script calls, reading an index, a count and the arguments for each, and
 * runs the scripts in turn. The producers' lock is held for the whole drain, so no group is read
 * half written, while DsMutex is taken only around a lookup or a removal. The queue is looked up
 * again after each script, since the script may have destroyed it.
 */
#include "engine/net/async/script_callback_queue.h"

#include <vector>

#include "engine/core/code/script_call.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"

namespace vornak {
namespace {

/// The next value of the queue, taken out of it; undefined when it is empty.
RValue Take(CDS_Queue& queue) {
    // The caller must free the value.
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    const std::lock_guard ds(DsMutex());
    if (RValue* head = queue.Dequeue()) RValue_Assign(&value, head);
    return value;
}

CDS_Queue* CallbackQueue() {
    const std::lock_guard ds(DsMutex());
    return DS_QueueTable().Get(ScriptCallbackQueue_Index());
}

} // namespace

std::recursive_mutex& ScriptCallbackQueue_Lock() {
    static std::recursive_mutex lock;
    return lock;
}

int32_t& ScriptCallbackQueue_Index() {
    static int32_t index = -1;
    return index;
}

void ScriptCallbackQueue_Run() {
    const std::lock_guard guard(ScriptCallbackQueue_Lock());
    CDS_Queue* queue = CallbackQueue();
    while (queue != nullptr && !queue->Empty()) {
        RValue script = Take(*queue);
        const bool isScript = RValue_Kind(&script) == KIND_NUMBER && script.real >= 0;
        const int32_t index = isScript ? static_cast<int32_t>(script.real) : -1;
        RValue_Free(&script);
        // Only this value is dropped and the next is tried as an index: a text followed by 7 and 0
        // runs script 7 without arguments.
        if (!isScript) continue;
        RValue count = Take(*queue);
        const int32_t n =
            RValue_Kind(&count) == KIND_NUMBER && count.real > 0 ? static_cast<int32_t>(count.real) : 0;
        RValue_Free(&count);
        std::vector<RValue> arguments;
        // A short group ends early: a count of 3 with two values left calls the script with 2
        // arguments.
        for (int32_t i = 0; i < n && !queue->Empty(); ++i)
            arguments.push_back(Take(*queue));
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        // Cleared first, so that the check below sees only an error of this script.
        Code_ClearErrorFlag();
        (void)Script_Execute(index, nullptr, nullptr, static_cast<int32_t>(arguments.size()), &result,
                             arguments.data());
        RValue_Free(&result);
        for (RValue& argument : arguments)
            RValue_Free(&argument);
        if (Code_ErrorFlag()) Error_ShowFatal(SharedString_Text(Error_Last()), false);
        queue = CallbackQueue();
    }
}

} // namespace vornak
