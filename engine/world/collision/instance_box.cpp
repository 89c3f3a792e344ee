/*
 * Computes an instance's whole-pixel bounding box from its mask sprite, position, scales and
 * angle, and tells when that box is stale. The inputs are limited and rounded first, then an angle
 * of exactly 0 takes the plain path and any other the trigonometric one. Right and bottom are
 * inclusive, so a box 16 pixels wide at 92 ends at 107. The box, its shape version and the flags
 * are stored together, since the staleness check reads the last two.
 */
#include "engine/world/collision/instance_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/timing/profile_switch.h"
#include "engine/world/collision/collision_index.h"
#include "engine/world/instances/instance.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {
namespace {

// Differs from the script: positions and box edges are held in range. They are floats that game
// code or a loaded save can push past what an int holds (or make NaN); converting those would be
// undefined. A position is held within 2^23, where
// floats still step by whole pixels, so a box around it keeps its size; an edge is held within
// 2^31 - 128, so the edge minus one still fits.
constexpr float kPositionLimit = 8388608.0f;
constexpr float kEdgeLimit = 2147483520.0f;

// NaN needs its own test because it compares false with both limits and would pass through
// std::clamp unchanged. Infinities end at the limit.
float Limited(float value, float limit) {
    return std::isnan(value) ? 0.0f : std::clamp(value, -limit, limit);
}

float BoxX(const CInstance& instance) {
    return Limited(instance.GetX(), kPositionLimit);
}

float BoxY(const CInstance& instance) {
    return Limited(instance.GetY(), kPositionLimit);
}

std::int32_t Round(float value) {
    return static_cast<std::int32_t>(std::lrint(Limited(value, kEdgeLimit)));
}

// For a sprite box 0 to 15 with origin 8 at x = 100, scale 1 gives left 92 and right 108, stored
// as 107. Scale -1 gives 108 and 92, which the swap and the decrement turn into the same 92 to
// 107.
BoundingBox UnrotatedBox(const CInstance& instance, const SpriteShape& sprite) {
    const float xs = instance.GetImageXScale();
    const float ys = instance.GetImageYScale();
    const BoundingBox& s = sprite.box;
    BoundingBox box;
    box.left = Round(static_cast<float>(s.left - sprite.originX) * xs + BoxX(instance));
    // The far edge builds on the rounded near edge, so the fraction of the position is applied
    // only once.
    box.right = Round(static_cast<float>(s.right - s.left + 1) * xs + static_cast<float>(box.left));
    if (box.right < box.left) std::swap(box.left, box.right);
    box.top = Round(static_cast<float>(s.top - sprite.originY) * ys + BoxY(instance));
    box.bottom = Round(static_cast<float>(s.bottom - s.top + 1) * ys + static_cast<float>(box.top));
    if (box.bottom < box.top) std::swap(box.top, box.bottom);
    // Up to here the far edges are exclusive. Subtracting before the swaps would take the pixel
    // off the wrong side of a mirrored box.
    box.right -= 1;
    box.bottom -= 1;
    return box;
}

BoundingBox RotatedBoundingBox(const CInstance& instance, const SpriteShape& sprite) {
    const float xs = instance.GetImageXScale();
    const float ys = instance.GetImageYScale();
    const BoundingBox& s = sprite.box;
    const float ox = static_cast<float>(sprite.originX);
    const float oy = static_cast<float>(sprite.originY);
    const float x0 = xs * (static_cast<float>(std::min(s.left, s.right)) - ox);
    const float x1 = (static_cast<float>(std::max(s.left, s.right)) - ox + 1) * xs;
    const float y0 = ys * (static_cast<float>(std::min(s.top, s.bottom)) - oy);
    const float y1 = (static_cast<float>(std::max(s.top, s.bottom)) - oy + 1) * ys;
    const float a = instance.GetImageAngle() * 3.1415927f / 180.0f;
    const float c = std::cos(a);
    const float sn = std::sin(a);
    const float x = BoxX(instance);
    const float y = BoxY(instance);
    BoundingBox box;
    // The smallest and largest product per term cover all four corners, also with negative scales.
    // With y pointing down, a 32 by 16 box with its origin at its top-left corner, at (100,100)
    // and turned by 90 degrees, spans x 100 to 115 and y 68 to 99.
    box.left = Round(x + std::min(c * x0, c * x1) + std::min(sn * y0, sn * y1));
    box.right = Round(x + std::max(c * x0, c * x1) + std::max(sn * y0, sn * y1)) - 1;
    box.top = Round(y + std::min(c * y0, c * y1) - std::max(sn * x0, sn * x1));
    box.bottom = Round(y + std::max(c * y0, c * y1) - std::min(sn * x0, sn * x1)) - 1;
    return box;
}

} // namespace

bool CInstance_BoxOutOfDate(const CInstance& instance) {
    if ((instance.instanceFlags & kInstanceBoxOutOfDate) != 0) return true;
    // A box supplied by a skeleton is stored without a shape version, so only the flag can mark it
    // stale.
    return instance.skeleton == nullptr &&
           instance.GetBoxShapeVersion() != Sprites().Sprite_ShapeVersion(instance.GetMaskSpriteIndex());
}

void CInstance_ComputeBoundingBox(CInstance* instance, bool updateIndex) {
    const ProfileScope timed(kProfileSection, kSectionComputeBoundingBox);
    // Copied before the box is overwritten, because the index update at the end needs the previous
    // one.
    const BoundingBox old = instance->GetBoundingBox();
    SpriteShape sprite;
    if (!Sprites().Sprite_Get(instance->GetMaskSpriteIndex(), &sprite)) {
        // The cast drops the fraction instead of rounding: x = 10.7 gives 10 and -10.7 gives -10.
        const auto x = static_cast<std::int32_t>(BoxX(*instance));
        const auto y = static_cast<std::int32_t>(BoxY(*instance));
        instance->SetBoundingBox(BoundingBox{x, y, x, y});
        instance->SetBoxShapeVersion(0);
        instance->instanceFlags &= ~kInstancePreciseMask;
    } else {
        instance->SetBoundingBox(instance->GetImageAngle() == 0 ? UnrotatedBox(*instance, sprite)
                                                                : RotatedBoundingBox(*instance, sprite));
        instance->SetBoxShapeVersion(sprite.version);
        if (sprite.collisionKind == kCollisionKindPrecise) {
            instance->instanceFlags |= kInstancePreciseMask;
        } else {
            instance->instanceFlags &= ~kInstancePreciseMask;
        }
    }
    instance->instanceFlags &= ~kInstanceBoxOutOfDate;
    if (updateIndex) Collision_UpdateInstanceBox(instance, old);
}

} // namespace vornak
