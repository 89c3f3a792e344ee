/*
 * Decides whether an instance is hit by a point, rectangle, line, ellipse or another instance,
 * running cheap tests before costly ones. Each of these tests first brings the boxes involved up
 * to date, because both the early rejection and the mask pose read them. The four shape tests then
 * share DecideShape, which checks the mask sprite, the rotated box and, if wanted, the pixels.
 * Pixel tests go to the instance's skeleton when it has one and otherwise to the sprite service. A
 * separate rotated-box overlap, an ellipse test and a frame count complete the set.
 */
#include "engine/world/collision/instance_collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/timing/profile_switch.h"
#include "engine/world/collision/instance_box.h"
#include "engine/world/collision/rotated_box.h"
#include "engine/world/instances/instance.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

// std::lrint follows the current rounding mode; in the default one halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
std::int32_t NearestInt(float value) {
    return static_cast<std::int32_t>(std::lrint(value));
}

/// Lets the skeleton compute the box, else recomputes an out-of-date box.
void BringBoxUpToDate(CInstance& instance) {
    // The skeleton is asked on every call, not only when the box is marked stale. Success clears
    // the out-of-date flag, which keeps the last step from replacing the skeleton's box with one
    // made from the sprite. If the skeleton supplies none, the ordinary staleness check decides.
    if (instance.skeleton != nullptr) {
        BoundingBox box;
        if (instance.skeleton->ComputeBoundingBox(
                &instance, instance.imageIndex, instance.GetX(), instance.GetY(), instance.GetImageXScale(),
                instance.GetImageYScale(), instance.GetImageAngle(), &box)) {
            instance.SetBoundingBox(box);
            instance.instanceFlags = (instance.instanceFlags & ~kInstanceBoxOutOfDate) | kInstancePreciseMask;
        }
    }
    if (CInstance_BoxOutOfDate(instance)) Rooms().CInstance_ComputeBoundingBox(&instance);
}

/// The instance's mask sprite, when it exists and has frames.
bool MaskSprite(const CInstance& instance, SpriteShape* mask) {
    return Sprites().Sprite_Get(instance.GetMaskSpriteIndex(), mask) && mask->frameCount >= 1;
}

/// Whether the box and the marked-for-destroy flag reject the span [xmin, xmax] x [ymin, ymax].
bool Rejected(const CInstance& instance, float xmin, float ymin, float xmax, float ymax) {
    // Box edges are inclusive whole pixels, so the box reaches up to but not including right + 1.
    // With left 10 and right 19, x = 19.9 stays in while 20 and 9.9 are rejected. The arguments
    // must be ordered low to high; a point passes the same value for both ends.
    const BoundingBox& box = instance.GetBoundingBox();
    return xmin >= static_cast<float>(box.right + 1) || xmax < static_cast<float>(box.left) ||
           ymin >= static_cast<float>(box.bottom + 1) || ymax < static_cast<float>(box.top) ||
           (instance.instanceFlags & kInstanceMarkedForDestroy) != 0;
}

// Sorts before rounding, so the result is ordered whichever opposite corners the caller names.
BoundingBox NearestRectangle(float x1, float y1, float x2, float y2) {
    return BoundingBox{NearestInt(std::min(x1, x2)), NearestInt(std::min(y1, y2)),
                       NearestInt(std::max(x1, x2)), NearestInt(std::max(y1, y2))};
}

/// What asks for the pixel test besides `precise`: the mask sprite's collision kind (points)
/// or the instance's precise-mask flag (the other shapes).
enum class PreciseBy { MaskKind, InstanceFlag };

/// The common end of the shape tests: mask sprite, rotated box, then the pixel test.
template <typename Rotated, typename Pixel>
bool DecideShape(CInstance& instance, bool precise, PreciseBy by, Rotated rotated, Pixel pixel) {
    // Expects that the caller has already passed the box rejection, since a return of true may
    // rest on that alone. A missing mask sprite or one without frames is never hit.
    SpriteShape mask;
    if (!MaskSprite(instance, &mask)) return false;
    // Only this collision kind needs the extra test; for the others the upright box has already
    // decided the coarse question.
    if (mask.collisionKind == kCollisionKindRotatedRectangle && !rotated(mask)) return false;
    // The two sources can differ: BringBoxUpToDate sets the instance flag for a box supplied by a
    // skeleton, whatever the sprite's kind. Rectangles, lines and ellipses then reach the pixel
    // test, while a point still goes by the kind of the mask sprite.
    const bool preciseCondition = by == PreciseBy::MaskKind
                                      ? mask.collisionKind == kCollisionKindPrecise
                                      : (instance.instanceFlags & kInstancePreciseMask) != 0;
    if (!precise || !preciseCondition) return true;
    return pixel(CInstance_MaskPose(instance));
}

} // namespace

// Copies the stored box as it is, so the box must be brought up to date before the pose is taken.
MaskPose CInstance_MaskPose(const CInstance& instance) {
    return MaskPose{instance.GetMaskSpriteIndex(), instance.imageIndex,         instance.GetBoundingBox(),
                    NearestInt(instance.GetX()),   NearestInt(instance.GetY()), instance.GetImageXScale(),
                    instance.GetImageYScale(),     instance.GetImageAngle()};
}

