#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak::test {

/// A straight path from (x0, y0) to (x1, y1).
class LinePath : public CPath {
  public:
    LinePath(float x0, float y0, float x1, float y1) : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1) {}
    // Position 0 gives the start and 1 the end; with x from 10 to 30, 0.5 gives 20. Nothing clamps
    // it, so 1.5 gives 40, past the end.
    float GetX(float position) const override { return m_x0 + (m_x1 - m_x0) * position; }
    float GetY(float position) const override { return m_y0 + (m_y1 - m_y0) * position; }
    float Length() const override { return std::hypot(m_x1 - m_x0, m_y1 - m_y0); }

  private:
    float m_x0, m_y0, m_x1, m_y1;
};

/// The room system as the instance code sees it, recording what it is asked to do. Boxes are
/// computed without rotation from the mask sprite.
class FakeRoom : public RoomServices {
  public:
    FakeRoom() : m_previous(Room_SetServices(this)) {}
    ~FakeRoom() override { Room_SetServices(m_previous); }

    CObject& AddObject(std::int32_t index) {
        // A repeated index gives the same record with its name reset and its other fields, such as
        // the parent, kept. References stay valid as objects are added, since a map does not move
        // its entries.
        CObject& object = objects[index];
        object.index = index;
        object.name = "obj" + std::to_string(index);
        return object;
    }

    CObject* Object_GetByIndex(std::int32_t index) override {
        const auto it = objects.find(index);
        return it == objects.end() ? nullptr : &it->second;
    }
    // Filed under the object's own index, not its ancestors'. Adding twice lists the instance
    // twice, and removal takes out all its entries.
    void Object_AddInstance(CObject* object, CInstance* instance) override {
        objectLists[object->index].push_back(instance);
    }
    void Object_RemoveInstance(CObject* object, CInstance* instance) override {
        auto& list = objectLists[object->index];
        list.erase(std::remove(list.begin(), list.end(), instance), list.end());
    }
    void Instance_RelinkFlaggedLists(CInstance*) override { ++relinks; }
    void Collision_RemoveInstance(CInstance*) override { ++collisionRemovals; }
    bool CollisionKeepInTree() const override { return keepInTree; }
    void CInstance_ComputeBoundingBox(CInstance* instance) override {
        ++boxComputations;
        SpriteShape mask;
        // Without a mask sprite the old box and the precise flag stay as they were, but the box
        // still counts as up to date afterwards.
        if (!Sprites().Sprite_Get(instance->GetMaskSpriteIndex(), &mask)) {
            instance->instanceFlags &= ~kInstanceBoxOutOfDate;
            return;
        }
        const float xs = instance->GetImageXScale();
        const float ys = instance->GetImageYScale();
        const float x = instance->GetX();
        const float y = instance->GetY();
        // Edges are inclusive pixels, so the far edge is scaled from one past the last pixel and
        // then brought back by 1. With x 100, origin 16, box 0 to 31 and scale 2, left is 100 - 32
        // = 68 and right is 100 + 32 - 1 = 131, which is 64 pixels. Scaling 31 directly would give
        // 130, one pixel short.
        instance->SetBoundingBox(BoundingBox{
            static_cast<std::int32_t>(std::lround(x + (mask.box.left - mask.originX) * xs)),
            static_cast<std::int32_t>(std::lround(y + (mask.box.top - mask.originY) * ys)),
            static_cast<std::int32_t>(std::lround(x + (mask.box.right - mask.originX + 1) * xs)) - 1,
            static_cast<std::int32_t>(std::lround(y + (mask.box.bottom - mask.originY + 1) * ys)) - 1});
        // Both flags are cleared before the precise one is set again, so an instance whose mask is
        // no longer precise loses it.
        instance->instanceFlags &= ~(kInstanceBoxOutOfDate | kInstancePreciseMask);
        if (mask.collisionKind == kCollisionKindPrecise) instance->instanceFlags |= kInstancePreciseMask;
    }
    void CInstance_RemoveFromRoomLists(CInstance* instance) override { removedFromRoom.push_back(instance); }
    InstanceList* Room_InstanceList() override { return &roomList; }
    InstanceList* Room_DeactivatedList() override { return &deactivatedList; }
    CPhysicsWorld* Room_PhysicsWorld() override { return physicsWorld; }
    // Repeats are kept, so a test can count the requests.
    void DepthChanged_AddUnique(CInstance* instance) override { depthChanged.push_back(instance); }
    bool LayerDepthMode() const override { return layerDepthMode; }
    std::uint64_t InstancePassCounter() const override { return passCounter; }
    const CPath* Path_Get(std::int32_t index) override {
        const auto it = paths.find(index);
        return it == paths.end() ? nullptr : it->second.get();
    }

