#include "engine/world/room_services.h"

#include "engine/world/instance.h"
#include "engine/world/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<RoomServices> g_rooms;

} // namespace

CObject* RoomServices::Object_GetByIndex(std::int32_t) {
    return nullptr;
}

void RoomServices::Object_AddInstance(CObject*, CInstance*) {}

void RoomServices::Object_RemoveInstance(CObject*, CInstance*) {}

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
    return 0;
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
