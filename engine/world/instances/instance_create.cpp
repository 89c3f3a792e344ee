/*
 * Creates instances through one path: check the object, find the room and, for the layer forms,
 * the layer, link the new instance into the room's structures, then run its creation events. The
 * checks come first, so a missing object or layer gives null without using up an id or leaving a
 * half-linked instance. Ids come from a single counter, which Instance_Copy also advances through
 * Instance_LastId and Instance_SetLastId.
 */
#include "engine/world/instances/instance_create.h"

#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"

#include <string>

namespace vornak {
namespace {

// Holds the id last given, not the next free one: with 100000 stored, the next instance gets
// 100001.
std::int32_t g_lastInstanceId = 0;

/// Reports a missing object and answers false.
bool ObjectExistsForCreation(std::int32_t objectIndex) {
    if (Rooms().Object_GetByIndex(objectIndex) != nullptr) return true;
    const std::string message = "Creating instance for non-existing object: " + std::to_string(objectIndex);
    Error_ShowFatal(message.c_str(), false);
    return false;
}

/// The room's new instance: in its active list, the id map, on `layer` (else on the layer for
/// its depth) and in the collision bookkeeping.
CInstance* AddNewInstance(CRoom& room, std::int32_t objectIndex, float x, float y, float depth,
                          CLayer* layer) {
    RoomServices& rooms = Rooms();
    auto* instance = new CInstance(x, y, ++g_lastInstanceId, objectIndex, true);
    // The depth has to be final before InstanceList_InsertByDepth, which reads it once to find the
    // place in the list. A given layer's depth wins over the `depth` argument.
    instance->SetDepth(layer != nullptr ? static_cast<float>(layer->depth) : depth);
    instance->CreatePhysicsBody(rooms.Room_PhysicsWorld());
    InstanceList_InsertByDepth(&room.activeInstances, instance);
    InstanceIdMap_Insert(instance->id, instance);
    if (layer != nullptr) {
        Layer_AddInstanceToLayer(&room, layer, instance);
    } else {
        Layer_AddInstance(&room, instance);
    }
    rooms.Instance_RelinkFlaggedLists(instance);
    return instance;
}

// The instance is both self and other in its events, and kInstanceCreateDone stays clear until
// both have run. If Create destroys the instance, it is only marked for removal, so the pointer
// can still be returned.
CInstance* RunCreation(CInstance* instance) {
    EventServices& events = Events();
    events.Event_Perform(instance, instance, EV_PRE_CREATE, 0);
    events.Event_Perform(instance, instance, EV_CREATE, 0);
    instance->instanceFlags |= kInstanceCreateDone;
    return instance;
}

// `room` and `layer` must not be null, as both are dereferenced here.
CInstance* CreateOnLayer(std::int32_t objectIndex, float x, float y, CRoom* room, CLayer* layer) {
    return RunCreation(AddNewInstance(*room, objectIndex, x, y, static_cast<float>(layer->depth), layer));
}

} // namespace

std::int32_t Instance_LastId() {
    return g_lastInstanceId;
}
void Instance_SetLastId(std::int32_t id) {
    g_lastInstanceId = id;
}

CInstance* Instance_CreateDepth(std::int32_t objectIndex, float x, float y, float depth) {
    if (!ObjectExistsForCreation(objectIndex)) return nullptr;
    CRoom* room = Room_Current();
    // Tested after the object, so a missing object is reported even when there is no room.
    if (room == nullptr) return nullptr;
    return RunCreation(AddNewInstance(*room, objectIndex, x, y, depth, nullptr));
}

CInstance* Instance_CreateLayer(std::int32_t objectIndex, float x, float y, std::int32_t layerId) {
    if (!ObjectExistsForCreation(objectIndex)) return nullptr;
    CRoom* room = Room_Current();
    CLayer* layer = Layer_FindById(room, layerId);
    if (layer == nullptr) {
        DebugConsole().Output("Specified layer does not exist");
        return nullptr;
    }
    return CreateOnLayer(objectIndex, x, y, room, layer);
}

CInstance* Instance_CreateLayerByName(std::int32_t objectIndex, float x, float y,
                                      std::string_view layerName) {
    if (!ObjectExistsForCreation(objectIndex)) return nullptr;
    CRoom* room = Room_Current();
    CLayer* layer = Layer_FindByName(room, layerName);
    if (layer == nullptr) {
        // A string_view need not end in a null character, which %s relies on, so the name is
        // copied first.
        const std::string name(layerName);
        Code_RuntimeError("instance_create_layer :: specified layer \"%s\" does not exist", name.c_str());
        return nullptr;
    }
    return CreateOnLayer(objectIndex, x, y, room, layer);
}

} // namespace vornak
