#pragma once

#include "engine/core/code/compiled_function.h"
#include "engine/core/values/rvalue.h"

/// ds_priority_add and ds_priority_delete_min beneath the facade's call: the draw queue adds and
/// takes every queued draw of a frame, so the call path's set-up around each is left out. Main
/// thread only.
namespace vornak::game {

/// Adds args[1] at priority args[2] to priority queue args[0] as ds_priority_add does. False, with
/// nothing done, when the general call must run instead: a handle that is no number or names no
/// queue (the built-in converts or reports it), profiling on (the profiler counts every built-in
/// call) or the built-in replaced (Function_IsReplaced: whoever replaced it sees every call).
bool PriorityQueues_Add(const NameIdRecord& reference, RValue* const* args);

/// Takes the value of smallest priority out of queue args[0] into `result` (undefined on entry) as
/// ds_priority_delete_min does; false as for PriorityQueues_Add.
bool PriorityQueues_DeleteMin(const NameIdRecord& reference, RValue* const* args, RValue* result);

} // namespace vornak::game
