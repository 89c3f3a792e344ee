/*
 * Answers questions about sprites by table index: their shape, frame count, version and pixel
 * collisions. The lookups read the sprite table afresh on each call, so a replaced sprite is seen
 * at once. The collision tests wrap a pose in a PoseMask and probe it at single points or over an
 * area. One static object serves everybody, and installing again only changes the game file it
 * refers to.
 */
#include "engine/gfx/sprites/sprite_services_impl.h"

#include "engine/data/game_bytes.h"
#include "engine/gfx/sprites/pose_mask.h"
#include "engine/gfx/sprites/sprite_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vornak {

// A missing sprite leaves `shape` untouched, so callers must check the result before reading it.
bool SpriteTableServices::Sprite_Get(std::int32_t index, SpriteShape* shape) const {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    shape->width = sprite->width;
    shape->height = sprite->height;
    shape->originX = sprite->originX;
    shape->originY = sprite->originY;
    shape->frameCount = sprite->frameCount;
    shape->kind = sprite->kind;
    // Precise wins when both flags are set; 0 is left for a sprite with neither.
    shape->collisionKind = sprite->precise            ? kCollisionKindPrecise
                           : sprite->rotatedRectangle ? kCollisionKindRotatedRectangle
                                                      : 0;
    shape->box = sprite->bbox;
    shape->playbackSpeed = sprite->playbackSpeed;
    shape->playbackSpeedType = sprite->playbackSpeedType;
    shape->version = sprite->shapeVersion;
    return true;
}

bool SpriteTableServices::Sprite_GetFrames(std::int32_t index, SpriteFrames* frames) const {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    *frames = {sprite->frameCount, sprite->kind};
    return true;
}

// A missing sprite answers 0.
std::uint32_t SpriteTableServices::Sprite_ShapeVersion(std::int32_t index) const {
    const CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr ? sprite->shapeVersion : 0;
}

std::uint32_t SpriteTableServices::Sprite_LatestShapeVersion() const {
    // The qualifier is needed: without it the name would find this method itself and recurse for
    // ever.
    return vornak::Sprite_LatestShapeVersion();
}

std::unique_ptr<CSkeletonInstance> SpriteTableServices::Skeleton_Create(std::int32_t spriteIndex) {
    const CSprite* sprite = Sprite_Data(spriteIndex);
    SkeletonSpriteHooks* hooks = SkeletonSprite_Hooks();
    // Null also when the table has the sprite but it carries no skeleton, or when no skeleton
    // hooks are registered.
    if (sprite == nullptr || sprite->skeleton == nullptr || hooks == nullptr) return nullptr;
    return hooks->CreateInstance(*sprite);
}

bool SpriteTableServices::SpriteMask_Point(const MaskPose& self, std::int32_t px, std::int32_t py) {
    const PoseMask mask(self);
    return mask.Valid() && mask.Solid(px, py);
}

bool SpriteTableServices::SpriteMask_Rectangle(const MaskPose& self, const BoundingBox& rectangle) {
    return PoseMask(self).AnySolidIn(rectangle);
}

bool SpriteTableServices::SpriteMask_Ellipse(const MaskPose& self, const BoundingBox& rectangle) {
    // Distances run between pixel coordinates, without the + 1 of the mask builder: a rectangle
    // from 10 to 20 has centre 15 and radius 5, so pixel 10 lies exactly on the edge and counts.
    // The minimum radius of 0.5 keeps a rectangle one pixel wide from dividing by zero.
    const double cx = (rectangle.left + rectangle.right) * 0.5, cy = (rectangle.top + rectangle.bottom) * 0.5;
    const double rx = std::max((rectangle.right - rectangle.left) * 0.5, 0.5);
    const double ry = std::max((rectangle.bottom - rectangle.top) * 0.5, 0.5);
    return PoseMask(self).AnySolidWhere(rectangle, [&](int32_t x, int32_t y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

bool SpriteTableServices::SpriteMask_Line(const MaskPose& self, std::int32_t x1, std::int32_t y1,
                                          std::int32_t x2, std::int32_t y2) {
    const PoseMask mask(self);
    if (!mask.Valid()) return false;
    // Walks the line one pixel at a time along its longer axis, over the part inside the box.
    const BoundingBox& box = mask.Box();
    // Widening before the subtraction keeps ends that lie far apart from overflowing 32 bits.
    const int64_t steps = std::max(std::llabs(int64_t{x2} - x1), std::llabs(int64_t{y2} - y1));
    double t0 = 0.0, t1 = 1.0;
    // Narrows t0..t1, the fractions of the line still in play, to the part between `low` and
    // `high` on one axis. Going from 0 to 100 against 20..40 leaves 0.2..0.4; a line running the
    // other way gives the two in reverse, hence the swap. With from == to there is no fraction to
    // solve for, so the axis either rejects the line or leaves the range alone.
    auto clip = [&](double from, double to, double low, double high) {
        if (from == to) return from >= low && from <= high;
        double a = (low - from) / (to - from), b = (high - from) / (to - from);
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    // The margin of one pixel keeps positions that round onto the edge of the box.
    if (!clip(x1, x2, box.left - 1.0, box.right + 1.0) || !clip(y1, y2, box.top - 1.0, box.bottom + 1.0)) {
        return false;
    }
    // Rounding outwards keeps the end pixels: with 100 steps, 0.205..0.398 walks steps 20 to 40.
    const auto first = static_cast<int64_t>(std::floor(t0 * static_cast<double>(steps)));
    const auto last = static_cast<int64_t>(std::ceil(t1 * static_cast<double>(steps)));
    for (int64_t i = first; i <= last; ++i) {
        // Zero steps means both ends are the same point, which is tested once without dividing by
        // zero.
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(steps);
        const auto x = static_cast<int32_t>(std::lround(x1 + (x2 - static_cast<double>(x1)) * t));
        const auto y = static_cast<int32_t>(std::lround(y1 + (y2 - static_cast<double>(y1)) * t));
        if (mask.Solid(x, y)) return true;
    }
    return false;
}

// A sprite without pixel masks collides by its whole box, so a precise sprite still meets one.
bool SpriteTableServices::SpriteMask_Sprite(const MaskPose& self, const MaskPose& other) {
    const PoseMask mine(self), theirs(other);
    if (!mine.Valid()) return theirs.AnySolidIn(self.box);
    if (!theirs.Valid()) return mine.AnySolidIn(other.box);
    // Only positions inside the other pose's box are visited, and a hit needs both masks solid at
    // the same one.
    return mine.AnySolidWhere(other.box, [&](int32_t x, int32_t y) { return theirs.Solid(x, y); });
}

void SpriteTableServices::SpriteMask_Release(std::int32_t spriteIndex) {
    const CSprite* sprite = Sprite_Data(spriteIndex);
    if (sprite == nullptr || stored == nullptr) return;
    for (const SpriteMask& mask : sprite->masks)
        stored->Forget(mask.bits);
}

void Sprites_InstallServices(const GameBytes* stored) {
    static SpriteTableServices services;
    // Set on every call, so installing without a file drops the one given before.
    services.stored = stored;
    Sprite_SetServices(&services);
}

} // namespace vornak
