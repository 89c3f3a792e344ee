#pragma once

#include "engine/gfx/sprites/sprite_mask.h"
#include "engine/world/collision/bounding_box.h"
#include "engine/world/rooms/sprite_services.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vornak {

/// `a` intersected with `b`; false when they do not meet.
bool Box_Overlap(const BoundingBox& a, const BoundingBox& b, BoundingBox* out);

/// A pose resolved to its mask, with the inverse of the sprite's placement: a room pixel maps to
/// mask pixel floor((R^-1 (p - position)) / scale + origin).
class PoseMask {
  public:
    explicit PoseMask(const MaskPose& pose);
    /// False without a mask (no sprite, no masks, or a scale of 0).
    bool Valid() const { return m_mask != nullptr; }
    const BoundingBox& Box() const { return m_pose.box; }

    /// Whether room pixel (px, py) lies in the box on a solid mask pixel (for a Valid pose).
    bool Solid(int32_t px, int32_t py) const {
        if (px < m_pose.box.left || px > m_pose.box.right || py < m_pose.box.top || py > m_pose.box.bottom)
            return false;
        const auto sx = static_cast<double>(int64_t{px} - m_pose.x);
        const auto sy = static_cast<double>(int64_t{py} - m_pose.y);
        const double dx = m_cos * sx - m_sin * sy, dy = m_sin * sx + m_cos * sy;
        const double u = MaskCoordinate(dx, m_pose.xscale, m_originX);
        const double v = MaskCoordinate(dy, m_pose.yscale, m_originY);
        // Written so that a NaN is outside too.
        if (!(u >= 0 && v >= 0 && u < m_mask->width && v < m_mask->height)) return false;
        return m_mask->Solid(static_cast<int32_t>(u), static_cast<int32_t>(v));
    }
    /// Whether any pixel of `area` is Solid (false when the pose is not Valid).
    bool AnySolidIn(const BoundingBox& area) const;
    /// Whether a pixel of `area` that `accept(x, y)` takes is Solid, pixel by pixel.
    template <typename Accept> bool AnySolidWhere(const BoundingBox& area, Accept accept) const {
        BoundingBox r;
        if (!Valid() || !Box_Overlap(area, Box(), &r)) return false;
        for (int64_t y = r.top; y <= r.bottom; ++y) {
            for (int64_t x = r.left; x <= r.right; ++x) {
                const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
                if (accept(px, py) && Solid(px, py)) return true;
            }
        }
        return false;
    }

  private:
    /// The mask coordinate (column or row) that an offset from the position, turned into the
    /// sprite's axes, falls in. A small bias keeps exact quarter turns (cos 90 is not exactly 0)
    /// on their pixels.
    static double MaskCoordinate(double offset, float scale, double origin) {
        return std::floor(offset / scale + origin + 1e-6);
    }
    /// Unturned: each room column maps to one mask column and each row to one mask row.
    bool Upright() const { return m_sin == 0.0 && m_cos == 1.0; }
    /// An unturned pose's mask column of room column px and row of room row py, -1 outside.
    int32_t Column(int64_t px) const;
    int32_t Row(int64_t py) const;
    bool AnySolidUpright(const BoundingBox& area) const;
    /// Whether `test` takes the bytes of a mask row that a room row of `area` maps to.
    template <typename Test> bool AnyRow(const BoundingBox& area, Test test) const;

    MaskPose m_pose;
    const SpriteMask* m_mask = nullptr;
    double m_originX = 0, m_originY = 0, m_cos = 1, m_sin = 0;
};

} // namespace vornak
