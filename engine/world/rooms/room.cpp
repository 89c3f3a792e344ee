#include "engine/world/rooms/room.h"

#include "engine/core/code/code_record.h"
#include "engine/world/collision/collision_index.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_reference.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room_cameras.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"

#include <cmath>

namespace vornak {
namespace {

CCode* CodeRecordFor(int32_t codeId) {
    if (codeId < 0) return nullptr;
    return CCode_Get(CCode_Add(codeId, 0));
}

void FreeList(InstanceList& list) {
    while (list.head != nullptr) {
        CInstance* instance = list.head;
        InstanceList_Remove(&list, instance);
        if (Instance_FindById(instance->id) == instance) InstanceIdMap_Remove(instance->id);
        Instance_Release(instance);
    }
}

void FreeMarked(CRoom& room, InstanceList& list) {
    CInstance* instance = list.head;
    while (instance != nullptr) {
        CInstance* next = instance->listNext;
        if ((instance->instanceFlags & kInstanceMarkedForDestroy) != 0)
            Room_DestroyInstance(room, list, instance);
        instance = next;
    }
}

/// An instance of a stored entry, its image state set as the entry gives it.
CInstance* MakeStoredInstance(const RoomInstance& entry, CCode* creation, CCode* preCreation) {
    auto* instance = new CInstance(static_cast<float>(entry.x), static_cast<float>(entry.y), entry.instanceId,
                                   entry.objectIndex, true);
    instance->creationCode = creation;
    instance->preCreationCode = preCreation;
    instance->SetImageXScale(entry.scaleX);
    instance->SetImageYScale(entry.scaleY);
    instance->imageSpeed = entry.imageSpeed;
    instance->imageIndex = static_cast<float>(entry.imageIndex);
    instance->imageBlend = entry.colour & 0xFFFFFF;
    instance->imageAlpha = static_cast<float>(entry.colour >> 24) / 255.0f;
    instance->SetImageAngle(entry.angle);
    const bool plain = entry.scaleX == 1 && entry.scaleY == 1 && entry.angle == 0 &&
                       instance->imageBlend == 0xFFFFFF && instance->imageAlpha == 1;
    if (plain) {
        instance->instanceFlags |= kInstancePlainDrawing;
    } else {
        instance->instanceFlags &= ~kInstancePlainDrawing;
    }
    return instance;
}

/// A background slot from its stored entry; a stretched background spans the room.
RoomBackgroundSlot BackgroundSlotOf(const RoomBackground& stored, const CRoom& room) {
    RoomBackgroundSlot slot;
    slot.visible = stored.visible;
    slot.foreground = stored.foreground;
    slot.index = stored.backgroundIndex;
    slot.x = static_cast<float>(stored.x);
    slot.y = static_cast<float>(stored.y);
    slot.htiled = stored.tileX;
    slot.vtiled = stored.tileY;
    slot.hspeed = static_cast<float>(stored.speedX);
    slot.vspeed = static_cast<float>(stored.speedY);
    if (stored.stretch && Background_Exists(stored.backgroundIndex)) {
        const std::int32_t width = Background_GetWidth(stored.backgroundIndex);
        const std::int32_t height = Background_GetHeight(stored.backgroundIndex);
        if (width > 0) slot.xscale = static_cast<float>(room.width) / static_cast<float>(width);
        if (height > 0) slot.yscale = static_cast<float>(room.height) / static_cast<float>(height);
    }
    return slot;
}

/// A view slot from its stored entry; version-2 views look through a camera made from it.
RoomViewSlot ViewSlotOf(const RoomView& stored) {
    RoomViewSlot slot;
    slot.visible = stored.visible;
    slot.xview = static_cast<float>(stored.viewX);
    slot.yview = static_cast<float>(stored.viewY);
    slot.wview = static_cast<float>(stored.viewWidth);
    slot.hview = static_cast<float>(stored.viewHeight);
    slot.xport = stored.portX;
    slot.yport = stored.portY;
    slot.wport = stored.portWidth;
    slot.hport = stored.portHeight;
    slot.hborder = stored.borderX;
    slot.vborder = stored.borderY;
    slot.hspeed = stored.speedX;
    slot.vspeed = stored.speedY;
    slot.object = stored.followObject;
    if (Layer_Version2()) slot.camera = Room_Cameras().CreateFromView(stored);
    return slot;
}

} // namespace

CRoom::~CRoom() {
    Layer_ClearRoom(this);
    FreeList(activeInstances);
    FreeList(deactivatedInstances);
}

void CRoom::ResetToDefaults() {
    Layer_ClearRoom(this);
    FreeList(activeInstances);
    FreeList(deactivatedInstances);
    name.clear();
    static_cast<RoomSettings&>(*this) = RoomSettings{};
    clearWindowBeforeViews = false;
    clearDisplayBuffer = true;
    creationCode = nullptr;
    physics = {};
    pendingCreateIds.clear();
    tiles.clear();
    storedInstances.reset();
    storedTiles.reset();
    storedInstanceCodes.reset();
}

void Room_Load(CRoom& room, const RoomRecord& record) {
    room.ResetToDefaults();
    room.name = std::string(record.name);
    room.caption = std::string(record.caption);
    room.width = record.width;
    room.height = record.height;
    room.speed = record.speed;
    room.persistent = record.persistent;
    room.colour = record.backgroundColour;
    room.showColour = record.showBackgroundColour;
    room.creationCode = CodeRecordFor(record.creationCodeId);
    room.enableViews = (record.flags & RoomRecord::kViewsEnabled) != 0;
    room.clearWindowBeforeViews = (record.flags & RoomRecord::kClearWindowBeforeViews) != 0;
    room.clearDisplayBuffer = (record.flags & RoomRecord::kKeepDisplayBuffer) == 0;
    room.physics = record.physics;
    room.physics.gravityX = std::trunc(room.physics.gravityX);
    room.physics.gravityY = std::trunc(room.physics.gravityY);
    for (size_t i = 0; i < record.backgrounds.size() && i < room.backgrounds.size(); ++i) {
        room.backgrounds[i] = BackgroundSlotOf(record.backgrounds[i], room);
    }
    for (size_t i = 0; i < record.views.size() && i < room.views.size(); ++i)
        room.views[i] = ViewSlotOf(record.views[i]);
    auto codes = std::make_shared<std::vector<std::pair<CCode*, CCode*>>>();
    codes->reserve(record.instances.size());
    for (const RoomInstance& entry : record.instances) {
        codes->emplace_back(CodeRecordFor(entry.creationCodeId), CodeRecordFor(entry.preCreationCodeId));
    }
    room.storedInstances = std::make_shared<const std::vector<RoomInstance>>(record.instances);
    room.storedInstanceCodes = std::move(codes);
    room.storedTiles = std::make_shared<const std::vector<RoomTile>>(record.tiles);
    if (record.HasLayers()) Layer_BuildFromRoomData(&room, record.layers);
}

void Room_MakeEmptyStoredEntry(CRoom& room) {
    room.speed = 30;
    room.storedInstances = std::make_shared<const std::vector<RoomInstance>>();
    room.storedInstanceCodes = std::make_shared<const std::vector<std::pair<CCode*, CCode*>>>();
    room.storedTiles = std::make_shared<const std::vector<RoomTile>>();
}

std::int32_t Room_AddInstanceEntry(CRoom& room, std::int32_t x, std::int32_t y, std::int32_t objectIndex) {
    RoomInstance entry;
    entry.x = x;
    entry.y = y;
    entry.objectIndex = objectIndex;
    entry.instanceId = Instance_LastId() + 1;
    Instance_SetLastId(entry.instanceId);
    auto entries =
        room.storedInstances ? std::vector<RoomInstance>(*room.storedInstances) : std::vector<RoomInstance>{};
    auto codes =
        room.storedInstanceCodes ? *room.storedInstanceCodes : std::vector<std::pair<CCode*, CCode*>>{};
    // Codes run in step with the entries: entries loaded without codes get none either.
    codes.resize(entries.size());
    entries.push_back(entry);
    codes.emplace_back(nullptr, nullptr);
    room.storedInstances = std::make_shared<const std::vector<RoomInstance>>(std::move(entries));
    room.storedInstanceCodes =
        std::make_shared<const std::vector<std::pair<CCode*, CCode*>>>(std::move(codes));
    return entry.instanceId;
}

void Room_Instantiate(CRoom& destination, const CRoom& source, bool ownCopy, bool createInstances) {
    destination.caption = source.caption;
    destination.width = source.width;
    destination.height = source.height;
    destination.speed = source.speed;
    destination.persistent = source.persistent;
    destination.colour = source.colour;
    destination.showColour = source.showColour;
    destination.creationCode = source.creationCode;
    destination.physics = source.physics;
    if (source.physics.enabled && createInstances) {
        destination.physicsWorld = Physics_MakeWorld(source.physics.pixelsToMetres, source.physics.gravityX,
                                                     source.physics.gravityY, source.speed);
    }
    destination.backgrounds = source.backgrounds;
    destination.views = source.views;
    if (Layer_Version2()) {
        for (RoomViewSlot& view : destination.views) {
            if (view.camera != -1) view.camera = Room_Cameras().Clone(view.camera);
        }
    }
    destination.enableViews = source.enableViews;
    destination.clearWindowBeforeViews = source.clearWindowBeforeViews;
    destination.clearDisplayBuffer = source.clearDisplayBuffer;
    if (ownCopy) {
        // Private copies: later changes to either room's entries leave the other alone.
        auto copy = [](const auto& shared) {
            using Vector = typename std::decay_t<decltype(*shared)>;
            return std::make_shared<const Vector>(shared ? *shared : Vector{});
        };
        destination.storedInstances = copy(source.storedInstances);
        destination.storedInstanceCodes = copy(source.storedInstanceCodes);
        destination.storedTiles = copy(source.storedTiles);
    } else {
        destination.storedInstances = source.storedInstances;
        destination.storedInstanceCodes = source.storedInstanceCodes;
        destination.storedTiles = source.storedTiles;
    }
    Layer_CopyRoomLayers(&destination, &source);
    if (createInstances && source.storedInstances) {
        const auto& entries = *source.storedInstances;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].objectIndex < 0) continue;
            const auto codes = source.storedInstanceCodes && i < source.storedInstanceCodes->size()
                                   ? (*source.storedInstanceCodes)[i]
                                   : std::pair<CCode*, CCode*>{};
            CInstance* instance = MakeStoredInstance(entries[i], codes.first, codes.second);
            InstanceList_InsertByDepth(&destination.activeInstances, instance);
            InstanceIdMap_Insert(instance->id, instance);
            destination.pendingCreateIds.push_back(instance->id);
        }
        destination.tiles.assign(source.storedTiles ? source.storedTiles->begin() : destination.tiles.end(),
                                 source.storedTiles ? source.storedTiles->end() : destination.tiles.end());
    } else if (!ownCopy) {
        destination.tiles = source.tiles;
    }
    for (CInstance* instance = source.activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        auto* copy = new CInstance(instance->GetX(), instance->GetY(), instance->id,
                                   instance->GetObjectIndex(), false);
        copy->CopyFrom(*instance, true);
        InstanceList_InsertByDepth(&destination.activeInstances, copy);
    }
    for (CInstance* instance = source.deactivatedInstances.head; instance != nullptr;
         instance = instance->listNext) {
        auto* copy = new CInstance(instance->GetX(), instance->GetY(), instance->id,
                                   instance->GetObjectIndex(), false);
        copy->CopyFrom(*instance, false);
        copy->instanceFlags |= kInstanceInDeactivatedList;
        InstanceList_Append(&destination.deactivatedInstances, copy);
    }
}

