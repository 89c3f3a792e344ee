/*
 * Holds the collision index in g_state and moves instances in and out of it.
 * Instance_RelinkFlaggedLists puts an instance on the changed list, Collision_FlushChanged drains
 * that list and recomputes the boxes, and Collision_UpdateInstanceBox swaps the tree entry from
 * the old rectangle to the new. kInstanceInCollisionTree on the instance records whether it has an
 * entry, so the flag has to change together with the tree. A reader of the tree flushes first, or
 * it searches old boxes.
 */
#include "engine/world/collision/collision_index.h"

#include <memory>

#include "engine/world/collision/instance_box.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {
namespace {

/// A doubly linked instance list threaded through one of the instances' link members.
class IntrusiveList {
  public:
    constexpr explicit IntrusiveList(CollisionListLink CInstance::*member) : m_member(member) {}

    CInstance* Head() const { return m_head; }

    // Unlinks first, so an instance already in the list moves instead of appearing twice: C in A,
    // B, C gives C, A, B.
    void MoveToHead(CInstance* instance) {
        Unlink(instance);
        CollisionListLink& link = instance->*m_member;
        link.next = m_head;
        link.previous = nullptr;
        link.linked = true;
        if (m_head != nullptr) (m_head->*m_member).previous = instance;
        m_head = instance;
    }

    void Unlink(CInstance* instance) {
        CollisionListLink& link = instance->*m_member;
        // The neighbours cannot tell this: a list's sole member has none either.
        if (!link.linked) return;
        if (link.previous != nullptr) {
            (link.previous->*m_member).next = link.next;
        } else {
            m_head = link.next;
        }
        if (link.next != nullptr) (link.next->*m_member).previous = link.previous;
        link = CollisionListLink{};
    }

    // Unlinks one by one, since dropping only the head would leave the instances' links marked as
    // linked.
    void Clear() {
        while (m_head != nullptr)
            Unlink(m_head);
    }

  private:
    CollisionListLink CInstance::*m_member;
    CInstance* m_head = nullptr;
};

struct IndexState {
    std::unique_ptr<RTree> tree;
    bool allInstances = false;
    IntrusiveList changed{&CInstance::changedLink};
    IntrusiveList collision{&CInstance::collisionLink};
    /// The newest sprite shape version the indexed boxes have been checked against.
    std::uint32_t shapesChecked = 0;
};

// Initialised before anything runs, so that a query, which reaches the state several times, finds
// it without a first-use check.
constinit IndexState g_state;

IndexState& State() {
    return g_state;
}

RTree& EnsureTree() {
    IndexState& state = State();
    if (state.tree == nullptr) state.tree = std::make_unique<RTree>();
    return *state.tree;
}

/// Removes under the rectangle, else under the tree's cover (the box may have moved since the
/// instance was inserted).
void RemoveFromTree(RTree& tree, CInstance* instance, const RTreeRect& rect) {
    // Remove answers true when it found nothing to take out, so the search under the whole cover
    // runs only then.
    if (tree.Remove(rect, instance)) tree.Remove(tree.Cover(), instance);
}

} // namespace

RTree* Collision_Tree() {
    return State().tree.get();
}

bool Collision_AllInstances() {
    return State().allInstances;
}

// Only sets the switch; entering the instances already in the room is left to
// Collision_PrepareTarget.
void Collision_SetAllInstances(bool on) {
    State().allInstances = on;
}

// The object must be indexed; beyond that one reason is enough. A solid instance qualifies even
// when no event or query names its object, because Place_FreeWorker looks for solid instances in
// the index.
bool Collision_Eligible(const CInstance* instance) {
    const CObject* object = instance->GetObject();
    if (object == nullptr || (object->flags & kObjectCollisionIndexed) == 0) return false;
    return State().allInstances || (object->flags & (kObjectInCollisionEvents | kObjectNamedByQuery)) != 0 ||
           (instance->instanceFlags & kInstanceSolid) != 0;
}

void Collision_InsertInstance(CInstance* instance) {
    EnsureTree();
    CInstance_ComputeBoundingBox(instance, true);
    State().collision.MoveToHead(instance);
}

void Collision_UpdateInstanceBox(CInstance* instance, const BoundingBox& oldBox) {
    const bool inIndex = (instance->instanceFlags & kInstanceInCollisionTree) != 0;
    // An instance without an entry is entered only while active; one that has an entry can still
    // be moved.
    if (!inIndex && !Instance_IsActive(instance)) return;
    if (!Collision_Eligible(instance)) return;
    RTree& tree = EnsureTree();
    const RTreeRect rect = Collision_Rect(instance->GetBoundingBox());
    if (inIndex) {
        // The tree finds an entry by its rectangle, so the old one is needed to take it out; an
        // unchanged rectangle leaves the entry as it is.
        const RTreeRect oldRect = Collision_Rect(oldBox);
        if (oldRect == rect) return;
        RemoveFromTree(tree, instance, oldRect);
    }
    tree.Insert(rect, instance);
    instance->instanceFlags |= kInstanceInCollisionTree;
}

