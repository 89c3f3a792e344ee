#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/objects/object_base.h"
#include "engine/world/collision/bounding_box.h"
#include "engine/world/instances/instance_array.h"
#include "engine/world/motion/physics_services.h"
#include "engine/world/objects/object_list_places.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {

class CCode;

/// Instance flag bits.
constexpr std::uint32_t kInstanceMarkedForDestroy = 0x1;
constexpr std::uint32_t kInstanceDeactivated = 0x2;
constexpr std::uint32_t kInstanceBoxOutOfDate = 0x8;
constexpr std::uint32_t kInstanceVisible = 0x10;
constexpr std::uint32_t kInstanceSolid = 0x20;
constexpr std::uint32_t kInstancePersistent = 0x40;
constexpr std::uint32_t kInstanceSkipCreation = 0x100;
constexpr std::uint32_t kInstancePreciseMask = 0x200;
constexpr std::uint32_t kInstanceTimelineRunning = 0x800;
constexpr std::uint32_t kInstanceTimelineLoop = 0x1000;
/// Was outside the room at the last outside-room test.
constexpr std::uint32_t kInstanceOutsideRoom = 0x2000;
constexpr std::uint32_t kInstancePlainDrawing = 0x4000;
constexpr std::uint32_t kInstanceInCollisionTree = 0x8000;
/// The instance sits in the room's deactivated list.
constexpr std::uint32_t kInstanceInDeactivatedList = 0x10000;

constexpr std::int32_t kInstanceAlarmCount = 12;

/// The path and time-line state of an instance, made on first use.
struct InstancePathState {
    std::int32_t pathIndex = -1;
    float pathPosition = 0;
    float pathPositionPrevious = 0;
    float pathSpeed = 0;
    float pathScale = 0;
    float pathOrientation = 0;
    std::int32_t pathEndAction = 0;
    float pathStartX = 0;
    float pathStartY = 0;
    std::int32_t timelineIndex = -1;
    float timelinePrevious = 0; ///< the position before the last timeline pass
    float timelinePosition = 0;
    float timelineSpeed = 1;
};

/// A list head kept for the room system ({next, previous, count}); an empty list points at
/// itself.
struct InstanceLinkHead {
    InstanceLinkHead* next = this;
    InstanceLinkHead* previous = this;
    std::int32_t count = 0;
};

/// An instance's place in one of the collision index's intrusive lists.
struct CollisionListLink {
    CInstance* next = nullptr;
    CInstance* previous = nullptr;
    bool linked = false;
};

/// The game's instance-variable count, the slot count of every instance; set when the game
/// data is linked.
extern std::int32_t g_instanceVariableCount;

/// An instance of an object in a room. Its variables live in its variable map; its built-in
/// state is below. State that other records depend on (position, sprite, mask, scales, angle,
/// depth, motion, object, box, alarms, path) changes only through the setters, which keep the
/// bounding box and the collision bookkeeping true. Main thread only.
class CInstance : public WZObjectBase {
  public:
    /// CInstance_Construct: an instance of `objectIndex` at (x, y), entered into the object
    /// table and, with `addToObjectLists`, into its object's instance lists.
    CInstance(float x, float y, std::int32_t id, std::int32_t objectIndex, bool addToObjectLists);
    /// CInstance_Destroy.
    ~CInstance() override;

    /// Instances come and go in numbers: a freed record is kept for the next one, counted in
    /// the memory totals as freed meanwhile.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    /// Takes the instance out of every room, object, collision and pending list, frees its
    /// physics body, path state and skeleton and marks it for removal, keeping its variables
    /// and its object-table entry: a reference value held by game code can still read it.
    /// Its built-in variables can no longer be set (variable_access.cpp) and its object and
    /// list links stay as they are. Done once; the destructor does it when not done before.
    void Retire();
    bool IsRetired() const { return m_retired; }

