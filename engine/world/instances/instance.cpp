/*
 * Creates, changes, copies and retires instances while keeping them consistent with the object
 * lists, the room's lists and the collision index, which are reached through Rooms(). Setters that
 * affect the shape skip equal values and otherwise end in InvalidateBox, which marks the box out
 * of date and relinks the instance if it is in the flagged lists. An object change goes in two
 * steps: ChangeObject takes the new settings at once and queues the instance, and
 * ApplyObjectChange later moves it between the lists. Retire undoes these links once, and the
 * m_retired mark keeps later setter calls from restoring them.
 */
#include "engine/world/instances/instance.h"

#include <algorithm>
#include <new>

#include "engine/core/gc/collector_link.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/objects/object_runtime_link.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {

// Read at each construction and handed to the base class, so a new value affects instances made
// afterwards.
std::int32_t g_instanceVariableCount = 0;

InstanceArray& Instance_PendingObjectChanges() {
    static InstanceArray pending;
    return pending;
}

// creationPass takes the current pass counter, which is how Event_Visits leaves out newcomers: in
// a pass with stamp 5 the counter already stands at 6, and 6 <= 5 fails.
CInstance::CInstance(float x, float y, std::int32_t id, std::int32_t objectIndex, bool addToObjectLists)
    : WZObjectBase(g_instanceVariableCount, KIND_UNSET), creationPass(Rooms().InstancePassCounter()) {
    SetObjectIndex(objectIndex, addToObjectLists);
    m_x = x;
    m_y = y;
    xstart = xprevious = x;
    ystart = yprevious = y;
    this->id = id;
    std::fill(std::begin(m_alarms), std::end(m_alarms), -1);
    WZObjectBase_Register(this);
    if (g_collectorLink.enabled()) g_objectRuntimeLink.addBuiltinAccessors(this);
    objectKind = OBJECT_KIND_INSTANCE;
}

