#pragma once

#include <vector>

#include "engine/physics/skeleton/skeleton_pose.h"

/// The bounding-box attachments of a posed skeleton as world polygons, with the box around them,
/// and the point and segment tests against them. Main thread only.
namespace vornak {

struct SkeletonBoundsPolygon {
    const SkeletonAttachment* attachment = nullptr;
    std::vector<float> points; ///< x, y pairs
};

class SkeletonBounds {
  public:
    /// The polygons of the slots showing a bounding box, in slot order, and their box.
    void Update(const SkeletonPose& pose);

    const std::vector<SkeletonBoundsPolygon>& Polygons() const { return m_polygons; }
    bool Empty() const { return m_polygons.empty(); }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    /// Some polygon holds the point (crossing rule).
    bool ContainsPoint(float x, float y) const;
    /// Some polygon's edge crosses the segment.
    bool IntersectsSegment(float x1, float y1, float x2, float y2) const;

  private:
    std::vector<SkeletonBoundsPolygon> m_polygons;
};

} // namespace vornak
