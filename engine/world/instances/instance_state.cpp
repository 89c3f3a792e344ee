/*
 * Keeps an instance's image index in step with its skeleton's frame count, and takes a destroyed
 * instance off the lists of deferred work. The frame count last seen is stored on the instance, so
 * a read of the image index can change state.
 */
#include "engine/world/instances/instance_state.h"

#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {

InstanceArray& Instance_PendingDepthChanges() {
    static InstanceArray pending;
    return pending;
}

float CInstance_GetImageIndex(CInstance* instance) {
    if (instance->skeleton == nullptr || !Sprites().Sprite_Exists(instance->GetSpriteIndex())) {
        return instance->imageIndex;
    }
    const float frames = CInstance_GetImageNumber(instance);
    if (frames > 0) {
        const float seen = instance->spriteFrameCountSeen;
        // With 8 frames seen and 12 now, the factor is 1.5 and index 4 becomes 6. On the first
        // read nothing was seen yet, so the count is only recorded.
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
