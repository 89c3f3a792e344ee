#pragma once

#include <cstdint>

/// The event passes of a step (begin step, timelines, alarms, step, other events, end step) and
/// the deferred work after each. Each pass takes one stamp from the pass counter and skips
/// instances created during it, marked for removal or deactivated. Main thread only.
namespace vornak {

/// The pass counter's current value; new instances take it as their stamp.
std::uint64_t Event_PassCounter();

/// Step (3, subtype) for the instances of the objects that handle it.
void Event_DoStep(std::int32_t subtype);
/// Counts the alarms down, slot 0 to 11, and fires each that reaches exactly 0.
void Event_DoAlarms();
/// Advances the running timelines of the room's active instances and runs the moments passed.
void Event_DoTimelines();
/// Outside room, intersect boundary, outside view and view boundary.
void Event_DoOther();
/// An asynchronous event: other (7, subtype) for the instances of the objects that handle it;
/// the caller has published the event's map in async_load.
void Event_DoAsync(std::int32_t subtype);
/// After every pass: activation changes, object changes, instance depth changes, particle-system
/// depth changes, in that order.
void Event_ProcessDeferred();

} // namespace vornak
