/*
 * Runs the passes of a step over the room's instances and then the work they put off. Each pass
 * takes a stamp and hands a condition to the shared walk, which performs the event where the
 * condition holds; timelines walk the room's instance list instead. Conditions also keep state,
 * such as alarm counts and the outside-room flag, so they must run once per visited instance and
 * subtype.
 */
#include "engine/world/objects/event_passes.h"

#include "engine/world/collision/view_tests.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/event_walk.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {
namespace {

// The current value is the next pass's stamp, and new instances carry it, so it must only grow.
std::uint64_t g_passCounter = 0;

void RunTimeline(CInstance* instance, const InstancePathState& state, const CTimeLine& timeline) {
    // Copied before any moment runs, because a moment may change the state behind the reference.
    const std::int32_t index = state.timelineIndex;
    const float position = state.timelinePosition;
    const float speed = state.timelineSpeed;
    const float previous = state.timelinePrevious;
    if (speed < 0) {
        // Backwards, the starting position counts and the end does not: from 10 at speed -3,
        // moments at 10, 9 and 8 run, and 7 waits for the next step.
        const std::int32_t stop = timeline.LastAtOrBefore(position + speed);
        for (std::int32_t m = timeline.LastAtOrBefore(position); m > stop; --m) {
            Event_RunMoment(instance, instance, index, m);
        }
    } else {
        // At speed 0 the range from position to position would be empty, so it starts at the
        // previous position. Otherwise 10 at speed 3 covers 10, 11 and 12, leaving 13 for the next
        // step.
        const float from = speed == 0 ? previous : position;
        const std::int32_t end = timeline.FirstAtOrAfter(position + speed);
        for (std::int32_t m = timeline.FirstAtOrAfter(from); m < end; ++m) {
            Event_RunMoment(instance, instance, index, m);
        }
    }
    // A moment that moved the position keeps its move instead of the advance.
    if (instance->GetPathState()->timelinePosition == position)
        instance->SetTimelinePosition(position + speed);
    instance->SetTimelinePrevious(position);
    // Looked up again, since a moment may have switched the instance to another timeline or to
    // none.
    const CTimeLine* current = TimeLine_Get(instance->GetPathState()->timelineIndex);
    if ((instance->instanceFlags & kInstanceTimelineLoop) == 0 || current == nullptr ||
        current->GetMomentCount() == 0) {
        return;
    }
    const float last = static_cast<float>(current->GetMoment(current->GetMomentCount() - 1));
    const float now = instance->GetPathState()->timelinePosition;
    // Wraps only past the last moment: with the last at 20, position 20 stays so that its moment
    // still runs, and 21 becomes 0.
    if (speed >= 0 && now > last) instance->SetTimelinePosition(0);
    if (speed < 0 && now < 0) instance->SetTimelinePosition(last);
}

bool HasShape(const CInstance* instance) {
    return Sprites().Sprite_Exists(instance->GetSpriteIndex()) ||
           Sprites().Sprite_Exists(instance->GetMaskIndex());
}

const BoundingBox& FreshBox(CInstance* instance) {
    // Moving an instance may leave its box stale, so the bounds tests read it through here.
    if ((instance->instanceFlags & kInstanceBoxOutOfDate) != 0)
        Rooms().CInstance_ComputeBoundingBox(instance);
    return instance->GetBoundingBox();
}

void DoOutsideRoom(std::int32_t width, std::int32_t height) {
    Event_PerformListed(EV_OTHER, EV_OUTSIDE, Event_NextStamp(), [&](CInstance* instance) {
        bool inside;
        if (HasShape(instance)) {
            const BoundingBox& box = FreshBox(instance);
            // Touching an edge still counts as inside: in a room 640 wide, a left side at 640 is
            // inside and 641 is not.
            inside = box.right >= 0 && box.left <= width && box.bottom >= 0 && box.top <= height;
        } else {
            inside = instance->GetX() >= 0 && instance->GetX() <= width && instance->GetY() >= 0 &&
                     instance->GetY() <= height;
        }
        if (inside) {
            instance->instanceFlags &= ~kInstanceOutsideRoom;
            return false;
        }
        // The flag remembers the last answer, so the event fires on the step the instance leaves
        // and not again until it has been back inside.
        const bool leaving = (instance->instanceFlags & kInstanceOutsideRoom) == 0;
        instance->instanceFlags |= kInstanceOutsideRoom;
        return leaving;
    });
}

// Keeps no flag, so the event repeats on every step the instance reaches past an edge, even when
// it lies wholly outside.
void DoIntersectBoundary(std::int32_t width, std::int32_t height) {
    Event_PerformListed(EV_OTHER, EV_BOUNDARY, Event_NextStamp(), [&](CInstance* instance) {
        if (HasShape(instance)) {
            const BoundingBox& box = FreshBox(instance);
            return box.left < 0 || box.right > width || box.top < 0 || box.bottom > height;
        }
        return instance->GetX() < 0 || instance->GetX() > width || instance->GetY() < 0 ||
               instance->GetY() > height;
    });
}

void DoViews() {
    EventRoom& room = Event_Room();
    if (!room.ViewsEnabled()) return;
    ViewArea areas[kViewCount];
    bool visible[kViewCount];
    // All areas are read before any handler runs, so a handler that moves a view does not affect
    // the tests of this pass.
    for (std::int32_t k = 0; k < kViewCount; ++k)
        visible[k] = room.View(k, &areas[k]);

    std::uint64_t stamp = Event_NextStamp();
    for (std::int32_t k = 0; k < kViewCount; ++k) {
        if (!visible[k]) continue;
        Event_PerformListed(EV_OTHER, EV_OUTSIDE_VIEW0 + k, stamp, [&](CInstance* instance) {
            return HasShape(instance) ? View_BoxOutside(areas[k], FreshBox(instance))
                                      : View_PointOutside(areas[k], instance->GetX(), instance->GetY());
        });
    }
    // A new stamp lets the boundary tests visit instances created by the outside-view handlers,
    // which the first loop skipped.
    stamp = Event_NextStamp();
    for (std::int32_t k = 0; k < kViewCount; ++k) {
        if (!visible[k]) continue;
        Event_PerformListed(EV_OTHER, EV_BOUNDARY_VIEW0 + k, stamp, [&](CInstance* instance) {
            // An instance without sprite or mask has no box to cross the boundary, so it never
            // gets this event.
            return HasShape(instance) && View_BoxOnBoundary(areas[k], FreshBox(instance));
        });
    }
}

} // namespace