    std::map<std::int32_t, CObject> objects;
    std::map<std::int32_t, std::vector<CInstance*>> objectLists;
    std::map<std::int32_t, std::unique_ptr<CPath>> paths;
    std::vector<CInstance*> removedFromRoom;
    std::vector<CInstance*> depthChanged;
    InstanceList roomList;
    InstanceList deactivatedList;
    CPhysicsWorld* physicsWorld = nullptr;
    int relinks = 0;
    int collisionRemovals = 0;
    int boxComputations = 0;
    bool keepInTree = false;
    bool layerDepthMode = false;
    std::uint64_t passCounter = 77;

  private:
    RoomServices* m_previous;
};

/// Skeleton state that answers from its settings and counts what it is asked.
class FakeSkeleton : public CSkeletonInstance {
  public:
    struct Log {
        int boxes = 0;
        int tests = 0;
        std::string lastTest;
        CInstance* lastCurrent = nullptr;
    };

    explicit FakeSkeleton(Log* log) : log(log) {}

    // The copy takes the settings and the pointer to the same log, so calls on a clone are counted
    // with those on its source. The log is not owned and must outlive them all.
    std::unique_ptr<CSkeletonInstance> Clone() const override {
        return std::make_unique<FakeSkeleton>(*this);
    }
    bool ComputeBoundingBox(CInstance* current, float, float, float, float, float, float,
                            BoundingBox* out) override {
        ++log->boxes;
        log->lastCurrent = current;
        // On failure the caller's box is left untouched, though the call has been counted.
        if (computesBox) *out = box;
        return computesBox;
    }
    bool CollisionPoint(const MaskPose&, std::int32_t, std::int32_t) override { return Test("point"); }
    bool CollisionRectangle(const MaskPose&, const BoundingBox&) override { return Test("rectangle"); }
    bool CollisionLine(const MaskPose&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        return Test("line");
    }
    bool CollisionEllipse(const MaskPose&, const BoundingBox&) override { return Test("ellipse"); }
    bool CollisionSkeleton(const MaskPose&, const CSkeletonInstance&, const MaskPose&) override {
        return Test("skeleton");
    }
    bool CollisionSpriteMask(const MaskPose&, const MaskPose&) override { return Test("sprite mask"); }
    float GetAnimationFrameCount() const override { return frames; }
    // The cast to int drops the fraction: frame 5 scaled by 0.5 becomes 2.
    void ScaleFrame(float factor) override { frame = static_cast<float>(static_cast<int>(factor * frame)); }

    Log* log;
    float frame = 0;
    bool computesBox = true;
    BoundingBox box{0, 0, 31, 31};
    bool answer = false;
    float frames = 24;

  private:
    // Poses and shapes play no part: each collision query returns the answer the test has set, and
    // the log keeps the name of the last query only.
    bool Test(const char* name) {
        ++log->tests;
        log->lastTest = name;
        return answer;
    }
};