    // Object.
    void SetObjectIndex(std::int32_t objectIndex, bool addToObjectLists);
    /// instance_change: takes the new object's settings now and queues the list changes.
    void ChangeObject(std::int32_t objectIndex);
    /// Applies a queued object change to the object and room lists (run by the frame loop).
    void ApplyObjectChange();
    std::int32_t GetObjectIndex() const { return m_objectIndex; }
    CObject* GetObject() const { return m_object; }
    CObject* GetPreviousObject() const { return m_previousObject; }

    // Sprite, mask and image.
    void SetSpriteIndex(std::int32_t spriteIndex);
    void SetMaskIndex(std::int32_t maskIndex);
    void SetImageXScale(float scale);
    void SetImageYScale(float scale);
    void SetImageAngle(float angle);
    std::int32_t GetSpriteIndex() const { return m_spriteIndex; }
    std::int32_t GetMaskIndex() const { return m_maskIndex; }
    /// The mask index when set, else the sprite index.
    std::int32_t GetMaskSpriteIndex() const { return m_maskIndex >= 0 ? m_maskIndex : m_spriteIndex; }
    float GetImageXScale() const { return m_imageXScale; }
    float GetImageYScale() const { return m_imageYScale; }
    float GetImageAngle() const { return m_imageAngle; }

    // Position, depth and box.
    /// Moves the instance: box out of date, flagged lists relinked. Inline, as game code moves
    /// instances on every step; an unchanged position does nothing unless a skeleton poses the
    /// box, and an instance outside the flagged lists asks the room system nothing.
    void SetPosition(float x, float y) {
        if (skeleton == nullptr && x == m_x && y == m_y) return;
        instanceFlags |= kInstanceBoxOutOfDate;
        m_x = x;
        m_y = y;
        if (InFlaggedLists()) RelinkFlaggedLists();
    }
    /// Whether the collision index keeps the instance in its changed and collision lists: its
    /// object takes part in collision events or a query named it, or the instance is solid.
    bool InFlaggedLists() const {
        return m_object != nullptr &&
               ((m_object->flags & kObjectKeepInCollisionTree) != 0 || (instanceFlags & kInstanceSolid) != 0);
    }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    void SetDepth(float depth);
    float GetDepth() const { return m_depth; }
    /// Stores a box computed by the room system or the skeleton.
    void SetBoundingBox(const BoundingBox& box) { m_box = box; }
    const BoundingBox& GetBoundingBox() const { return m_box; }
    /// The shape version of the mask sprite a computed box was made from (0: no sprite).
    void SetBoxShapeVersion(std::uint32_t version) { m_boxShapeVersion = version; }
    std::uint32_t GetBoxShapeVersion() const { return m_boxShapeVersion; }

    // Motion (instance_motion.cpp).
    void SetSpeed(float speed);
    void SetVSpeed(float vspeed);
    void SetHSpeed(float hspeed);
    void SetDirection(float direction);
    float GetSpeed() const { return m_speed; }
    float GetDirection() const { return m_direction; }
    float GetHSpeed() const { return m_hspeed; }
    float GetVSpeed() const { return m_vspeed; }
    /// Once per step: friction, then gravity.
    void ApplyFriction();
    /// motion_add.
    void AddMotion(float direction, float speed);
    void ComputeDirectionAndSpeed();
    void ComputeHVSpeed();

    // Alarms: indexes outside 0..11 read -1 and ignore writes.
    std::int32_t GetAlarm(std::int32_t index) const;
    void SetAlarm(std::int32_t index, std::int32_t value);

    // Path state (instance_path.cpp); each setter creates the state when missing.
    const InstancePathState* GetPathState() const { return m_pathState.get(); }
    void SetPathIndex(std::int32_t index);
    /// Both positions are clamped to 0 .. 1.
    void SetPathPosition(float position);
    void SetPathPositionPrevious(float position);
    void SetPathSpeed(float speed);
    void SetPathScale(float scale);
    void SetPathOrientation(float orientation);
    void SetPathEndAction(std::int32_t action);
    void SetPathStartX(float x);
    void SetPathStartY(float y);
    void SetTimelineIndex(std::int32_t index);
    void SetTimelinePosition(float position);
    void SetTimelineSpeed(float speed);
    void SetTimelinePrevious(float position);
    /// path_start (and path_end with path -1).
    void PathStart(std::int32_t pathIndex, float speed, float scale, float orientation, bool relative,
                   std::int32_t endAction);