std::uint64_t Event_PassCounter() {
    return g_passCounter;
}

std::uint64_t Event_NextStamp() {
    // With the counter at 41 the pass gets 41 and instances created during it carry 42, so this
    // pass skips them and the next one, with stamp 42, visits them.
    return g_passCounter++;
}

void Event_DoStep(std::int32_t subtype) {
    Event_PerformListed(EV_STEP, subtype, Event_NextStamp());
}

void Event_DoAlarms() {
    // One stamp serves all slots, so an instance created by an alarm handler does not start
    // counting in a later slot of the same pass.
    const std::uint64_t stamp = Event_NextStamp();
    for (std::int32_t slot = 0; slot < kInstanceAlarmCount; ++slot) {
        Event_PerformListed(EV_ALARM, slot, stamp, [slot](CInstance* instance) {
            const std::int32_t alarm = instance->GetAlarm(slot);
            if (alarm < 0) return false;
            // Stored before the handler runs, so an alarm the handler sets again keeps its new
            // value. 1 becomes 0 and fires, 0 becomes -1 silently, and negative alarms stay as
            // they are.
            instance->SetAlarm(slot, alarm - 1);
            return alarm - 1 == 0;
        });
    }
}

void Event_DoTimelines() {
    const std::uint64_t stamp = Event_NextStamp();
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr;) {
        // Read before the moments run, as they may change this instance's links.
        CInstance* next = instance->listNext;
        const InstancePathState* state = instance->GetPathState();
        if (Event_Visits(instance, stamp) && (instance->instanceFlags & kInstanceTimelineRunning) != 0 &&
            state != nullptr) {
            const CTimeLine* timeline = TimeLine_Get(state->timelineIndex);
            // A timeline without moments is skipped whole, so its position does not advance
            // either.
            if (timeline != nullptr && timeline->GetMomentCount() > 0)
                RunTimeline(instance, *state, *timeline);
        }
        instance = next;
    }
}

void Event_DoOther() {
    EventRoom& room = Event_Room();
    const std::int32_t width = room.RoomWidth();
    const std::int32_t height = room.RoomHeight();
    DoOutsideRoom(width, height);
    DoIntersectBoundary(width, height);
    DoViews();
}

void Event_DoAsync(std::int32_t subtype) {
    Event_PerformListed(EV_OTHER, subtype, Event_NextStamp());
}

void Event_ProcessDeferred() {
    EventRoom& room = Event_Room();
    const InstanceArray* activations = room.PendingActivations();
    if (activations != nullptr && activations->Count() > 0) room.ApplyActivation();
    InstanceArray& changes = Instance_PendingObjectChanges();
    // The count is read on each turn, so a change queued while another is applied is still handled
    // before the list is cleared.
    for (std::int32_t i = 0; i < changes.Count(); ++i)
        changes[i]->ApplyObjectChange();
    changes.Clear();
    room.ApplyDepthChanges();
    room.ApplyParticleDepthChanges();
}

} // namespace vornak
