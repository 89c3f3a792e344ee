/*
 * Switches an instance's deactivated flag at once and leaves moving it between the room's lists
 * for later, by marking those lists dirty.
 */
#include "engine/world/instance_activation.h"

#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/room_services.h"

namespace vornak {

InstanceArray& Instance_PendingActivations() {
    static InstanceArray pending;
    return pending;
}

void CInstance_SetDeactivated(CInstance* instance, bool deactivated) {
    const bool was = (instance->instanceFlags & kInstanceDeactivated) != 0;
    // Relinks while the flag is still set; the clearing comes after.
    if (was && !deactivated) Rooms().Instance_RelinkFlaggedLists(instance);
    if (deactivated) {
        instance->instanceFlags |= kInstanceDeactivated;
    } else {
        instance->instanceFlags &= ~kInstanceDeactivated;
    }
    // Repeating the current state, such as deactivating twice, dirties nothing.
    if (was != deactivated) {
        Instance_Marked().activeListDirty = true;
        Instance_Marked().deactivatedListDirty = true;
    }
}

} // namespace vornak
