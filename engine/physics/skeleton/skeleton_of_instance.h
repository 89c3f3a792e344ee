#pragma once

#include <cstdint>

#include "engine/physics/skeleton/skeleton_instance.h"
#include "engine/world/rooms/sprite_services.h"

/// The skeleton an instance of a skeleton sprite owns, as instances and collisions see it:
/// posed from the instance's image index, position, scale and angle at the engine's frame
/// rates; posing for an instance runs its animation-update event, and animation events that
/// fire meanwhile run its animation-event event with `event_data` holding their map. Main
/// thread only.
namespace vornak {

class CSprite;

/// Other-event subtypes of the two skeleton events.
inline constexpr int32_t kEventAnimationUpdate = 58;
inline constexpr int32_t kEventAnimationEvent = 59;

/// Seconds to frames for posing and drawing (`sprite` may be null).
float Skeleton_PoseRate(const CSprite* sprite);
/// Seconds to frames for the frame built-ins.
float Skeleton_GameRate();
/// The map of the animation event being delivered; -1 outside delivery.
int32_t Skeleton_EventDataMap();

class InstanceSkeleton final : public CSkeletonInstance {
  public:
    /// `sprite` is a loaded skeleton sprite; both must outlive the skeleton.
    InstanceSkeleton(const CSprite& sprite, const CSkeletonSprite& skeleton);

    std::unique_ptr<CSkeletonInstance> Clone() const override;
    bool ComputeBoundingBox(CInstance* current, float imageIndex, float x, float y, float xscale,
                            float yscale, float angle, BoundingBox* box) override;
    bool CollisionPoint(const MaskPose& self, int32_t px, int32_t py) override;
    bool CollisionRectangle(const MaskPose& self, const BoundingBox& rectangle) override;
    bool CollisionLine(const MaskPose& self, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    bool CollisionEllipse(const MaskPose& self, const BoundingBox& rectangle) override;
    bool CollisionSkeleton(const MaskPose& self, const CSkeletonInstance& other,
                           const MaskPose& otherPose) override;
    bool CollisionSpriteMask(const MaskPose& self, const MaskPose& other) override;
    float GetAnimationFrameCount() const override;
    void ScaleFrame(float factor) override;

    /// Poses at `frame`; with an instance its animation-update event runs (also when nothing
    /// changed) and animation events reach it.
    void Pose(CInstance* instance, float frame, float x, float y, float xscale, float yscale, float angle);
    /// Poses at a time in seconds of the current animation.
    void PoseAtTime(float seconds, float x, float y, float xscale, float yscale, float angle);
    /// Draws the last pose, then its bounds when the collision-draw flag is set.
    void Render(uint32_t colour, float alpha) const;

    SkeletonInstance& Skeleton() { return m_skeleton; }
    const SkeletonInstance& Skeleton() const { return m_skeleton; }
    const CSkeletonSprite& SkeletonSprite() const { return *m_skeletonSprite; }
    const CSprite& Sprite() const { return *m_sprite; }
    bool drawCollision = false;

  private:
    void PoseAt(const MaskPose& pose);

    const CSprite* m_sprite;
    const CSkeletonSprite* m_skeletonSprite;
    SkeletonInstance m_skeleton;
};

/// The bounds' box and every polygon edge as lines in the drawing colour.
void Skeleton_DrawBounds(const SkeletonBounds& bounds);

/// The skeleton of an instance, when it has one of ours.
InstanceSkeleton* Skeleton_OfInstance(CInstance* instance);

} // namespace vornak
