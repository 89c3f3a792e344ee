/*
 * Holds the lists of instances whose activation or depth change is still waiting, with the
 * operations that keep an instance in step with those lists, the room's dirty marks and its
 * skeleton's frame. Destruction takes the instance out of the waiting lists, so that later work
 * does not reach a destroyed one.
 */
#include "engine/world/instance_state.h"

#include "engine/world/collision_index.h"
#include "engine/world/instance.h"
#include "engine/world/instance_collision.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/room.h"
#include "engine/world/room_switch.h"
#include "engine/world/room_services.h"

namespace vornak {

InstanceArray& Instance_PendingActivations() {
    static InstanceArray pending;
    return pending;
}

InstanceArray& Instance_PendingDepthChanges() {
    static InstanceArray pending;
    return pending;
}

void CInstance_SetDeactivated(CInstance* instance, bool deactivated) {
    const bool was = (instance->instanceFlags & kInstanceDeactivated) != 0;
    if (!deactivated && was) Rooms().Instance_RelinkFlaggedLists(instance);
    if (deactivated) {
        instance->instanceFlags |= kInstanceDeactivated;
    } else {
        instance->instanceFlags &= ~kInstanceDeactivated;
    }
    // Setting the state it already has stops here, so the room's lists are not marked for nothing.
    if (was == deactivated) return;
    MarkedInstances& room = Instance_Marked();
    room.activeListDirty = true;
    room.deactivatedListDirty = true;
}

float CInstance_GetImageIndex(CInstance* instance) {
    if (instance->skeleton == nullptr || !Sprites().Sprite_Exists(instance->GetSpriteIndex())) {
        return instance->imageIndex;
    }
    const float frames = CInstance_GetImageNumber(instance);
    if (frames > 0) {
        const float seen = instance->spriteFrameCountSeen;
        // A seen count of -1, as left by a sprite change, leads to recording the new count without
        // rescaling. With 10 frames seen and 20 now, the factor is 2 and image index 4 becomes 8.
        if (seen > 0 && seen != frames) {
            const float factor = frames / seen;
            instance->imageIndex *= factor;
            instance->skeleton->ScaleFrame(factor);
        }
        instance->spriteFrameCountSeen = frames;
    }
    return instance->imageIndex;
}

void CInstance_RemoveFromRoomLists(CInstance* instance) {
    InstanceArray& activations = Instance_PendingActivations();
    if (activations.Count() > 0) {
        activations.Remove(instance);
        if (CRoom* room = Room_Current()) Room_UnlinkInstance(*room, instance);
    }
    Instance_PendingDepthChanges().Remove(instance);
    Instance_PendingObjectChanges().Remove(instance);
}

} // namespace vornak
