/*
 * Gathers the bounding-box attachments a posed skeleton is showing as world polygons and answers
 * point and segment tests against them. Update rebuilds the polygon list and the box around it
 * from the pose; the two tests only read that stored state, so they answer for the pose last given
 * to Update. The point test tries the box first and then counts edge crossings in PolygonContains,
 * while the segment test goes straight to the edges.
 */
#include "engine/physics/skeleton/skeleton_bounds.h"

#include <algorithm>
#include <limits>

namespace vornak {

namespace {

// Each edge that crosses the point's height to the left of it flips the answer, so an odd number
// means inside. For the square (0,0), (10,0), (10,10), (0,10) and the point (5,5), only the edge
// at x = 0 counts, and the answer is true.
bool PolygonContains(const std::vector<float>& p, float x, float y) {
    bool inside = false;
    const size_t n = p.size();
    // prev starts at the last point, so the closing edge is tested too. With no points n - 2 wraps
    // round, but the loop ends before prev is used.
    for (size_t i = 0, prev = n - 2; i + 1 < n; prev = i, i += 2) {
        const float yi = p[i + 1], yp = p[prev + 1];
        // One end must be strictly below y and the other at or above it, so a corner shared by two
        // edges is not counted twice, and level edges never reach the division by yp - yi.
        if ((yi < y && yp >= y) || (yp < y && yi >= y)) {
            const float xi = p[i], xp = p[prev];
            if (xi + (y - yi) / (yp - yi) * (xp - xi) < x) inside = !inside;
        }
    }
    return inside;
}

/// Segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) share a point.
bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    // Zero for parallel segments or one without length; these answer false before the divisions.
    const float d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (d == 0) return false;
    // t is the share of the way along the first segment and u along the second, ends included.
    // (0,0)-(10,0) against (5,-5)-(5,5) gives d = 100 and t = u = 0.5, so they cross.
    const float t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / d;
    const float u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / d;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

} // namespace

void SkeletonBounds::Update(const SkeletonPose& pose) {
    m_polygons.clear();
    // Starts the box inside out, so the first point sets all four sides. lowest() is needed
    // because min() of a float is the smallest positive value.
    minX = minY = std::numeric_limits<float>::max();
    maxX = maxY = std::numeric_limits<float>::lowest();
    const SkeletonData& data = pose.Data();
    for (size_t s = 0; s < pose.Slots().size(); ++s) {
        const SkeletonAttachment* attachment = pose.Slots()[s].attachment;
        if (attachment == nullptr || attachment->kind != SkeletonAttachmentKind::BoundingBox) continue;
        // Holds a pointer to the attachment, not a copy, so the polygon must not be used after the
        // skeleton's attachments are gone.
        SkeletonBoundsPolygon polygon{attachment, {}};
        SkeletonVertices_World(attachment->vertices, pose,
                               pose.Bones()[static_cast<size_t>(data.slots[s].bone)], polygon.points);
        for (size_t i = 0; i + 1 < polygon.points.size(); i += 2) {
            minX = std::min(minX, polygon.points[i]);
            maxX = std::max(maxX, polygon.points[i]);
            minY = std::min(minY, polygon.points[i + 1]);
            maxY = std::max(maxY, polygon.points[i + 1]);
        }
        m_polygons.push_back(std::move(polygon));
    }
    // Without polygons the inside-out start values would remain; the box becomes all zeros
    // instead.
    if (m_polygons.empty()) minX = minY = maxX = maxY = 0;
}

bool SkeletonBounds::ContainsPoint(float x, float y) const {
    // The cheap box test spares the edge walk for points far from the skeleton.
    if (Empty() || x < minX || x > maxX || y < minY || y > maxY) return false;
    return std::any_of(m_polygons.begin(), m_polygons.end(), [&](const SkeletonBoundsPolygon& polygon) {
        return PolygonContains(polygon.points, x, y);
    });
}

// Only edges count: a segment lying wholly inside a polygon answers false.
bool SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const {
    for (const SkeletonBoundsPolygon& polygon : m_polygons) {
        const std::vector<float>& p = polygon.points;
        const size_t n = p.size();
        for (size_t i = 0, prev = n - 2; i + 1 < n; prev = i, i += 2)
            if (SegmentsCross(x1, y1, x2, y2, p[prev], p[prev + 1], p[i], p[i + 1])) return true;
    }
    return false;
}

} // namespace vornak
