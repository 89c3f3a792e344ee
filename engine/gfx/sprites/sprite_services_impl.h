#pragma once

#include "engine/world/rooms/sprite_services.h"

namespace vornak {

class GameBytes;

/// Sprite shapes and per-pixel mask tests answered from the sprite table.
class SpriteTableServices final : public SpriteServices {
  public:
    bool Sprite_Get(std::int32_t index, SpriteShape* shape) const override;
    bool Sprite_GetFrames(std::int32_t index, SpriteFrames* frames) const override;
    std::uint32_t Sprite_ShapeVersion(std::int32_t index) const override;
    std::uint32_t Sprite_LatestShapeVersion() const override;
    std::unique_ptr<CSkeletonInstance> Skeleton_Create(std::int32_t spriteIndex) override;
    bool SpriteMask_Point(const MaskPose& self, std::int32_t px, std::int32_t py) override;
    bool SpriteMask_Rectangle(const MaskPose& self, const BoundingBox& rectangle) override;
    bool SpriteMask_Line(const MaskPose& self, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) override;
    bool SpriteMask_Ellipse(const MaskPose& self, const BoundingBox& rectangle) override;
    bool SpriteMask_Sprite(const MaskPose& self, const MaskPose& other) override;
    void SpriteMask_Release(std::int32_t spriteIndex) override;

    /// The game file that stored masks view (it outlives the sprites made from it).
    const GameBytes* stored = nullptr;
};

/// Installs the sprite-table services for the instances, with the game file the stored masks
/// view when there is one (idempotent; main thread).
void Sprites_InstallServices(const GameBytes* stored = nullptr);

} // namespace vornak