/// Sprites by index; the pixel tests answer `maskAnswer` and record their last pose.
class FakeSprites : public SpriteServices {
  public:
    FakeSprites() : m_previous(Sprite_SetServices(this)) {}
    ~FakeSprites() override { Sprite_SetServices(m_previous); }

    bool Sprite_Get(std::int32_t index, SpriteShape* shape) const override {
        const auto it = sprites.find(index);
        if (it == sprites.end()) return false;
        *shape = it->second;
        return true;
    }
    std::uint32_t Sprite_ShapeVersion(std::int32_t index) const override {
        const auto it = sprites.find(index);
        // Add and Change give out versions from 1 upwards, so 0 stands for a sprite that is not
        // there.
        return it != sprites.end() ? it->second.version : 0;
    }
    std::uint32_t Sprite_LatestShapeVersion() const override { return latestVersion; }
    bool SpriteMask_Point(const MaskPose& pose, std::int32_t px, std::int32_t py) override {
        return Record(pose, {px, py});
    }
    bool SpriteMask_Rectangle(const MaskPose& pose, const BoundingBox& r) override {
        return Record(pose, {r.left, r.top, r.right, r.bottom});
    }
    bool SpriteMask_Line(const MaskPose& pose, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) override {
        return Record(pose, {x1, y1, x2, y2});
    }
    bool SpriteMask_Ellipse(const MaskPose& pose, const BoundingBox& r) override {
        return Record(pose, {r.left, r.top, r.right, r.bottom});
    }
    bool SpriteMask_Sprite(const MaskPose& pose, const MaskPose& other) override {
        return Record(pose, {other.spriteIndex, other.x, other.y});
    }
    std::unique_ptr<CSkeletonInstance> Skeleton_Create(std::int32_t) override {
        // Any index gets a skeleton, and all of them write to this object's log, so they must not
        // be used after it is gone.
        return std::make_unique<FakeSkeleton>(&skeletonLog);
    }
    /// Each release, with the mask tests made before it.
    void SpriteMask_Release(std::int32_t index) override { released.emplace_back(index, maskCalls); }

    /// A sprite whose box is its whole w x h image, origin at its top-left.
    SpriteShape& Add(std::int32_t index, std::int32_t w, std::int32_t h, std::int32_t collisionKind = 0) {
        // Adding an index again rewrites the fields below and keeps the others, the origin among
        // them. The box is inclusive, so a 32 x 32 sprite gets 0, 0, 31, 31.
        SpriteShape& shape = sprites[index];
        shape.width = w;
        shape.height = h;
        shape.frameCount = 1;
        shape.collisionKind = collisionKind;
        shape.box = BoundingBox{0, 0, w - 1, h - 1};
        shape.version = ++latestVersion;
        return shape;
    }

    /// The sprite's shape, given a new version as the sprite table does on every change of it.
    SpriteShape& Change(std::int32_t index) {
        // The version rises before the caller edits the shape through the returned reference; an
        // edit through a reference kept from earlier gives no new version. The index must have
        // been added, as at() throws otherwise.
        SpriteShape& shape = sprites.at(index);
        shape.version = ++latestVersion;
        return shape;
    }

    std::map<std::int32_t, SpriteShape> sprites;
    std::uint32_t latestVersion = 0;
    bool maskAnswer = false;
    int maskCalls = 0;
    MaskPose lastPose{};
    std::vector<std::int32_t> lastShape;
    std::vector<std::pair<std::int32_t, int>> released;
    FakeSkeleton::Log skeletonLog;

  private:
    // The numbers depend on the query: two for a point, four for a line, rectangle or ellipse, and
    // sprite index, x and y for another sprite. A new query replaces the last one, while maskCalls
    // counts them all.
    bool Record(const MaskPose& pose, std::vector<std::int32_t> shape) {
        ++maskCalls;
        lastPose = pose;
        lastShape = std::move(shape);
        return maskAnswer;
    }
    SpriteServices* m_previous;
};

} // namespace vornak::test