void Room_DestroyInstance(CRoom& room, InstanceList& list, CInstance* instance) {
    Layer_RemoveInstance(&room, instance);
    InstanceList_Remove(&list, instance);
    if (Instance_FindById(instance->id) == instance) InstanceIdMap_Remove(instance->id);
    Instance_Release(instance);
}

void Room_RemoveMarkedInstances(CRoom& room) {
    MarkedInstances& marked = Instance_Marked();
    if (marked.count == 0) {
        marked = MarkedInstances{};
        return;
    }
    // The tree is the current room's: a mass removal there drops it and rebuilds it once.
    const bool massRemoval = &room == Room_Current() && marked.count > kRoomMassRemoval;
    if (massRemoval) Collision_FreeTree();
    FreeMarked(room, room.activeInstances);
    FreeMarked(room, room.deactivatedInstances);
    if (massRemoval) Collision_RebuildTree(false, &room.deactivatedInstances);
    marked = MarkedInstances{};
}

void Room_UnlinkInstance(CRoom& room, CInstance* instance) {
    InstanceList& list = (instance->instanceFlags & kInstanceInDeactivatedList) != 0
                             ? room.deactivatedInstances
                             : room.activeInstances;
    if (instance->listPrevious != nullptr || instance->listNext != nullptr || list.head == instance) {
        InstanceList_Remove(&list, instance);
    }
}

} // namespace vornak
