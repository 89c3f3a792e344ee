#include "engine/world/rooms/room_switch.h"

#include "engine/core/builtins/random.h"
#include "engine/core/code/code_record.h"
#include "engine/core/report/error_context.h"
#include "engine/world/collision/collision_index.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_cameras.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/global_builtin_variables.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornak {
namespace {

constexpr std::int32_t kOtherGameStart = 2;
constexpr std::int32_t kOtherGameEnd = 3;
constexpr std::int32_t kOtherRoomStart = 4;
constexpr std::int32_t kOtherRoomEnd = 5;
constexpr std::uint32_t kInstanceCreateDone = 0x4;
/// Persistent, and neither marked for removal nor deactivated.
constexpr std::uint32_t kKeptMask = kInstancePersistent | kInstanceMarkedForDestroy | kInstanceDeactivated;

struct SwitchState {
    CRoom* current = nullptr;
    bool started = false;
    bool cleanUpOnFree = false;
    /// Copies of the persistent instances between leaving a room and entering the next.
    std::vector<std::unique_ptr<CInstance>> kept;
    /// Beside each kept instance: the name of its layer, none when that was dynamic or missing.
    std::vector<std::optional<std::string>> keptLayerNames;
};

SwitchState& Switching() {
    static SwitchState state;
    return state;
}

/// Performs the event for every active instance of the current room, then frees the marked.
void PerformAllAndRemove(std::int32_t type, std::int32_t subtype) {
    Event_PerformAll(type, subtype);
    if (CRoom* room = Switching().current) Room_RemoveMarkedInstances(*room);
}

void KeepPersistentInstances(CRoom& room) {
    SwitchState& state = Switching();
    state.kept.clear();
    state.keptLayerNames.clear();
    for (CInstance* instance = room.activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        if ((instance->instanceFlags & kKeptMask) != kInstancePersistent) continue;
        const CLayer* layer = Layer_FindById(&room, instance->layerId);
        state.keptLayerNames.push_back(layer != nullptr && !layer->dynamic && layer->name.data() != nullptr
                                           ? std::optional<std::string>(layer->name)
                                           : std::nullopt);
        auto copy = std::make_unique<CInstance>(instance->GetX(), instance->GetY(), instance->id,
                                                instance->GetObjectIndex(), false);
        copy->CopyFrom(*instance, false);
        state.kept.push_back(std::move(copy));
        Instance_MarkForRemoval(instance);
    }
    Room_RemoveMarkedInstances(room);
}

/// A persistent room keeps its instances in its list, out of the object lists and the id map.
void ParkInstances(CRoom& room) {
    RoomServices& rooms = Rooms();
    for (CInstance* instance = room.activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        if ((instance->instanceFlags & kKeptMask) != 0) continue;
        if (instance->GetObject() != nullptr) rooms.Object_RemoveInstance(instance->GetObject(), instance);
        // Off its layer, but the layer id stays so that the instance returns to it.
        const std::int32_t layerId = instance->layerId;
        Layer_RemoveInstance(&room, instance);
        instance->layerId = layerId;
        rooms.Collision_RemoveInstance(instance);
        if (Instance_FindById(instance->id) == instance) InstanceIdMap_Remove(instance->id);
    }
}

/// Back into the object lists and the id map; the index is rebuilt on entry.
void UnparkInstances(CRoom& room) {
    RoomServices& rooms = Rooms();
    for (CInstance* instance = room.activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        if (instance->GetObject() != nullptr) rooms.Object_AddInstance(instance->GetObject(), instance);
        InstanceIdMap_Insert(instance->id, instance);
    }
}

CInstance* FindActive(CRoom& room, std::int32_t id) {
    for (CInstance* instance = room.activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        if (instance->id == id) return instance;
    }
    return nullptr;
}

/// The id of the layer named `name` in the room, made at `depth` when missing; -1 without a name.
std::int32_t KeptLayerId(CRoom& room, const std::optional<std::string>& name, float depth) {
    if (!name) return -1;
    CLayer* layer = Layer_FindByName(&room, *name);
    if (layer == nullptr) layer = Layer_Create(&room, static_cast<std::int32_t>(depth), *name);
    return layer != nullptr ? layer->id : -1;
}

/// Brings the kept persistent instances into the room: a stored instance with the same id takes
/// the kept state (and later skips its create events), otherwise a new instance joins.
/// Each goes on the layer of its kept layer name, else on the layer for its depth.
void RestoreKeptInstances(CRoom& room) {
    SwitchState& state = Switching();
    for (size_t i = 0; i < state.kept.size(); ++i) {
        const auto& kept = state.kept[i];
        const std::int32_t layerId = KeptLayerId(
            room, i < state.keptLayerNames.size() ? state.keptLayerNames[i] : std::nullopt, kept->GetDepth());
        CInstance* target = FindActive(room, kept->id);
        if (target != nullptr) {
            Layer_RemoveInstance(&room, target);
            target->CopyFrom(*kept, true);
        } else {
            target = new CInstance(kept->GetX(), kept->GetY(), kept->id, kept->GetObjectIndex(), false);
            target->CopyFrom(*kept, true);
            InstanceList_InsertByDepth(&room.activeInstances, target);
            InstanceIdMap_Insert(target->id, target);
        }
        target->RecreatePhysicsBody(Rooms().Room_PhysicsWorld());
        target->instanceFlags &= ~kInstanceOnLayer;
        target->layerId = layerId;
        Layer_AddInstance(&room, target);
        target->instanceFlags = (target->instanceFlags | kInstanceSkipCreation) & ~kInstanceInCollisionTree;
        Rooms().Instance_RelinkFlaggedLists(target);
    }
    state.kept.clear();
    state.keptLayerNames.clear();
}

void RunCode(CCode* code, CInstance* self) {
    if (code == nullptr) return;
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    Code_ExecuteChecked(self, self, code, &result, nullptr);
    RValue_Free(&result);
}

void RunCreateEvents(CRoom& room) {
    std::vector<std::int32_t> ids = std::move(room.pendingCreateIds);
    room.pendingCreateIds.clear();
    for (std::int32_t id : ids) {
        CInstance* instance = Instance_FindById(id);
        if (instance == nullptr) continue;
        if ((instance->instanceFlags & kInstanceSkipCreation) != 0) {
            instance->instanceFlags &= ~kInstanceSkipCreation;
            continue;
        }
        if ((instance->instanceFlags & kInstanceMarkedForDestroy) != 0) continue;
        Event_PerformObject(instance, instance, instance->GetObjectIndex(), EV_PRE_CREATE, 0);
        RunCode(instance->preCreationCode, instance);
        Event_PerformObject(instance, instance, instance->GetObjectIndex(), EV_CREATE, 0);
        RunCode(instance->creationCode, instance);
        instance->instanceFlags |= kInstanceCreateDone;
    }
}

/// The room creation code runs on a temporary instance at 0,0 that no list holds.
void RunRoomCreationCode(CRoom& room) {
    if (room.creationCode == nullptr) return;
    ErrorEventContext& context = Error_EventContext();
    const ErrorEventContext saved = context;
    context.eventObject = -1;
    context.eventType = -2;
    context.eventNumber = -1;
    CInstance temporary(0, 0, 0, -1, false);
    RunCode(room.creationCode, &temporary);
    context = saved;
}

/// The view cameras of a persistent room survive its end; the other room copies go.
void LeaveRoomCameras(const CRoom& room) {
    RoomCameras& cameras = Room_Cameras();
    for (const RoomViewSlot& view : room.views) {
        if (view.camera != -1) cameras.SetKeep(view.camera, room.persistent);
    }
    if (Layer_Version2()) cameras.EndRoom();
}

/// Neither carried into the next room (persistent and awake) nor already destroyed.
bool GoesWithTheRoom(const CInstance* instance) {
    const std::uint32_t flags = instance->instanceFlags;
    return (flags & kInstanceMarkedForDestroy) == 0 && (flags & kKeptMask) != kInstancePersistent;
}

void FreeLiveRoom(std::int32_t index) {
    SwitchState& state = Switching();
    auto& live = Room_LiveTable();
    if (index < 0 || index >= static_cast<std::int32_t>(live.size()) || !live[index]) return;
    CRoom& room = *live[index];
    if (state.cleanUpOnFree) {
        CRoom* previous = state.current;
        state.current = &room;
        // Differs from the script: a deactivated instance goes with the room as well, and its
        // Clean Up is what gives back its surfaces and structures; without it every level left
        // with scenery asleep would keep what that scenery held.
        for (InstanceList* list : {&room.activeInstances, &room.deactivatedInstances}) {
            for (CInstance* instance = list->head; instance != nullptr; instance = instance->listNext) {
                if (GoesWithTheRoom(instance)) Event_Perform(instance, instance, EV_CLEANUP, 0);
            }
        }
        state.current = previous;
    }
    if (state.current == &room) state.current = nullptr;
    live[index].reset();
}

} // namespace

