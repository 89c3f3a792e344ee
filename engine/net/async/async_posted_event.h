#pragma once

#include <cstdint>

// Finished events that other subsystems hand to the asynchronous request queue: the caller
// builds the event map first (and releases DsMutex), then posts it; the queue owns the map from
// then on and raises the event in the next walk, in posting order. Any thread.
namespace vornak {

/// What a posted event carries.
struct AsyncEventData {
    int32_t mapIndex;
    int32_t subtype;
    int32_t bufferIndex; ///< a buffer destroyed after the event, -1 for none
};

/// Queues the event `subtype` with the ds_map `mapIndex`.
void Async_PostEvent(int32_t mapIndex, int32_t subtype);
/// The same with a buffer that the map names; the buffer is destroyed after the event.
void Async_PostEventEx(int32_t mapIndex, int32_t bufferIndex, int32_t subtype);

} // namespace vornak
