#pragma once

#include <cstdint>

#include "engine/world/objects/service_slot.h"

namespace vornak {

class CInstance;
class CPhysicsWorld;
struct CObject;
struct InstanceList;

/// A path as instances read it. The room system implements it.
class CPath {
  public:
    virtual ~CPath() = default;
    /// The point at `position` (0 to 1) along the path.
    virtual float GetX(float position) const = 0;
    virtual float GetY(float position) const = 0;
    virtual float Length() const = 0;
    /// The speed factor (a percentage) at `position`.
    virtual float GetSpeed(float) const { return 100; }
};

/// What instances need of the room system: objects, the current room's lists, the collision
/// bookkeeping and paths. The defaults answer objects from the object table, the pass stamp
/// from the event passes, the collision bookkeeping from the collision index and paths from the
/// path table, and otherwise describe no room; the room system installs its own. Main thread
/// only.
class RoomServices {
  public:
    virtual ~RoomServices() = default;

    virtual CObject* Object_GetByIndex(std::int32_t index);
    /// Enters or removes the instance in the object's own list and the descendant-inclusive
    /// lists of the object and its ancestors.
    virtual void Object_AddInstance(CObject* object, CInstance* instance);
    virtual void Object_RemoveInstance(CObject* object, CInstance* instance);

    /// After a position, box or flag change: relinks the flagged lists and refreshes the
    /// instance's collision-tree box.
    virtual void Instance_RelinkFlaggedLists(CInstance* instance);
    /// Takes the instance out of the collision tree when it is in it.
    virtual void Collision_RemoveInstance(CInstance* instance);
    virtual bool CollisionKeepInTree() const;
    /// Recomputes the bounding box from the sprite or mask, scales and angle; clears the
    /// box-out-of-date flag and sets or clears the precise flag. The default computes it with
    /// index update.
    virtual void CInstance_ComputeBoundingBox(CInstance* instance);

    /// Takes a destroyed instance out of the room's pending lists and instance list.
    virtual void CInstance_RemoveFromRoomLists(CInstance* instance);
    /// The current room's active instance list, or null when no room is running.
    virtual InstanceList* Room_InstanceList();
    /// The current room's deactivated instance list, or null when no room is running.
    virtual InstanceList* Room_DeactivatedList();
    /// The current room's physics world, or null.
    virtual CPhysicsWorld* Room_PhysicsWorld();
    /// Adds the instance once to the room's list of instances whose depth changed.
    virtual void DepthChanged_AddUnique(CInstance* instance);
    virtual bool LayerDepthMode() const;
    virtual std::uint64_t InstancePassCounter() const;

    virtual const CPath* Path_Get(std::int32_t index);
};

/// The installed services; null restores the defaults. Answers the previous ones.
RoomServices* Room_SetServices(RoomServices* services);

namespace detail {
/// Where the services are installed; read inline, as every move of an instance asks for them.
extern ServiceSlot<RoomServices> g_roomServices;
} // namespace detail

inline RoomServices& Rooms() {
    return detail::g_roomServices.Get();
}

} // namespace vornak