    /// instance_copy, room start and room restore: this instance takes the source's state.
    void CopyFrom(const CInstance& source, bool addToObjectLists);

    // Physics (instance_physics.cpp).
    void CreatePhysicsBody(CPhysicsWorld* world);
    void RecreatePhysicsBody(CPhysicsWorld* world);

  private:
    // Read by every event dispatch: kept on the cache line of the pass stamp and the flags.
    CObject* m_object = nullptr;
    std::int32_t m_objectIndex = 0;

  public:
    std::uint64_t creationPass;
    std::unique_ptr<CPhysicsObject> physicsBody;
    std::unique_ptr<CSkeletonInstance> skeleton;
    std::uint32_t instanceFlags = 0;
    std::int32_t id = 0;
    float imageIndex = 0;
    float imageSpeed = 1;
    float imageAlpha = 1;
    std::uint32_t imageBlend = 0xFFFFFF;
    float xstart = 0;
    float ystart = 0;
    float xprevious = 0;
    float yprevious = 0;
    float friction = 0;
    float gravityDirection = 270;
    float gravity = 0;
    CCode* creationCode = nullptr;
    CCode* preCreationCode = nullptr;
    std::int32_t layerId = -1;
    /// Mouse over the instance: bits 0-1 this step's state (1 over, 2 not), bits 2-3 the change
    /// from the previous state.
    std::int16_t mouseOverState = 2;
    CInstance* listNext = nullptr;
    CInstance* listPrevious = nullptr;
    InstanceLinkHead linkHeads[3];
    float sortDepth = 0;
    /// The sprite frame count last seen, to rescale the image index when it changes.
    float spriteFrameCountSeen = -1;
    std::int32_t roomWord = -1;
    /// Game code was given a reference value naming this instance (not its id): the room then
    /// retires the instance instead of deleting it (instance_reference.h).
    bool referenced = false;
    /// The collision index's changed and collision lists, and the collision pass in which the
    /// instance last searched the index.
    CollisionListLink changedLink;
    CollisionListLink collisionLink;
    std::int32_t collisionSearchPass = -1;

  private:
    /// The saved-game stream stores the record's fields directly, without the setters' effects.
    friend class InstanceStateStream;

    /// Takes mask, optionally depth, the solid/visible/persistent bits and the sprite.
    void TakeObjectSettings(const CObject& object, bool takeDepth);
    /// Marks the box out of date and updates the collision bookkeeping.
    void InvalidateBox();
    /// Instance_RelinkFlaggedLists unless the instance is retired.
    void RelinkFlaggedLists();
    InstancePathState& PathState();

    CObject* m_previousObject = nullptr;
    bool m_retired = false;
    std::int32_t m_spriteIndex = -1;
    std::int32_t m_maskIndex = -1;
    float m_imageXScale = 1;
    float m_imageYScale = 1;
    float m_imageAngle = 0;
    float m_x = 0;
    float m_y = 0;
    float m_direction = 0;
    float m_speed = 0;
    float m_hspeed = 0;
    float m_vspeed = 0;
    float m_depth = 0;
    BoundingBox m_box{};
    std::uint32_t m_boxShapeVersion = 0;
    std::int32_t m_alarms[kInstanceAlarmCount];
    std::unique_ptr<InstancePathState> m_pathState;

  public:
    /// Where the instance sits in the object instance lists; kept by the object table. Last, off
    /// the cache lines that the event passes read.
    ObjectListPlaces objectListPlaces;
};

/// Instances with a pending object change, applied by the frame loop.
InstanceArray& Instance_PendingObjectChanges();

} // namespace vornak