bool CInstance_CollisionPoint(CInstance* instance, float x, float y, bool precise) {
    BringBoxUpToDate(*instance);
    if (Rejected(*instance, x, y, x, y)) return false;
    return DecideShape(
        *instance, precise, PreciseBy::MaskKind,
        [&](const SpriteShape& mask) { return RotatedBox_VsPoint(*instance, mask, x, y); },
        [&](const MaskPose& pose) {
            const std::int32_t px = NearestInt(x);
            const std::int32_t py = NearestInt(y);
            return instance->skeleton != nullptr ? instance->skeleton->CollisionPoint(pose, px, py)
                                                 : Sprites().SpriteMask_Point(pose, px, py);
        });
}

bool CInstance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    BringBoxUpToDate(*instance);
    // Rejected needs ordered ends, so the corners are sorted for it here. The rotated-box test
    // below receives them as given, and the pixel test gets them sorted and rounded.
    if (Rejected(*instance, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
        return false;
    return DecideShape(
        *instance, precise, PreciseBy::InstanceFlag,
        [&](const SpriteShape& mask) { return RotatedBox_VsRectangle(*instance, mask, x1, y1, x2, y2); },
        [&](const MaskPose& pose) {
            const BoundingBox rectangle = NearestRectangle(x1, y1, x2, y2);
            return instance->skeleton != nullptr ? instance->skeleton->CollisionRectangle(pose, rectangle)
                                                 : Sprites().SpriteMask_Rectangle(pose, rectangle);
        });
}

bool CInstance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    BringBoxUpToDate(*instance);
    if (Rejected(*instance, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
        return false;
    // Both coordinates are swapped together, so the segment stays the same and merely runs from
    // left to right, as the clipping below assumes.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const BoundingBox& box = instance->GetBoundingBox();
    const float left = static_cast<float>(box.left);
    const float right = static_cast<float>(box.right + 1);
    // x2 - x1 is never negative here, so the divisor is at least 1.
    if (left > x1) {
        // The rejection above ensured that x2 reaches left, so x1 doesn't pass x2 here. For a line
        // from (0,0) to (9,9) and left = 5 the slope is 10 / 10, and the start moves to (5,5).
        y1 += (y2 - y1 + 1) / (x2 - x1 + 1) * (left - x1);
        x1 = left;
    }
    if (right < x2) {
        // Works from the start already clipped. Continuing the example with right = 8, the slope
        // is 5 / 5 and the end moves from (9,9) to (8,8). The rotated-box and pixel tests below
        // see this shortened segment.
        y2 += (y2 - y1 + 1) / (x2 - x1 + 1) * (right - x2);
        x2 = right;
    }
    const float top = static_cast<float>(box.top);
    const float below = static_cast<float>(box.bottom + 1);
    // Only now do the heights matter, since they belong to the part of the line within the box's
    // columns. For rows 10 to 19, ends at 3 and 8 miss, while ends at 3 and 25 go on because the
    // line crosses the box.
    if ((y1 < top && y2 < top) || (y1 >= below && y2 >= below)) return false;
    return DecideShape(
        *instance, precise, PreciseBy::InstanceFlag,
        [&](const SpriteShape& mask) { return RotatedBox_VsLine(*instance, mask, x1, y1, x2, y2); },
        [&](const MaskPose& pose) {
            const std::int32_t ix1 = NearestInt(x1), iy1 = NearestInt(y1), ix2 = NearestInt(x2),
                               iy2 = NearestInt(y2);
            return instance->skeleton != nullptr ? instance->skeleton->CollisionLine(pose, ix1, iy1, ix2, iy2)
                                                 : Sprites().SpriteMask_Line(pose, ix1, iy1, ix2, iy2);
        });
}

bool CInstance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    BringBoxUpToDate(*instance);
    if (Rejected(*instance, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
        return false;
    const BoundingBox rectangle = NearestRectangle(x1, y1, x2, y2);
    // A flat ellipse (also one of radius 0 once halved to whole pixels) is its rectangle.
    if ((rectangle.right - rectangle.left) / 2 == 0 || (rectangle.bottom - rectangle.top) / 2 == 0) {
        // Redirecting here also means that the ellipse checks below work with radii of at least 1.
        return CInstance_CollisionRectangle(instance, x1, y1, x2, y2, precise);
    }
    const BoundingBox& box = instance->GetBoundingBox();
    const float centreX = (x1 + x2) / 2;
    const float centreY = (y1 + y2) / 2;
    // If the centre lies within the box's columns or rows, overlap of the bounding rectangles is
    // enough for a hit. Only a box placed diagonally from the centre can sit in the empty corner
    // of the ellipse's rectangle.
    const bool centreBesideX =
        centreX < static_cast<float>(box.left) || centreX > static_cast<float>(box.right);
    const bool centreBesideY =
        centreY < static_cast<float>(box.top) || centreY > static_cast<float>(box.bottom);
    // For an ellipse filling 0 to 20 both ways, a box whose nearest corner is (18,18) gives 0.64 +
    // 0.64 = 1.28 and misses. With (17,17) the sum is 0.98 and the test goes on.
    if (centreBesideX && centreBesideY && !Ellipse_ContainsPoint(rectangle, box.left, box.top) &&
        !Ellipse_ContainsPoint(rectangle, box.left, box.bottom) &&
        !Ellipse_ContainsPoint(rectangle, box.right, box.top) &&
        !Ellipse_ContainsPoint(rectangle, box.right, box.bottom)) {
        return false;
    }
    return DecideShape(
        *instance, precise, PreciseBy::InstanceFlag,
        [&](const SpriteShape& mask) { return RotatedBox_VsEllipse(*instance, mask, x1, y1, x2, y2); },
        [&](const MaskPose& pose) {
            return instance->skeleton != nullptr ? instance->skeleton->CollisionEllipse(pose, rectangle)
                                                 : Sprites().SpriteMask_Ellipse(pose, rectangle);
        });
}

bool CInstance_CollisionInstance(CInstance* instance, CInstance* other, bool precise) {
    // Both boxes are refreshed before either is compared, and the mask poses further down copy
    // them too.
    BringBoxUpToDate(*instance);
    BringBoxUpToDate(*other);
    const BoundingBox& a = instance->GetBoundingBox();
    const BoundingBox& b = other->GetBoundingBox();
    // Sharing a pixel column counts as overlap, being next to each other does not: against 0 to
    // 15, a box starting at 15 overlaps and one starting at 16 is apart. Rotated boxes are left to
    // CInstance_BoundingBoxesOverlap.
    if (b.left >= a.right + 1 || b.right < a.left || b.top >= a.bottom + 1 || b.bottom < a.top) return false;
    SpriteShape otherMask;
    if (!MaskSprite(*other, &otherMask)) return false;
    SpriteShape ownSprite;
    const bool ownPrecise = Sprites().Sprite_Get(instance->GetSpriteIndex(), &ownSprite) &&
                            ownSprite.collisionKind == kCollisionKindPrecise;
    // One precise side is enough to ask for the pixels. Without one, or without `precise`, the
    // overlap of the boxes is the answer.
    if (!precise || !(ownPrecise || otherMask.collisionKind == kCollisionKindPrecise)) return true;
    // Opened after the cheap exits, so the section times only the pixel work.
    const ProfileScope pixels(kProfileSection, kSectionPreciseCollision);
    const MaskPose self = CInstance_MaskPose(*instance);
    const MaskPose them = CInstance_MaskPose(*other);
    if (instance->skeleton == nullptr) return Sprites().SpriteMask_Sprite(self, them);
    if (other->skeleton != nullptr)
        return instance->skeleton->CollisionSkeleton(self, *other->skeleton, them);
    return instance->skeleton->CollisionSpriteMask(self, them);
}

bool CInstance_BoundingBoxesOverlap(const CInstance* instance, const CInstance* other) {
    // Works from the mask sprites and does not bring either instance's box up to date itself. If
    // one of the sprites is missing there is no overlap.
    SpriteShape ownMask;
    SpriteShape otherMask;
    if (!Sprites().Sprite_Get(instance->GetMaskSpriteIndex(), &ownMask) ||
        !Sprites().Sprite_Get(other->GetMaskSpriteIndex(), &otherMask)) {
        return false;
    }
    return RotatedBox_Overlap(RotatedBox_Build(*instance, ownMask), RotatedBox_Build(*other, otherMask));
}

bool Ellipse_ContainsPoint(const BoundingBox& rectangle, double px, double py) {
    // Centre and radii are whole pixels with the half dropped. A rectangle from 0 to 21 gives
    // centre 10 and radius 10, so 20 lies on the edge and counts, while 21 gives 1.21 and does
    // not.
    const std::int32_t cx = (rectangle.left + rectangle.right) / 2;
    const std::int32_t rx = (rectangle.right - rectangle.left) / 2;
    const std::int32_t cy = (rectangle.top + rectangle.bottom) / 2;
    const std::int32_t ry = (rectangle.bottom - rectangle.top) / 2;
    auto term = [](double offset, std::int32_t radius) {
        // Avoids dividing by zero: with no extent on an axis, only the exact centre coordinate can
        // count, and infinity pushes any other sum above 1.
        if (radius == 0) return offset == 0 ? 0.0 : std::numeric_limits<double>::infinity();
        const double ratio = offset / radius;
        return ratio * ratio;
    };
    return term(px - cx, rx) + term(py - cy, ry) <= 1;
}

float CInstance_GetImageNumber(const CInstance* instance) {
    SpriteFrames sprite;
    if (!Sprites().Sprite_GetFrames(instance->GetSpriteIndex(), &sprite)) return 0;
    // The skeleton's frame count needs both a sprite of the skeleton kind and a skeleton on the
    // instance; with either one absent, the sprite's own count is used.
    if (sprite.kind == kSpriteKindSkeleton && instance->skeleton != nullptr) {
        return instance->skeleton->GetAnimationFrameCount();
    }
    return static_cast<float>(sprite.frameCount);
}

} // namespace vornak