void Collision_RemoveInstance(CInstance* instance) {
    IndexState& state = State();
    if (state.tree != nullptr && (instance->instanceFlags & kInstanceInCollisionTree) != 0) {
        RemoveFromTree(*state.tree, instance, Collision_Rect(instance->GetBoundingBox()));
        instance->instanceFlags &= ~kInstanceInCollisionTree;
    }
    state.changed.Unlink(instance);
    state.collision.Unlink(instance);
}

void Instance_RelinkFlaggedLists(CInstance* instance) {
    if (!instance->InFlaggedLists()) return;
    State().changed.MoveToHead(instance);
    Collision_LinkInstance(instance);
}

void Collision_LinkInstance(CInstance* instance) {
    const CObject* object = instance->GetObject();
    if (object != nullptr && (object->flags & kObjectInCollisionEvents) != 0)
        State().collision.MoveToHead(instance);
}

namespace {

/// A sprite whose box, origin or collision kind changed leaves the boxes of the indexed instances
/// made from it where they were: those are computed again (once after each change).
void RefreshShapeChangedBoxes(IndexState& state) {
    const std::uint32_t latest = Sprites().Sprite_LatestShapeVersion();
    if (latest == state.shapesChecked) return;
    state.shapesChecked = latest;
    InstanceList* active = Rooms().Room_InstanceList();
    if (active == nullptr) return;
    for (CInstance* instance = active->head; instance != nullptr; instance = instance->listNext) {
        // Passes only an instance that is in the tree and not yet flagged: with both bits set the
        // masked value differs from the single bit, and with neither it is 0.
        if ((instance->instanceFlags & (kInstanceInCollisionTree | kInstanceBoxOutOfDate)) !=
            kInstanceInCollisionTree)
            continue;
        if (CInstance_BoxOutOfDate(*instance)) CInstance_ComputeBoundingBox(instance, true);
    }
}

} // namespace

void Collision_FlushChanged() {
    IndexState& state = State();
    RefreshShapeChangedBoxes(state);
    IntrusiveList& changed = state.changed;
    // The head is read anew each round, so an instance linked while another is recomputed is
    // handled too. Inactive ones just leave the list.
    while (CInstance* instance = changed.Head()) {
        changed.Unlink(instance);
        if (!Instance_IsActive(instance)) continue;
        if (instance->skeleton == nullptr) {
            CInstance_ComputeBoundingBox(instance, true);
            continue;
        }
        // Copied before the box is replaced: Collision_UpdateInstanceBox needs it to find the tree
        // entry.
        const BoundingBox old = instance->GetBoundingBox();
        BoundingBox posed;
        if (instance->skeleton->ComputeBoundingBox(
                instance, instance->imageIndex, instance->GetX(), instance->GetY(),
                instance->GetImageXScale(), instance->GetImageYScale(), instance->GetImageAngle(), &posed)) {
            instance->SetBoundingBox(posed);
            instance->instanceFlags &= ~kInstanceBoxOutOfDate;
        } else {
            // No index update here, since the call below does it with the old box.
            CInstance_ComputeBoundingBox(instance, false);
        }
        Collision_UpdateInstanceBox(instance, old);
    }
}

void Collision_FreeTree() {
    IndexState& state = State();
    state.tree = std::make_unique<RTree>();
    state.changed.Clear();
    state.collision.Clear();
}

void Collision_RebuildTree(bool clearObjectMarks, InstanceList* deactivated) {
    IndexState& state = State();
    state.tree = std::make_unique<RTree>();
    InstanceList* active = Rooms().Room_InstanceList();
    if (active == nullptr) return;
    // An object without the mark counts as not yet named, until Collision_PrepareTarget marks it
    // for a later query.
    if (clearObjectMarks) {
        const std::int32_t count = Events().Object_Count();
        for (std::int32_t i = 0; i < count; ++i) {
            if (CObject* object = Rooms().Object_GetByIndex(i)) object->flags &= ~kObjectNamedByQuery;
        }
    }
    for (CInstance* instance = active->head; instance != nullptr; instance = instance->listNext) {
        // The old entries went with the old tree. Were the flag kept, Collision_UpdateInstanceBox
        // would see equal rectangles for an instance that has not moved and return without
        // inserting it.
        instance->instanceFlags =
            (instance->instanceFlags & ~kInstanceInCollisionTree) | kInstanceBoxOutOfDate;
        Instance_RelinkFlaggedLists(instance);
        const CObject* object = instance->GetObject();
        if (Instance_IsActive(instance) && object != nullptr &&
            (object->flags & kObjectCollisionIndexed) != 0)
            CInstance_ComputeBoundingBox(instance, true);
    }
    if (deactivated == nullptr) return;
    // These get no entry now; the cleared flag lets a later update insert them once they are
    // active.
    for (CInstance* instance = deactivated->head; instance != nullptr; instance = instance->listNext)
        instance->instanceFlags &= ~kInstanceInCollisionTree;
}

CInstance* Collision_ListHead() {
    return State().collision.Head();
}

void Collision_UnlinkFromCollisionList(CInstance* instance) {
    State().collision.Unlink(instance);
}

void Collision_MoveToCollisionListHead(CInstance* instance) {
    State().collision.MoveToHead(instance);
}

// Leaves the collision list alone, so a probe can undo just the link it caused.
void Collision_UnlinkFromChangedList(CInstance* instance) {
    State().changed.Unlink(instance);
}

} // namespace vornak
