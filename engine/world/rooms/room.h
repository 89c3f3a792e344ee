#pragma once

#include "engine/data/room_chunk.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/layers/layer.h"
#include "engine/world/motion/physics_services.h"
#include "engine/world/rooms/room_settings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Room records: a stored room (one per room index, filled from the game data or made at run
/// time) and a live room (made on entry from a stored one, kept while the room is persistent).
/// Main thread only.
namespace vornak {

class CInstance;
class CCode;

constexpr std::int32_t kRoomSlotCount = 8;
static_assert(kRoomSlotCount == kRoomViewCount && kRoomSlotCount == kRoomBackgroundCount);

/// The settings (size, speed, colours, background and view slots) are the base's fields.
class CRoom : public RoomSettings {
  public:
    CRoom() = default;
    /// Frees every instance of both lists.
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    std::string name;
    bool clearWindowBeforeViews = false;
    bool clearDisplayBuffer = true;
    /// The room creation code; shared by a room and its live copies, owned by the code table.
    CCode* creationCode = nullptr;
    RoomPhysics physics;
    /// The live room's physics world, made when the room is instantiated with physics enabled.
    /// Declared before the instance lists so that it outlives them: freeing an instance takes
    /// its body out of the world.
    std::unique_ptr<CPhysicsWorld> physicsWorld;

    InstanceList activeInstances;
    InstanceList deactivatedInstances;
    /// Ids of instances made from stored entries that wait for their create events.
    std::vector<std::int32_t> pendingCreateIds;
    std::vector<RoomTile> tiles;

    /// The stored entry: instance and tile entries, shared with the game data's record or a
    /// private copy (duplication, room_add).
    std::shared_ptr<const std::vector<RoomInstance>> storedInstances;
    std::shared_ptr<const std::vector<RoomTile>> storedTiles;
    /// The code records of each stored instance's creation and pre-creation code (null: none).
    std::shared_ptr<const std::vector<std::pair<CCode*, CCode*>>> storedInstanceCodes;

    /// The room's layers (version-2 projects); returned to the layer pools with the room.
    RoomLayerState layers;

    /// Frees every instance of both lists and returns to the defaults.
    void ResetToDefaults();
};

/// Fills a stored room from its game-data record. Code ids become code-table records.
void Room_Load(CRoom& room, const RoomRecord& record);

/// Gives a new room an empty stored entry of its own (speed 30, no instances, no tiles).
void Room_MakeEmptyStoredEntry(CRoom& room);

/// Appends a stored instance entry of `objectIndex` at (x, y) with the next instance id, which
/// it answers; the entry runs no code. Rooms that share the stored entries get private copies
/// first, so the entry lands in this room only.
std::int32_t Room_AddInstanceEntry(CRoom& room, std::int32_t x, std::int32_t y, std::int32_t objectIndex);

/// Copies `source`'s settings into `destination`. With `ownCopy` the stored entries become
/// private copies; otherwise they are shared. With `createInstances` the stored instances are
/// created in stored order (no events) and their ids listed in pendingCreateIds.
void Room_Instantiate(CRoom& destination, const CRoom& source, bool ownCopy, bool createInstances);

/// Frees every instance of the room marked for removal (both lists); nothing to walk when
/// Instance_MarkForRemoval counted none. Above
/// kRoomMassRemoval pending removals of the current room the collision tree is dropped first and
/// rebuilt once afterwards instead of being updated per instance.
void Room_RemoveMarkedInstances(CRoom& room);
constexpr std::int32_t kRoomMassRemoval = 250;

/// Takes the instance out of whichever of the room's two lists holds it; nothing when neither
/// does.
void Room_UnlinkInstance(CRoom& room, CInstance* instance);

/// Takes the instance out of the room's lists and the id map and destroys it.
void Room_DestroyInstance(CRoom& room, InstanceList& list, CInstance* instance);

} // namespace vornak
