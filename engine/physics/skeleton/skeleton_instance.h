#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/skeleton/skeleton_animation.h"
#include "engine/physics/skeleton/skeleton_bounds.h"
#include "engine/physics/skeleton/skeleton_sprite.h"

/// An instance's own skeleton of a skeleton sprite: its pose, animation state, skin, slot
/// attachments and bounds, driven by the instance's image index, position, scale and angle.
/// Rates turn seconds into frames: the caller passes the one its rule picks (the frame count of
/// posing and drawing, or the game speed of the frame built-ins). Main thread only.
namespace vornak {

class SkeletonInstance {
  public:
    /// `sprite` must be loaded and outlive the instance.
    explicit SkeletonInstance(const CSkeletonSprite& sprite);

    /// Plays animation `name` (empty: the data's first) looping on track 0 and makes it current.
    /// False when there is no such animation, or when no mix led into it (the last frame then
    /// starts again from 0); true for a cross-fade.
    bool SetAnimation(std::string_view name);
    /// As SetAnimation on `track`; other tracks leave the current animation and frame alone and
    /// answer false.
    bool SetAnimationExt(std::string_view name, int32_t track);
    void ClearTrack(int32_t track);
    /// False when either animation is missing.
    bool SetMix(std::string_view from, std::string_view to, float seconds);
    /// The track's animation name; empty for a bad or empty track.
    std::string GetAnimationName(int32_t track) const;
    /// Frames played on the track at `rate` frames a second, wrapped into one pass.
    float GetFrame(int32_t track, float rate) const;
    /// Moves the track to `frame` (wrapped into one pass) at `rate`; the next pose is redone.
    void SetFrame(int32_t track, float frame, float rate);
    /// The duration in seconds; nullopt for an unknown name.
    std::optional<float> GetAnimationDuration(std::string_view name) const;
    /// Frames of track 0's animation at `rate`; 0 without one.
    float FrameCount(float rate) const;

    /// Sets the skin (empty: the default) and puts the slots in the setup pose; false when
    /// there is no such skin.
    bool SetSkin(std::string_view name);
    std::string GetSkinName() const;
    std::string GetAttachment(std::string_view slot) const;
    /// Shows attachment `name` in the slot (empty: none): the skins' one, else the created one of
    /// that name. False when the slot or attachment is missing.
    bool SetSlotAttachment(std::string_view slot, std::string_view name);
    /// Keeps a region attachment made at run time (its region is kept with it); a later one of
    /// the same name is the one found.
    void AddCreatedAttachment(const SkeletonAtlasRegion& region, SkeletonAttachment attachment);
    /// Whether the slot can show an attachment of that name (from a skin, or created).
    bool HasAttachment(std::string_view slot, std::string_view name) const {
        return m_pose.FindAttachment(m_data.FindSlot(slot), name) != nullptr ||
               FindCreatedAttachment(name) != nullptr;
    }
    /// The created attachment of that name, or null.
    const SkeletonAttachment* FindCreatedAttachment(std::string_view name) const;
    /// Red in the low byte, each channel x 255 truncated; -1 for a missing slot.
    int32_t GetSlotColour(std::string_view slot) const;
    /// 1 for a missing slot.
    float GetSlotAlpha(std::string_view slot) const;
    void SetSlotColour(std::string_view slot, uint32_t colour);
    void SetSlotAlpha(std::string_view slot, float alpha);

    /// Poses the skeleton at `frame` of track 0's `frameCount` frames (see the implementation
    /// for the direction rule). `onUpdate` runs whether or not the pose changed (the instance's
    /// animation-update event); without it an unchanged pose stops there.
    void Pose(float frame, float x, float y, float xscale, float yscale, float angle, float frameCount,
              const std::function<void()>& onUpdate = {});
    void MarkDirty() { m_dirty = true; }
    /// Becomes a copy of `source` (an instance of the same sprite): its track-0 animation, skin,
    /// shown attachments and mixes, posed afresh at its last frame, position, scale and angle.
    void CopyFrom(const SkeletonInstance& source, float frameCount);
    /// The frame of the next comparison becomes the integer part of `factor` times it.
    void ScaleLastFrame(float factor) { m_lastFrame = std::trunc(factor * m_lastFrame); }

    /// Point and segment tests against the bounds of the last pose; a rectangle collides when its
    /// diagonal or one of its edges crosses a bounding polygon.
    bool CollisionPoint(float x, float y) const { return m_bounds.ContainsPoint(x, y); }
    bool CollisionLine(float x1, float y1, float x2, float y2) const {
        return m_bounds.IntersectsSegment(x1, y1, x2, y2);
    }
    bool CollisionRectangle(float x1, float y1, float x2, float y2) const;

    SkeletonPose& PoseState() { return m_pose; }
    const SkeletonPose& PoseState() const { return m_pose; }
    const SkeletonBounds& Bounds() const { return m_bounds; }
    SkeletonAnimationState& State() { return m_state; }
    const SkeletonAnimation* CurrentAnimation() const { return m_current; }
    float LastFrame() const { return m_lastFrame; }

  private:
    const SkeletonData& m_data;
    SkeletonPose m_pose;
    SkeletonAnimationState m_state;
    SkeletonBounds m_bounds;
    const SkeletonAnimation* m_current = nullptr;
    float m_lastFrame = 0;
    int32_t m_direction = 0;
    bool m_dirty = false;
    float m_setupScaleX = 1, m_setupScaleY = 1;
    struct CreatedAttachment {
        SkeletonAtlasRegion region;
        SkeletonAttachment attachment;
    };
    /// Stable addresses: slots point at the attachments.
    std::vector<std::unique_ptr<CreatedAttachment>> m_created;
};

} // namespace vornak
