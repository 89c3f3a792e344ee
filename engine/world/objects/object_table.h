#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/world/instances/instance_targets.h"

/// The process-wide object table: objects by index, their parents and flattened event maps, their
/// instance lists and the per-event lists of the objects that handle each event. Main thread only.
namespace vornak {

struct CObject;
struct CEvent;
struct ObjectRecord;

/// Empties the table; the object count becomes 0.
void Object_InitTable();
/// Builds one object per non-empty record (empty records keep their index free), then links
/// parents and flattens the event maps. `hasEventCode`: the game carries event code, so handlers
/// get code records.
bool Object_LoadAll(const std::vector<std::optional<ObjectRecord>>& records, bool hasEventCode);
/// "Preparing %d objects:" on the debug console.
void Object_LogPreparing();

/// The object of `index`, or null. On the dispatch path: an index into a vector.
CObject* Object_Get(std::int32_t index);
bool Object_Exists(std::int32_t index);
/// Record slots, empty ones included; a run-time object takes the next index.
std::int32_t Object_Count();
/// A new object "__newobject<index>" with no events, parent or sprite; answers its index.
std::int32_t Object_NewRuntime();
/// First exact (case-sensitive) match in table order, -1 when none.
std::int32_t Object_FindByName(std::string_view name);
/// Removes and destroys the object; false when there is none. Its children lose their parent.
bool Object_Delete(std::int32_t index);
/// Gives the object another parent (-1: none) and re-inherits the handlers of it and of its
/// descendants; the per-event lists are rebuilt. False, changing nothing, when either object is
/// missing or the new parent is the object itself or one of its descendants.
bool Object_SetParent(std::int32_t index, std::int32_t parent);
/// Empties both instance lists of every object (before a saved game is restored).
void Object_ClearInstanceLists();
/// Frees every object and the per-event lists (shutdown).
void Object_FreeAll();
/// Whether any object loaded since the last Object_FreeAll had the marker bit in its sprite
/// word (the debug overlay's version line shows it).
bool Object_SpriteMarkerSet();

bool Object_HasEvent(const CObject* object, std::int32_t type, std::int32_t subtype);
/// The handler only when `object` itself defines it.
CEvent* Object_OwnsEvent(const CObject* object, std::int32_t type, std::int32_t subtype);
/// Whether `ancestor` is the parent or a further ancestor (never the object itself).
bool Object_IsDescendantOf(const CObject* object, std::int32_t ancestor);

/// Adds the handlers of the ancestors (nearest first) that the object does not define itself.
void Object_InheritEvents(CObject* object);
/// Drops every handler the object does not define itself.
void Object_RemoveInherited(CObject* object);
/// Spreads collision handlers aimed at an object to that object's descendants.
void Object_SpreadCollisionEvents(CObject* object);
/// After loading: links parents, inherits and spreads collision events for every object.
void Object_PrepareCollisionEvents();

/// Appends the instance to the object's own list and to the all-instances lists of the object
/// and its ancestors, first taking it out of the lists it is in: an instance is listed once.
void Object_AddInstance(CObject* object, CInstance* instance);
/// Takes the instance out of the lists Object_AddInstance put it in, without a search; nothing
/// when `object` is not the one it was listed under (it is deactivated, or its object change is
/// still queued).
void Object_RemoveInstance(CObject* object, CInstance* instance);

/// Held by a walk over an object instance list by slot that runs game code on the way. While
/// one is held, instances taken out leave holes in place, so no slot moves under the walk; the
/// last one to end closes the holes up.
class ObjectListWalk {
  public:
    ObjectListWalk();
    ~ObjectListWalk();
    ObjectListWalk(const ObjectListWalk&) = delete;
    ObjectListWalk& operator=(const ObjectListWalk&) = delete;
};

/// Listed events: types 0, 1, 14 subtype 0; 2 subtypes 0-11; 3 subtypes 0-2; 5, 6, 7, 9, 10, 13
/// subtypes 0-128; 8 subtypes 0-77.
bool ObjectLists_IsListed(std::int32_t type, std::int32_t subtype);
/// Rebuilds every per-event list and the collision participants. `physicsPairs`: the game uses
/// physics, so collision pairs are recorded for the physics world.
void ObjectLists_Rebuild(bool physicsPairs);
/// The objects handling (type, subtype), ascending; empty for events without a list.
const std::vector<std::int32_t>& ObjectLists_Get(std::int32_t type, std::int32_t subtype);
void ObjectLists_Free();

/// A collision pair the physics world reads.
struct PhysicsCollisionPair {
    std::int32_t first;
    std::int32_t second;
    CObject* firstObject;
    CObject* secondObject;
};
const std::vector<PhysicsCollisionPair>& ObjectLists_PhysicsPairs();

/// The object table's answer to targets: each object's descendant-inclusive list, and the room's
/// pending lists through the current room store.
class ObjectTargetLists final : public TargetLists {
  public:
    void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context) override;
    CInstance* Object_FirstInstance(std::int32_t objectIndex) override;
    std::int32_t Object_CountInstancesUpTo(std::int32_t objectIndex, std::int32_t limit) override;
    const InstanceArray* Room_PendingList(std::int32_t which) override;
};

} // namespace vornak
