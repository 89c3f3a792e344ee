#include "engine/gfx/sprites/sprite_services_impl.h"

#include "engine/data/game_bytes.h"
#include "engine/gfx/sprites/sprite_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vornak {

namespace {

/// A pose resolved to its mask, with the inverse of the sprite's placement: a room pixel maps to
/// mask pixel floor((R^-1 (p - position)) / scale + origin).
class PoseMask {
  public:
    explicit PoseMask(const MaskPose& pose) : m_pose(pose) {
        const CSprite* sprite = Sprite_Data(pose.spriteIndex);
        if (sprite == nullptr || pose.xscale == 0.0f || pose.yscale == 0.0f) return;
        m_mask = sprite->MaskForImage(pose.imageIndex);
        m_originX = sprite->originX;
        m_originY = sprite->originY;
        const double a = pose.angle * 3.14159265358979323846 / 180.0;
        m_cos = std::cos(a);
        m_sin = std::sin(a);
    }
    bool Valid() const { return m_mask != nullptr; }
    const BoundingBox& Box() const { return m_pose.box; }

    bool Solid(int32_t px, int32_t py) const {
        if (px < m_pose.box.left || px > m_pose.box.right || py < m_pose.box.top || py > m_pose.box.bottom)
            return false;
        const double sx = px - m_pose.x, sy = py - m_pose.y;
        const double dx = m_cos * sx - m_sin * sy, dy = m_sin * sx + m_cos * sy;
        // A small bias keeps exact quarter turns (cos 90 is not exactly 0) on their pixels.
        const double u = std::floor(dx / m_pose.xscale + m_originX + 1e-6);
        const double v = std::floor(dy / m_pose.yscale + m_originY + 1e-6);
        if (u < 0 || v < 0 || u >= m_mask->width || v >= m_mask->height) return false;
        return m_mask->Solid(static_cast<int32_t>(u), static_cast<int32_t>(v));
    }

  private:
    MaskPose m_pose;
    const SpriteMask* m_mask = nullptr;
    double m_originX = 0, m_originY = 0, m_cos = 1, m_sin = 0;
};

/// `rect` intersected with the pose's box; false when they do not meet.
bool Overlap(const BoundingBox& a, const BoundingBox& b, BoundingBox* out) {
    *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    return out->left <= out->right && out->top <= out->bottom;
}

template <typename Accept> bool AnySolid(const PoseMask& mask, const BoundingBox& area, Accept accept) {
    BoundingBox r;
    if (!mask.Valid() || !Overlap(area, mask.Box(), &r)) return false;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        for (int32_t x = r.left; x <= r.right; ++x) {
            if (accept(x, y) && mask.Solid(x, y)) return true;
        }
    }
    return false;
}

} // namespace

bool SpriteTableServices::Sprite_Get(std::int32_t index, SpriteShape* shape) const {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    shape->width = sprite->width;
    shape->height = sprite->height;
    shape->originX = sprite->originX;
    shape->originY = sprite->originY;
    shape->frameCount = sprite->frameCount;
    shape->kind = sprite->kind;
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

std::uint32_t SpriteTableServices::Sprite_ShapeVersion(std::int32_t index) const {
    const CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr ? sprite->shapeVersion : 0;
}

std::uint32_t SpriteTableServices::Sprite_LatestShapeVersion() const {
    return vornak::Sprite_LatestShapeVersion();
}

std::unique_ptr<CSkeletonInstance> SpriteTableServices::Skeleton_Create(std::int32_t spriteIndex) {
    const CSprite* sprite = Sprite_Data(spriteIndex);
    SkeletonSpriteHooks* hooks = SkeletonSprite_Hooks();
    if (sprite == nullptr || sprite->skeleton == nullptr || hooks == nullptr) return nullptr;
    return hooks->CreateInstance(*sprite);
}

bool SpriteTableServices::SpriteMask_Point(const MaskPose& self, std::int32_t px, std::int32_t py) {
    const PoseMask mask(self);
    return mask.Valid() && mask.Solid(px, py);
}

bool SpriteTableServices::SpriteMask_Rectangle(const MaskPose& self, const BoundingBox& rectangle) {
    return AnySolid(PoseMask(self), rectangle, [](int32_t, int32_t) { return true; });
}

bool SpriteTableServices::SpriteMask_Ellipse(const MaskPose& self, const BoundingBox& rectangle) {
    const double cx = (rectangle.left + rectangle.right) * 0.5, cy = (rectangle.top + rectangle.bottom) * 0.5;
    const double rx = std::max((rectangle.right - rectangle.left) * 0.5, 0.5);
    const double ry = std::max((rectangle.bottom - rectangle.top) * 0.5, 0.5);
    return AnySolid(PoseMask(self), rectangle, [&](int32_t x, int32_t y) {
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
    const int64_t steps = std::max(std::llabs(int64_t{x2} - x1), std::llabs(int64_t{y2} - y1));
    double t0 = 0.0, t1 = 1.0;
    auto clip = [&](double from, double to, double low, double high) {
        if (from == to) return from >= low && from <= high;
        double a = (low - from) / (to - from), b = (high - from) / (to - from);
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(x1, x2, box.left - 1.0, box.right + 1.0) || !clip(y1, y2, box.top - 1.0, box.bottom + 1.0)) {
        return false;
    }
    const auto first = static_cast<int64_t>(std::floor(t0 * static_cast<double>(steps)));
    const auto last = static_cast<int64_t>(std::ceil(t1 * static_cast<double>(steps)));
    for (int64_t i = first; i <= last; ++i) {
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
    const auto anywhere = [](int32_t, int32_t) { return true; };
    if (!mine.Valid()) return AnySolid(theirs, self.box, anywhere);
    if (!theirs.Valid()) return AnySolid(mine, other.box, anywhere);
    return AnySolid(mine, other.box, [&](int32_t x, int32_t y) { return theirs.Solid(x, y); });
}

void SpriteTableServices::SpriteMask_Release(std::int32_t spriteIndex) {
    const CSprite* sprite = Sprite_Data(spriteIndex);
    if (sprite == nullptr || stored == nullptr) return;
    for (const SpriteMask& mask : sprite->masks)
        stored->Forget(mask.bits);
}

void Sprites_InstallServices(const GameBytes* stored) {
    static SpriteTableServices services;
    services.stored = stored;
    Sprite_SetServices(&services);
}

} // namespace vornak
