/*
 * Supplies the sprite answers used when no graphics subsystem is installed: no sprite exists, no
 * mask is hit and versions stay 0. Sprites() hands out whichever services the slot holds.
 */
#include "engine/world/rooms/sprite_services.h"

#include "engine/world/objects/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<SpriteServices> g_sprites;

} // namespace

bool SpriteServices::Sprite_Get(std::int32_t, SpriteShape*) const {
    return false;
}

// Goes through the virtual Sprite_Get, so services that override only that one answer here too.
// `frames` is left untouched when the sprite does not exist.
bool SpriteServices::Sprite_GetFrames(std::int32_t index, SpriteFrames* frames) const {
    SpriteShape shape;
    if (!Sprite_Get(index, &shape)) return false;
    *frames = {shape.frameCount, shape.kind};
    return true;
}

std::uint32_t SpriteServices::Sprite_ShapeVersion(std::int32_t) const {
    return 0;
}

std::uint32_t SpriteServices::Sprite_LatestShapeVersion() const {
    return 0;
}

// Not virtual: existence is whatever Sprite_Get answers, and the shape it fills is thrown away.
bool SpriteServices::Sprite_Exists(std::int32_t index) const {
    SpriteShape shape;
    return Sprite_Get(index, &shape);
}

// Callers must be ready for null, which means no skeleton state.
std::unique_ptr<CSkeletonInstance> SpriteServices::Skeleton_Create(std::int32_t) {
    return nullptr;
}

bool SpriteServices::SpriteMask_Point(const MaskPose&, std::int32_t, std::int32_t) {
    return false;
}

bool SpriteServices::SpriteMask_Rectangle(const MaskPose&, const BoundingBox&) {
    return false;
}

bool SpriteServices::SpriteMask_Line(const MaskPose&, std::int32_t, std::int32_t, std::int32_t,
                                     std::int32_t) {
    return false;
}

bool SpriteServices::SpriteMask_Ellipse(const MaskPose&, const BoundingBox&) {
    return false;
}

bool SpriteServices::SpriteMask_Sprite(const MaskPose&, const MaskPose&) {
    return false;
}

// The default mask tests read no masks, so there is nothing to let go.
void SpriteServices::SpriteMask_Release(std::int32_t) {}

SpriteServices* Sprite_SetServices(SpriteServices* services) {
    return g_sprites.Install(services);
}

SpriteServices& Sprites() {
    return g_sprites.Get();
}

} // namespace vornak