CRoom* Room_Current() {
    return Switching().current;
}

void Room_SetCleanUpOnFree(bool on) {
    Switching().cleanUpOnFree = on;
}

bool Room_Started() {
    return Switching().started;
}

void Room_FreeLiveRooms() {
    auto& live = Room_LiveTable();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(live.size()); ++i)
        FreeLiveRoom(i);
    live.clear();
    Collision_FreeTree();
    Switching().kept.clear();
    Switching().keptLayerNames.clear();
    Layer_FreeScriptInstance();
    Switching().current = nullptr;
    Switching().started = false;
    Room_SetCurrentIndex(-1);
}

void Room_DiscardLiveRooms() {
    SwitchState& state = Switching();
    state.current = nullptr;
    Room_LiveTable().clear();
    state.kept.clear();
    Collision_FreeTree();
}

void Room_InstallLiveRooms(std::vector<std::unique_ptr<CRoom>> rooms, std::int32_t current) {
    SwitchState& state = Switching();
    auto& live = Room_LiveTable();
    live = std::move(rooms);
    Room_SetCurrentIndex(current);
    state.current =
        current >= 0 && current < static_cast<std::int32_t>(live.size()) ? live[current].get() : nullptr;
    state.started = true;
    // The restored instances were made with whatever index was current: start it afresh.
    Collision_FreeTree();
    if (state.current == nullptr) return;
    Collision_RebuildTree(true, &state.current->deactivatedInstances);
    Layer_AttachRoomInstances(state.current);
    Event_Room().FitScreenToViews();
}

