#pragma once

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/compiled_function.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_convert.h"
#include "engine/world/instances/instance_queries.h"

/// instance_exists beneath the facade's call: a walk of the target's active instances that stops
/// at the first, asked by game code before nearly every access to a handler (every queued draw
/// asks for the draw handler), so the general call's set-up around it is left out. Main thread
/// only.
namespace vornak::game {

/// Answers into `result` (undefined on entry) what instance_exists answers for target args[0]
/// with `self` and `other`: 1 or 0, as a real. False, with nothing done, when the general call
/// must run instead: a target that is no number (the built-in converts or reports it),
/// profiling on (the profiler counts every built-in call), the built-in replaced
/// (Function_IsReplaced) or a reference the load left unresolved.
inline bool InstanceTest_Exists(const NameIdRecord& reference, CInstance* self, CInstance* other,
                                RValue* const* args, RValue* result) {
    if (Profiler_ActiveThisFrame() || Function_Record(reference.id) == nullptr ||
        Function_IsReplaced(reference.id) || RValue_Kind(args[0]) != KIND_NUMBER) [[unlikely]]
        return false;
    const auto target = static_cast<int32_t>(TruncateToInt64(args[0]->real));
    *result = RValue_MakeReal(Instance_Exists(self, other, target) ? 1.0 : 0.0);
    return true;
}

} // namespace vornak::game
