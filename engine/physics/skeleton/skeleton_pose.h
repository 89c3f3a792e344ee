#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/physics/skeleton/skeleton_data.h"

/// A posed skeleton: each bone's local values and world transform, each slot's colour and
/// attachment, the drawing order and the skin, over shared setup data. World coordinates grow
/// downward (the data's y axis points up). Main thread only.
namespace vornak {

struct SkeletonBone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    /// World transform: local (lx, ly) lands at (a lx + b ly + worldX, c lx + d ly + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    /// The rotation and scale the world transform gives the bone's x and y axes.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
};

struct SkeletonSlot {
    SkeletonColour colour;
    std::optional<SkeletonColour> dark;
    const SkeletonAttachment* attachment = nullptr;
};

class SkeletonPose {
  public:
    /// `data` must outlive the pose.
    explicit SkeletonPose(const SkeletonData& data);

    const SkeletonData& Data() const { return *m_data; }

    void SetBonesToSetupPose();
    /// Slot colours, setup attachments (from the skin, else the default skin) and drawing order.
    void SetSlotsToSetupPose();
    /// The skin whose attachments slots show (-1: none but the default skin).
    void SetSkin(int32_t skin);
    int32_t Skin() const { return m_skin; }
    /// The attachment `name` of `slot` in the current skin, else the default skin; null when none.
    const SkeletonAttachment* FindAttachment(int32_t slot, std::string_view name) const;
    /// Shows attachment `name` in `slot` (empty: none); false when the skins have no such one.
    bool SetAttachment(int32_t slot, std::string_view name);

    void UpdateWorldTransform();

    std::span<SkeletonBone> Bones() { return m_bones; }
    std::span<const SkeletonBone> Bones() const { return m_bones; }
    std::span<SkeletonSlot> Slots() { return m_slots; }
    std::span<const SkeletonSlot> Slots() const { return m_slots; }
    std::vector<int32_t>& DrawOrder() { return m_drawOrder; }
    const std::vector<int32_t>& DrawOrder() const { return m_drawOrder; }

    /// Placement of the root in the world: position and the flips (-1 or 1) of each axis.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    SkeletonColour colour;

  private:
    const SkeletonData* m_data;
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonSlot> m_slots;
    std::vector<int32_t> m_drawOrder;
    int32_t m_skin = -1;
};

/// The four world corners of a region attachment on `bone`, as x, y pairs in the order
/// bottom-left, top-left, top-right, bottom-right, and their texture coordinates.
void SkeletonRegion_WorldVertices(const SkeletonAttachment& region, const SkeletonBone& bone, float out[8]);
void SkeletonRegion_Uvs(const SkeletonAttachment& region, float out[8]);
/// The world vertices of a mesh, bounding box or clipping polygon of a slot on `bone`, as x, y
/// pairs; weighted vertices are placed by their bones.
void SkeletonVertices_World(const SkeletonVertices& vertices, const SkeletonPose& pose,
                            const SkeletonBone& bone, std::vector<float>& out);

} // namespace vornak
