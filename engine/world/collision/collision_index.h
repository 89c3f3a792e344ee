#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/world/collision/bounding_box.h"
#include "engine/world/collision/rtree.h"
#include "engine/world/objects/object_record.h"

namespace vornak {

class CInstance;
struct CObject;
struct InstanceList;

/// Object flag: a collision query named the object, so its instances stay in the index.
constexpr std::uint32_t kObjectNamedByQuery = 0x20;
static_assert((kObjectKeepInCollisionTree & kObjectNamedByQuery) != 0,
              "a named object's instances stay flagged");

// The collision index of the current room: an R-tree of instance boxes that instances enter
// lazily, fed by two intrusive lists, the changed list (boxes to bring into the tree before
// the next use) and the collision list (instances the next collision pass tests). The room
// system's services forward the instances' bookkeeping hooks here (Instance_RelinkFlaggedLists,
// Collision_RemoveInstance, the keep-in-tree answer Collision_AllInstances). Main thread only.

/// The current tree, null until first needed.
RTree* Collision_Tree();
/// Set once a query has named all instances; cleared at room start.
bool Collision_AllInstances();
void Collision_SetAllInstances(bool on);

/// The normalised (min, max) rectangle of a box.
inline RTreeRect Collision_Rect(const BoundingBox& box) {
    return RTreeRect{std::min(box.left, box.right), std::min(box.top, box.bottom),
                     std::max(box.left, box.right), std::max(box.top, box.bottom)};
}
/// Whether the instance belongs in the index (its object's flags and its solid flag).
bool Collision_Eligible(const CInstance* instance);

/// Makes the tree when absent, recomputes the instance's box with index update and links it
/// into the collision list.
void Collision_InsertInstance(CInstance* instance);
/// Brings the instance's tree entry from `oldBox` to its current box (entering it when
/// eligible).
void Collision_UpdateInstanceBox(CInstance* instance, const BoundingBox& oldBox);
/// Takes the instance out of the tree and both lists.
void Collision_RemoveInstance(CInstance* instance);
/// Marks the instance changed: the head of the changed list, and of the collision list when
/// its object has collision events.
void Instance_RelinkFlaggedLists(CInstance* instance);
void Collision_LinkInstance(CInstance* instance);
/// Brings every changed instance into the index; the changed list ends empty.
void Collision_FlushChanged();
/// Replaces the tree by an empty one and empties both lists.
void Collision_FreeTree();
/// A new empty tree filled from the room's active list; deactivated instances (when a list is
/// given) lose their in-index flag.
void Collision_RebuildTree(bool clearObjectMarks, InstanceList* deactivated = nullptr);

/// The collision list, for the collision pass: its head, and taking an instance off it.
CInstance* Collision_ListHead();
void Collision_UnlinkFromCollisionList(CInstance* instance);
void Collision_UnlinkFromChangedList(CInstance* instance);
/// Puts the instance at the head of the collision list whatever its object.
void Collision_MoveToCollisionListHead(CInstance* instance);

} // namespace vornak
