#pragma once

#include <cstdint>
#include <mutex>

/// Script calls that a platform service queues from its own thread, run on the main thread at
/// the start of the asynchronous step. The queue is a ds_queue of groups: the script's index,
/// the argument count n, then n argument values. None of this platform's services makes one.
namespace vornak {

/// The lock a producer holds while it appends a group.
std::recursive_mutex& ScriptCallbackQueue_Lock();
/// The ds_queue that holds the groups; -1 (the start) for none.
int32_t& ScriptCallbackQueue_Index();

/// Runs every queued group in order; a value where a script index belongs that is not a
/// non-negative real is skipped.
void ScriptCallbackQueue_Run();

} // namespace vornak
