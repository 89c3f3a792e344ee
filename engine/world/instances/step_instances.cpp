/*
 * Does the work each instance gets in a step besides the event passes. Run_PrepareInstances saves
 * previous positions, advances animation and reports whether it met a path or a running timeline;
 * Run_MotionPass applies friction, path and speed. Both walk the room's instance list and read the
 * successor before any event can run, because a handler may relink the current instance.
 */
#include "engine/world/instances/step_instances.h"

#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_state.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/event_walk.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/paths/path_step.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {
namespace {

constexpr std::int32_t EV_ANIMATION_END = 7;
constexpr std::int32_t EV_END_OF_PATH = 8;
constexpr std::int32_t kPlaybackPerGameFrame = 1;

} // namespace

InstancesPrepared Run_PrepareInstances(const AnimationClock& clock) {
    InstancesPrepared found;
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return found;
    for (CInstance* instance = list->head; instance != nullptr;) {
        // An Animation End handler may move the instance in the list or destroy others.
        CInstance* next = instance->listNext;
        // Saved before the animation advance, whose Animation End handler could already move the
        // instance.
        instance->xprevious = instance->GetX();
        instance->yprevious = instance->GetY();
        if (const InstancePathState* path = instance->GetPathState()) {
            instance->SetPathPositionPrevious(path->pathPosition);
            found.anyPath |= path->pathIndex >= 0;
        }
        found.anyTimeline |= (instance->instanceFlags & kInstanceTimelineRunning) != 0;
        CInstance_AdvanceAnimation(instance, clock);
        instance = next;
    }
    return found;
}

void CInstance_AdvanceAnimation(CInstance* instance, const AnimationClock& clock) {
    SpriteShape sprite;
    float index;
    float frames = 0;
    // Without a sprite there are no frames to scale or count: the index moves by the speed alone
    // and wraps at every step.
    if (Sprites().Sprite_Get(instance->GetSpriteIndex(), &sprite)) {
        index = CInstance_GetImageIndex(instance);
        if (!clock.version2) {
            index += instance->imageSpeed;
        } else if (sprite.playbackSpeedType == kPlaybackPerGameFrame) {
            index += sprite.playbackSpeed * instance->imageSpeed;
        } else if (clock.framesPerSecond != 0) {
            // A playback speed of 15 at 60 frames per second and image speed 1 adds 0.25 per step.
            // At a rate of 0 the index stands still instead of dividing by zero.
            index += sprite.playbackSpeed / static_cast<float>(clock.framesPerSecond) * instance->imageSpeed;
        }
        frames = CInstance_GetImageNumber(instance);
    } else {
        index = instance->imageIndex + instance->imageSpeed;
    }
    bool wrapped = true;
    // With 4 frames, 4.5 becomes 0.5 and -0.5 becomes 3.5. Only one length is taken off, so 9
    // becomes 5 and is wrapped again at the next step.
    if (index >= frames) {
        index -= frames;
    } else if (index < 0) {
        index += frames;
    } else {
        wrapped = false;
    }
    // Stored before the event, so the handler sees the wrapped index and a value it sets is kept.
    instance->imageIndex = index;
    // The per-event list tells whether any object handles Animation End at all.
    if (wrapped && !ObjectLists_Get(EV_OTHER, EV_ANIMATION_END).empty())
        Events().Event_Perform(instance, instance, EV_OTHER, EV_ANIMATION_END);
}

void Run_MotionPass() {
    InstanceList* list = Rooms().Room_InstanceList();
    // Taken before the walk, so the creationPass test below can tell instances made during it.
    const std::uint64_t stamp = Event_NextStamp();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr;) {
        CInstance* next = instance->listNext;
        instance->ApplyFriction();
        // The path step comes first in the condition, so a new instance still moves along its path
        // and only its event is withheld.
        if (CInstance_PathStep(instance) && instance->creationPass <= stamp) {
            Events().Event_Perform(instance, instance, EV_OTHER, EV_END_OF_PATH);
        }
        // Read after the End of Path handler, so a position or speed it sets counts in this same
        // step.
        instance->SetPosition(instance->GetX() + instance->GetHSpeed(),
                              instance->GetY() + instance->GetVSpeed());
        instance = next;
    }
}

} // namespace vornak
