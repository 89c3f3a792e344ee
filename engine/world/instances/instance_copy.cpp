/*
 * Duplicates an instance into the current room: it constructs a new one at the source's position,
 * copies the source's state over it, then restores what must stay its own, the id and the
 * membership flags. The copy joins the active list, id map, layer and collision bookkeeping before
 * its events run, so code in them can already look it up by id.
 */
#include "engine/world/instances/instance_copy.h"

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/layers/layer.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {

CInstance* Instance_Copy(CInstance* source, bool performEvents) {
    CRoom* room = Room_Current();
    // Tested before an id is taken, so a failed copy uses none up.
    if (room == nullptr || source == nullptr) return nullptr;
    const std::int32_t id = Instance_LastId() + 1;
    Instance_SetLastId(id);
    auto* copy = new CInstance(source->GetX(), source->GetY(), id, source->GetObjectIndex(), false);
    copy->CopyFrom(*source, true);
    // Set again so that, whatever CopyFrom wrote, the id matches the key used for the id map
    // below.
    copy->id = id;
    // Differs from the script: the inherited on-a-layer, in-collision-tree and in-deactivated-list
    // flags are cleared; the copy is in none of these yet, whatever the source's flags say.
    copy->instanceFlags &= ~(kInstanceOnLayer | kInstanceInCollisionTree | kInstanceInDeactivatedList);
    InstanceList_InsertByDepth(&room->activeInstances, copy);
    InstanceIdMap_Insert(copy->id, copy);
    Layer_AddInstance(room, copy);
    Rooms().Instance_RelinkFlaggedLists(copy);
    if (performEvents) {
        EventServices& events = Events();
        events.Event_Perform(copy, copy, EV_PRE_CREATE, 0);
        events.Event_Perform(copy, copy, EV_CREATE, 0);
        copy->instanceFlags |= kInstanceCreateDone;
    }
    return copy;
}

} // namespace vornak
