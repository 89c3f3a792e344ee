/*
 * Supplies the room services in use until the room system installs its own. Calls that the object,
 * collision, event or path modules can answer are forwarded to them; those that need a running
 * room answer null or false, or do nothing. Callers reach whichever services are installed through
 * Rooms(), which reads the slot defined here.
 */
#include "engine/world/rooms/room_services.h"

#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/instance_box.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/paths/path.h"

namespace vornak {
// Constant-initialised: ready before any dynamic initialisation asks for it.
constinit ServiceSlot<RoomServices> detail::g_roomServices;

CObject* RoomServices::Object_GetByIndex(std::int32_t index) {
    return Object_Get(index);
}

void RoomServices::Object_AddInstance(CObject* object, CInstance* instance) {
    // The `vornak::` prefix picks the free function: without it the name would resolve to this
    // member, which would call itself without end. The same goes for the other prefixed calls
    // below.
    vornak::Object_AddInstance(object, instance);
}

void RoomServices::Object_RemoveInstance(CObject* object, CInstance* instance) {
    vornak::Object_RemoveInstance(object, instance);
}

void RoomServices::Instance_RelinkFlaggedLists(CInstance* instance) {
    vornak::Instance_RelinkFlaggedLists(instance);
}

void RoomServices::Collision_RemoveInstance(CInstance* instance) {
    vornak::Collision_RemoveInstance(instance);
}

bool RoomServices::CollisionKeepInTree() const {
    return Collision_AllInstances();
}

void RoomServices::CInstance_ComputeBoundingBox(CInstance* instance) {
    vornak::CInstance_ComputeBoundingBox(instance, true);
}

void RoomServices::CInstance_RemoveFromRoomLists(CInstance*) {}

InstanceList* RoomServices::Room_InstanceList() {
    // Callers must test for null before reading the list's head.
    return nullptr;
}

InstanceList* RoomServices::Room_DeactivatedList() {
    return nullptr;
}

CPhysicsWorld* RoomServices::Room_PhysicsWorld() {
    return nullptr;
}

void RoomServices::DepthChanged_AddUnique(CInstance*) {}

bool RoomServices::LayerDepthMode() const {
    return false;
}

std::uint64_t RoomServices::InstancePassCounter() const {
    return Event_PassCounter();
}

const CPath* RoomServices::Path_Get(std::int32_t index) {
    return vornak::Path_Get(index);
}

RoomServices* Room_SetServices(RoomServices* services) {
    return detail::g_roomServices.Install(services);
}

} // namespace vornak