void* CInstance::operator new(std::size_t size) {
    void* memory = MemoryManager_AllocKept(size, __FILE__, __LINE__);
    // Throwing matters: after a null return the constructor could go on to write through a null
    // pointer.
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void CInstance::operator delete(void* memory) {
    MemoryManager_FreeKeeping(memory);
}

// Retire does nothing if it already ran, so an instance may be retired well before it is deleted.
CInstance::~CInstance() {
    Retire();
    WZObjectBase_ReleaseTableSlot(this);
    WZObjectBase_ClearVariablesRecyclingMap(this);
}

void CInstance::Retire() {
    if (m_retired) return;
    // Set first, so that setter calls made during the teardown cannot relink the instance or queue
    // it again.
    m_retired = true;
    instanceFlags |= kInstanceMarkedForDestroy;
    RoomServices& rooms = Rooms();
    rooms.CInstance_RemoveFromRoomLists(this);
    // A queued object change must not outlive the instance it would apply to.
    Instance_PendingObjectChanges().Remove(this);
    // Differs from the script: a freed instance leaves the pending activation list (no dangling pointer).
    Instance_PendingActivations().Remove(this);
    physicsBody.reset();
    m_pathState.reset();
    rooms.Collision_RemoveInstance(this);
    if (m_object != nullptr) rooms.Object_RemoveInstance(m_object, this);
    // With an object change pending, the instance is still in the previous object's lists.
    if (m_previousObject != nullptr) rooms.Object_RemoveInstance(m_previousObject, this);
    skeleton.reset();
    rooms.Collision_RemoveInstance(this);
}

void CInstance::InvalidateBox() {
    instanceFlags |= kInstanceBoxOutOfDate;
    if (InFlaggedLists()) RelinkFlaggedLists();
}

void CInstance::RelinkFlaggedLists() {
    // A retired instance written through a reference must not come back into the lists.
    if (!m_retired) Rooms().Instance_RelinkFlaggedLists(this);
}

void CInstance::TakeObjectSettings(const CObject& object, bool takeDepth) {
    RoomServices& rooms = Rooms();
    m_maskIndex = object.maskIndex;
    if (takeDepth) m_depth = object.depth;
    if ((object.flags & kObjectSolid) != 0) {
        instanceFlags |= kInstanceSolid | kInstanceBoxOutOfDate;
        RelinkFlaggedLists();
    } else {
        instanceFlags &= ~kInstanceSolid;
        // A non-solid instance leaves the collision index unless the global setting or its
        // object's flag keeps it there.
        if (!rooms.CollisionKeepInTree() && (object.flags & kObjectKeepInCollisionTree) == 0) {
            rooms.Collision_RemoveInstance(this);
        }
    }
    // Clears both bits and then sets them from the object, so a bit from the former object does
    // not linger; the other flags stay.
    instanceFlags = (instanceFlags & ~(kInstanceVisible | kInstancePersistent)) |
                    ((object.flags & kObjectVisible) != 0 ? kInstanceVisible : 0) |
                    ((object.flags & kObjectPersistent) != 0 ? kInstancePersistent : 0);
    SetSpriteIndex(object.spriteIndex);
}

void CInstance::SetObjectIndex(std::int32_t objectIndex, bool addToObjectLists) {
    if (m_retired) return;
    RoomServices& rooms = Rooms();
    // -1 is stored as object 0. An index without an object is kept, but m_object stays null and no
    // settings are taken.
    m_objectIndex = objectIndex == -1 ? 0 : objectIndex;
    if (m_object != nullptr) {
        rooms.Object_RemoveInstance(m_object, this);
        m_object = nullptr;
    }
    CObject* object = rooms.Object_GetByIndex(m_objectIndex);
    if (object == nullptr) return;
    m_object = object;
    if (addToObjectLists) rooms.Object_AddInstance(object, this);
    TakeObjectSettings(*object, true);
    InvalidateBox();
}

void CInstance::ChangeObject(std::int32_t objectIndex) {
    if (m_retired) return;
    RoomServices& rooms = Rooms();
    Instance_PendingObjectChanges().AddUnique(this);
    // Only the first change records the old object: going from A to B to C before the lists are
    // updated keeps A, the object whose lists still hold the instance.
    if (m_previousObject == nullptr) m_previousObject = m_object;
    m_objectIndex = objectIndex;
    CObject* object = rooms.Object_GetByIndex(objectIndex);
    if (object == nullptr) return;
    m_object = object;
    const bool layerDepth = rooms.LayerDepthMode();
    TakeObjectSettings(*object, !layerDepth);
    if (!layerDepth) rooms.DepthChanged_AddUnique(this);
    CPhysicsWorld* world = rooms.Room_PhysicsWorld();
    if (world != nullptr && physicsBody != nullptr) world->DestroyBody(std::move(physicsBody));
    // Drops the body also when there is no world to destroy it in.
    physicsBody.reset();
    CreatePhysicsBody(world);
    InvalidateBox();
}

void CInstance::ApplyObjectChange() {
    RoomServices& rooms = Rooms();
    if (m_previousObject != nullptr) {
        rooms.Object_RemoveInstance(m_previousObject, this);
        m_previousObject = nullptr;
    }
    if (m_object != nullptr) rooms.Object_AddInstance(m_object, this);
    // A deactivated instance has its object lists updated but is not put into the room's instance
    // list.
    if ((instanceFlags & kInstanceDeactivated) != 0) return;
    if (InstanceList* list = rooms.Room_InstanceList()) {
        // Taken out and put back, as the object change may have altered the depth that decides its
        // place.
        InstanceList_Remove(list, this);
        InstanceList_InsertByDepth(list, this);
    }
}

void CInstance::SetSpriteIndex(std::int32_t spriteIndex) {
    if (spriteIndex == m_spriteIndex) return;
    // -1 makes the next read of a skeleton's image index record the frame count without rescaling.
    spriteFrameCountSeen = -1;
    m_spriteIndex = spriteIndex;
    SpriteFrames sprite;
    std::int32_t frames = 0;
    if (Sprites().Sprite_GetFrames(spriteIndex, &sprite)) {
        skeleton.reset();
        if (sprite.kind == kSpriteKindSkeleton) skeleton = Sprites().Skeleton_Create(spriteIndex);
        frames = sprite.frameCount;
    }
    // Index 7 on a sprite of 5 frames goes back to 0, and index 3 stays. For an unknown sprite
    // frames is 0, so an index from 0 up becomes 0.
    if (imageIndex >= static_cast<float>(frames)) imageIndex = 0;
    InvalidateBox();
}

void CInstance::SetMaskIndex(std::int32_t maskIndex) {
    if (maskIndex == m_maskIndex) return;
    m_maskIndex = maskIndex;
    InvalidateBox();
}

namespace {

/// Stores `value` into `field` and answers whether it changed.
bool StoreChanged(float& field, float value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void CInstance::SetImageXScale(float scale) {
    if (StoreChanged(m_imageXScale, scale)) InvalidateBox();
}

void CInstance::SetImageYScale(float scale) {
    if (StoreChanged(m_imageYScale, scale)) InvalidateBox();
}

void CInstance::SetImageAngle(float angle) {
    if (StoreChanged(m_imageAngle, angle)) InvalidateBox();
}

void CInstance::SetDepth(float depth) {
    if (StoreChanged(m_depth, depth) && !m_retired) Rooms().DepthChanged_AddUnique(this);
}

std::int32_t CInstance::GetAlarm(std::int32_t index) const {
    // The cast turns a negative index into a large number, -1 into 4294967295, so one comparison
    // rejects both ends.
    return static_cast<std::uint32_t>(index) < kInstanceAlarmCount ? m_alarms[index] : -1;
}

void CInstance::SetAlarm(std::int32_t index, std::int32_t value) {
    if (static_cast<std::uint32_t>(index) < kInstanceAlarmCount) m_alarms[index] = value;
}

void CInstance::CopyFrom(const CInstance& source, bool addToObjectLists) {
    RoomServices& rooms = Rooms();
    // Must come before m_object is overwritten below, as the removal needs the object whose lists
    // hold the instance.
    if (m_object != nullptr) rooms.Object_RemoveInstance(m_object, this);
    spriteFrameCountSeen = -1;
    id = source.id;
    m_spriteIndex = source.m_spriteIndex;
    imageIndex = source.imageIndex;
    imageSpeed = source.imageSpeed;
    m_imageXScale = source.m_imageXScale;
    m_imageYScale = source.m_imageYScale;
    m_imageAngle = source.m_imageAngle;
    imageAlpha = source.imageAlpha;
    imageBlend = source.imageBlend;
    m_maskIndex = source.m_maskIndex;
    m_depth = source.m_depth;
    m_x = source.m_x;
    m_y = source.m_y;
    xstart = source.xstart;
    ystart = source.ystart;
    xprevious = source.xprevious;
    yprevious = source.yprevious;
    m_direction = source.m_direction;
    m_speed = source.m_speed;
    friction = source.friction;
    gravityDirection = source.gravityDirection;
    gravity = source.gravity;
    m_hspeed = source.m_hspeed;
    m_vspeed = source.m_vspeed;
    if ((source.instanceFlags & kInstanceBoxOutOfDate) != 0) {
        InvalidateBox();
    } else {
        instanceFlags &= ~kInstanceBoxOutOfDate;
    }
    m_box = source.m_box;
    m_boxShapeVersion = source.m_boxShapeVersion;
    m_objectIndex = source.m_objectIndex;
    m_object = source.m_object;
    if (addToObjectLists && m_object != nullptr) rooms.Object_AddInstance(m_object, this);
    std::copy(std::begin(source.m_alarms), std::end(source.m_alarms), std::begin(m_alarms));
    if (source.variables != nullptr) WZObjectBase_CopyVariables(this, &source);
    // Replaces the whole flag word, the box flag set above included.
    instanceFlags = source.instanceFlags;
    if (source.m_pathState != nullptr) {
        InstancePathState& state = PathState();
        state = *source.m_pathState;
        state.pathPosition = std::clamp(state.pathPosition, 0.0f, 1.0f);
    }
    creationCode = source.creationCode;
    preCreationCode = source.preCreationCode;
    // Cloned, so that each instance advances its own animation.
    if (source.skeleton != nullptr) skeleton = source.skeleton->Clone();
    layerId = source.layerId;
}

} // namespace vornak
