/*
 * Finds the instances under a touch point and later delivers queued gesture events to them.
 * Targets are kept as instance ids, and each event carries the index of its data map, which is
 * exposed through Gesture_EventDataMap only while that event runs. Gesture_FreeEvents must follow
 * delivery, because handlers read the maps it destroys.
 */
#include "engine/input/gesture_events.h"

#include <algorithm>
#include <mutex>

#include "engine/app/window/window_coordinates.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/event_walk.h"

namespace vornak {

namespace {

// Holds -1 whenever no gesture event is being delivered.
int32_t g_eventDataMap = -1;

/// Restores `event_data` however the delivery of one event ends.
struct EventDataScope {
    explicit EventDataScope(int32_t map) { g_eventDataMap = map; }
    ~EventDataScope() { g_eventDataMap = -1; }
    EventDataScope(const EventDataScope&) = delete;
    EventDataScope& operator=(const EventDataScope&) = delete;
};

void Deliver(const GestureEvent& event) {
    // One stamp serves both the target loop and the global pass, so they form a single round of
    // visits.
    const std::uint64_t stamp = Event_NextStamp();
    EventDataScope scope(event.mapIndex);
    for (const int32_t id : event.targets) {
        // Looked up afresh for each target, as an earlier handler may have removed the instance.
        CInstance* instance = Instance_FindById(id);
        if (instance == nullptr || !Event_Visits(instance, stamp)) continue;
        Event_Perform(instance, instance, EV_GESTURE, event.type);
    }
    Event_PerformListed(EV_GESTURE, kGlobalGestureOffset + event.type, stamp);
}

} // namespace

void Gesture_InstancesUnder(int32_t subtype, int32_t windowX, int32_t windowY, bool append,
                            std::vector<int32_t>& ids) {
    if (!append) ids.clear();
    int32_t roomX = windowX, roomY = windowY;
    Window_ToRoomCoords(windowX, windowY, roomX, roomY);
    const std::uint64_t stamp = Event_NextStamp();
    for (const int32_t objectIndex : ObjectLists_Get(EV_GESTURE, subtype)) {
        const CObject* object = Object_Get(objectIndex);
        if (object == nullptr) continue;
        for (CInstance* instance : object->ownInstances) {
            if (!Event_Visits(instance, stamp)) continue;
            if (!CInstance_CollisionPoint(instance, static_cast<float>(roomX), static_cast<float>(roomY),
                                          true))
                continue;
            // Needed when appending, because `ids` may hold instances found by an earlier call
            // with its own stamp.
            if (append && std::find(ids.begin(), ids.end(), instance->id) != ids.end()) continue;
            ids.push_back(instance->id);
        }
    }
}

void Gesture_DeliverEvents(const std::vector<GestureEvent>& events) {
    for (const GestureEvent& event : events)
        Deliver(event);
}

void Gesture_FreeEvents(std::vector<GestureEvent>& events) {
    {
        // One lock covers the whole batch. Clearing the vector afterwards keeps a second call from
        // destroying the same map indices again.
        std::lock_guard ds(DsMutex());
        for (const GestureEvent& event : events)
            DS_MapTable().Destroy(event.mapIndex);
    }
    events.clear();
}

int32_t Gesture_EventDataMap() {
    return g_eventDataMap;
}

} // namespace vornak
