#include "engine/world/room_services.h"

#include "engine/world/event_passes.h"
#include "engine/world/instance.h"
#include "engine/world/object_table.h"
#include "engine/world/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<RoomServices> g_rooms;

} // namespace

CObject* RoomServices::Object_GetByIndex(std::int32_t index) {
    return Object_Get(index);
}

void RoomServices::Object_AddInstance(CObject* object, CInstance* instance) {
    vornak::Object_AddInstance(object, instance);
}

void RoomServices::Object_RemoveInstance(CObject* object, CInstance* instance) {
    vornak::Object_RemoveInstance(object, instance);
}

void RoomServices::Instance_RelinkFlaggedLists(CInstance*) {}

void RoomServices::Collision_RemoveInstance(CInstance*) {}

bool RoomServices::CollisionKeepInTree() const {
    return false;
}

void RoomServices::CInstance_ComputeBoundingBox(CInstance* instance) {
    instance->instanceFlags &= ~kInstanceBoxOutOfDate;
}

void RoomServices::CInstance_RemoveFromRoomLists(CInstance*) {}

InstanceList* RoomServices::Room_InstanceList() {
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

const CPath* RoomServices::Path_Get(std::int32_t) {
    return nullptr;
}

RoomServices* Room_SetServices(RoomServices* services) {
    return g_rooms.Install(services);
}

RoomServices& Rooms() {
    return g_rooms.Get();
}

} // namespace vornak