void Room_StartGame() {
    Random_SetSeed(0);
    ObjectLists_Rebuild(false);
    LegacyGameState& legacy = Legacy_State();
    legacy.score = 0;
    legacy.lives = -1;
    legacy.cursorSprite = -1;
    legacy.transitionKind = 0;
    Room_FreeLiveRooms();
    Room_LiveTable().resize(static_cast<size_t>(Room_Count()));
    const std::int32_t first = Room_First();
    if (first < 0) return;
    Room_SetPendingRoom(first);
    Room_Enter(first, true);
    if (Room_PendingRoom() >= 0) Room_Switch(Room_PendingRoom());
}

void Room_Switch(std::int32_t index) {
    Room_Leave(false);
    Room_Enter(index, false);
}

void Room_Leave(bool gameEnding) {
    SwitchState& state = Switching();
    CRoom* room = state.current;
    if (room == nullptr) return;
    LeaveRoomCameras(*room);
    Room_RemoveMarkedInstances(*room);
    // Room End and Game End reach every instance; a request made during them is dropped.
    const std::int32_t pending = Room_PendingRoom();
    Room_SetPendingRoom(kPendingRoomNone);
    PerformAllAndRemove(EV_OTHER, kOtherRoomEnd);
    if (gameEnding) {
        for (CInstance* instance = room->activeInstances.head; instance != nullptr;
             instance = instance->listNext) {
            if ((instance->instanceFlags & kInstancePersistent) != 0)
                Event_Perform(instance, instance, EV_CLEANUP, 0);
        }
        PerformAllAndRemove(EV_OTHER, kOtherGameEnd);
    }
    Room_SetPendingRoom(pending);
    Event_Room().ParticlesRoomEnd();
    KeepPersistentInstances(*room);
    if (room->persistent) {
        ParkInstances(*room);
        Layer_ResetRoomElements(room);
    } else {
        Layer_ResetRoomElements(room);
        FreeLiveRoom(Room_CurrentIndex());
    }
    Collision_FreeTree();
    state.current = nullptr;
}

void Room_Enter(std::int32_t index, bool isFirstRoom) {
    SwitchState& state = Switching();
    Room_SetPendingRoom(kPendingRoomNone);
    auto& live = Room_LiveTable();
    if (index >= static_cast<std::int32_t>(live.size())) live.resize(static_cast<size_t>(index) + 1);
    Room_SetCurrentIndex(index);
    state.current = index >= 0 ? live[index].get() : nullptr;
    const bool isNew = state.current == nullptr;
    if (!isNew) {
        UnparkInstances(*state.current);
    } else {
        const CRoom* stored = Room_Get(index);
        if (stored == nullptr) {
            state.kept.clear();
            state.keptLayerNames.clear();
            return;
        }
        live[index] = std::make_unique<CRoom>();
        state.current = live[index].get();
        state.current->name = stored->name;
        Room_Instantiate(*state.current, *stored, false, true);
    }
    CRoom& room = *state.current;
    if (Layer_Version2()) Room_Cameras().BeginRoom();
    // The index starts afresh with the room: no object is named by a query yet.
    Collision_RebuildTree(true, &room.deactivatedInstances);
    Collision_SetAllInstances(false);
    Layer_AttachRoomInstances(&room);
    Event_Room().ParticlesRoomStart();
    Event_Room().FitScreenToViews();
    RestoreKeptInstances(room);
    if (isNew) RunCreateEvents(room);
    Room_RemoveMarkedInstances(room);
    if (isFirstRoom) PerformAllAndRemove(EV_OTHER, kOtherGameStart);
    if (isNew) RunRoomCreationCode(room);
    PerformAllAndRemove(EV_OTHER, kOtherRoomStart);
    state.started = true;
}

} // namespace vornak
