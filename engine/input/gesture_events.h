#pragma once

#include <cstdint>
#include <vector>

/// Gesture events: the subtypes of event type 13, the queue of raised events with the maps they
/// carry, the instances a gesture event is aimed at and the delivery. Main thread only.
namespace vornak {

enum GestureEventType : int32_t {
    kGestureTap = 0,
    kGestureDoubleTap = 1,
    kGestureDragStart = 2,
    kGestureDragging = 3,
    kGestureDragEnd = 4,
    kGestureFlick = 5,
    kGesturePinchStart = 6,
    kGesturePinchIn = 7,
    kGesturePinchOut = 8,
    kGesturePinchEnd = 9,
    kGestureRotateStart = 10,
    kGestureRotating = 11,
    kGestureRotateEnd = 12,
};
/// The global form of gesture subtype s is s + this.
constexpr int32_t kGlobalGestureOffset = 64;

/// A raised event: its map (a ds_map index) and the instance ids it is aimed at, as they stood
/// when it was raised.
struct GestureEvent {
    int32_t type = 0;
    int32_t mapIndex = -1;
    std::vector<int32_t> targets;
};

/// The ids of the instances whose collision area holds the window point (taken to the room
/// with the default conversion) and whose object has event (13, subtype). Unless appending the
/// list is emptied first; appending skips ids already listed.
void Gesture_InstancesUnder(int32_t subtype, int32_t windowX, int32_t windowY, bool append,
                            std::vector<int32_t>& ids);

/// Runs the events in order: each on its targets that still exist, are active, were not made
/// during the delivery and have the event, then the global form on every instance that has it.
/// `event_data` holds the event's map meanwhile.
void Gesture_DeliverEvents(const std::vector<GestureEvent>& events);

/// Destroys the events' maps (under DsMutex) and empties the queue.
void Gesture_FreeEvents(std::vector<GestureEvent>& events);

/// The map of the gesture event being delivered; -1 outside delivery (`event_data`).
int32_t Gesture_EventDataMap();

} // namespace vornak
