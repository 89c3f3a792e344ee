#pragma once

#include <cstdint>
#include <memory>

#include "engine/world/collision/bounding_box.h"

namespace vornak {

class CInstance;

constexpr std::int32_t kSpriteKindSkeleton = 2;
constexpr std::int32_t kCollisionKindPrecise = 1;
constexpr std::int32_t kCollisionKindRotatedRectangle = 2;

/// What instances read of a sprite.
struct SpriteShape {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t frameCount = 0;
    std::int32_t kind = 0;
    std::int32_t collisionKind = 0;
    BoundingBox box{};
    /// Animation speed: frames per game frame (type 1) or per second (otherwise).
    float playbackSpeed = 30;
    std::int32_t playbackSpeedType = 0;
    /// See SpriteServices::Sprite_ShapeVersion.
    std::uint32_t version = 0;
};

/// What an instance's frame count reads of its sprite (SpriteShape's frame count and kind).
struct SpriteFrames {
    std::int32_t frameCount = 0;
    std::int32_t kind = 0;
};

/// An instance as a pixel test sees it: its mask sprite, image, box, position (to the
/// nearest integers), scales and angle.
struct MaskPose {
    std::int32_t spriteIndex;
    float imageIndex;
    BoundingBox box;
    std::int32_t x;
    std::int32_t y;
    float xscale;
    float yscale;
    float angle;
};

/// An instance's skeleton animation state. The graphics subsystem implements it.
class CSkeletonInstance {
  public:
    virtual ~CSkeletonInstance() = default;
    virtual std::unique_ptr<CSkeletonInstance> Clone() const = 0;
    /// Computes the box for the pose, with `current` as the skeleton's current instance;
    /// false when it cannot.
    virtual bool ComputeBoundingBox(CInstance* current, float imageIndex, float x, float y, float xscale,
                                    float yscale, float angle, BoundingBox* box) = 0;
    virtual bool CollisionPoint(const MaskPose& self, std::int32_t px, std::int32_t py) = 0;
    virtual bool CollisionRectangle(const MaskPose& self, const BoundingBox& rectangle) = 0;
    virtual bool CollisionLine(const MaskPose& self, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) = 0;
    virtual bool CollisionEllipse(const MaskPose& self, const BoundingBox& rectangle) = 0;
    virtual bool CollisionSkeleton(const MaskPose& self, const CSkeletonInstance& other,
                                   const MaskPose& otherPose) = 0;
    virtual bool CollisionSpriteMask(const MaskPose& self, const MaskPose& other) = 0;
    virtual float GetAnimationFrameCount() const = 0;
    /// The animation's frame count changed: the skeleton's own frame number becomes the integer
    /// part of `factor` times it.
    virtual void ScaleFrame(float factor) = 0;
};

/// What instances need of the graphics subsystem's sprites. The defaults describe a game with
/// no sprites; the graphics subsystem installs its own.
class SpriteServices {
  public:
    virtual ~SpriteServices() = default;
    /// Fills `shape` and answers true when the sprite exists.
    virtual bool Sprite_Get(std::int32_t index, SpriteShape* shape) const;
    /// Sprite_Get's frame count and kind alone, for image_number, which animations read every
    /// step; the default takes them from Sprite_Get.
    virtual bool Sprite_GetFrames(std::int32_t index, SpriteFrames* frames) const;
    /// The version of the sprite's box, origin, collision kind and masks (0 when there is no
    /// sprite); a box computed from the sprite under another version may be out of date.
    virtual std::uint32_t Sprite_ShapeVersion(std::int32_t index) const;
    /// The newest version any sprite has been given: unchanged means no sprite's shape changed.
    virtual std::uint32_t Sprite_LatestShapeVersion() const;
    bool Sprite_Exists(std::int32_t index) const;
    /// New skeleton state for a skeleton sprite.
    virtual std::unique_ptr<CSkeletonInstance> Skeleton_Create(std::int32_t spriteIndex);
    /// The per-pixel mask tests.
    virtual bool SpriteMask_Point(const MaskPose& self, std::int32_t px, std::int32_t py);
    virtual bool SpriteMask_Rectangle(const MaskPose& self, const BoundingBox& rectangle);
    virtual bool SpriteMask_Line(const MaskPose& self, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2);
    virtual bool SpriteMask_Ellipse(const MaskPose& self, const BoundingBox& rectangle);
    virtual bool SpriteMask_Sprite(const MaskPose& self, const MaskPose& other);
    /// A pass that read the sprite's masks whole is over: masks that view the game file may leave
    /// memory until next read, and read the same then.
    virtual void SpriteMask_Release(std::int32_t spriteIndex);
};

/// The installed services (main thread only); null restores the defaults. Answers the
/// previous ones.
SpriteServices* Sprite_SetServices(SpriteServices* services);
SpriteServices& Sprites();

} // namespace vornak
