/*
 * Classifies boxes and points against a view area in two stages: a cheap comparison with its
 * upright rectangle, then, if the area has a quadrilateral, a side test against each of its four
 * edges. The boundary test first drops boxes that are outside, then looks for one that reaches or
 * crosses an edge.
 */
#include "engine/world/collision/view_tests.h"

namespace vornak {
namespace {

/// Which side of the quadrilateral's edge e (corner e to corner e + 1) a point is on, relative
/// to the inside: true when outside. The inside is where the corners' centre lies, so either
/// winding works.
bool OutsideEdge(const ViewArea& area, int e, float x, float y) {
    const int f = (e + 1) % 4;
    const float ex = area.cornerX[f] - area.cornerX[e];
    const float ey = area.cornerY[f] - area.cornerY[e];
    const float cx = (area.cornerX[0] + area.cornerX[1] + area.cornerX[2] + area.cornerX[3]) * 0.25f;
    const float cy = (area.cornerY[0] + area.cornerY[1] + area.cornerY[2] + area.cornerY[3]) * 0.25f;
    // The cross product's sign tells the side. For the edge (0, 0) to (10, 0) and centre (5, 5) it
    // is 50; the point (3, -2) gives -20, the opposite sign, so it is outside. A point on the edge
    // gives 0 and is not outside.
    const float inside = ex * (cy - area.cornerY[e]) - ey * (cx - area.cornerX[e]);
    const float side = ex * (y - area.cornerY[e]) - ey * (x - area.cornerX[e]);
    return inside > 0 ? side < 0 : side > 0;
}

struct Corners {
    float x[4];
    float y[4];
};

Corners CornersOf(const BoundingBox& box) {
    const auto l = static_cast<float>(box.left), t = static_cast<float>(box.top);
    const auto r = static_cast<float>(box.right), b = static_cast<float>(box.bottom);
    return {{l, r, r, l}, {t, t, b, b}};
}

bool RectangleOutside(const ViewArea& area, const BoundingBox& box) {
    // Strict comparisons: a box that just touches the rectangle's edge is not outside.
    return box.right < area.left || box.left > area.right || box.bottom < area.top || box.top > area.bottom;
}

bool SomeEdgeHasAllOutside(const ViewArea& area, const Corners& corners) {
    for (int e = 0; e < 4; ++e) {
        int outside = 0;
        for (int c = 0; c < 4; ++c)
            outside += OutsideEdge(area, e, corners.x[c], corners.y[c]) ? 1 : 0;
        // All four corners must fail the same edge. Corners outside different edges prove nothing,
        // as such a box may still cross the area.
        if (outside == 4) return true;
    }
    return false;
}

} // namespace

bool View_BoxOutside(const ViewArea& area, const BoundingBox& box) {
    return RectangleOutside(area, box) || (area.quad && SomeEdgeHasAllOutside(area, CornersOf(box)));
}

bool View_PointOutside(const ViewArea& area, float x, float y) {
    if (x < static_cast<float>(area.left) || x > static_cast<float>(area.right) ||
        y < static_cast<float>(area.top) || y > static_cast<float>(area.bottom)) {
        return true;
    }
    if (!area.quad) return false;
    for (int e = 0; e < 4; ++e) {
        if (OutsideEdge(area, e, x, y)) return true;
    }
    return false;
}

bool View_BoxOnBoundary(const ViewArea& area, const BoundingBox& box) {
    if (View_BoxOutside(area, box)) return false;
    if (!area.quad) {
        // The box is known to overlap here, so reaching a side is enough; an equal coordinate
        // counts as on the boundary.
        return box.right >= area.right || box.left <= area.left || box.bottom >= area.bottom ||
               box.top <= area.top;
    }
    const Corners corners = CornersOf(box);
    for (int e = 0; e < 4; ++e) {
        for (int c = 0; c < 4; ++c) {
            // Some part of the box is beyond this edge although View_BoxOutside did not reject it,
            // so it counts as on the boundary.
            if (OutsideEdge(area, e, corners.x[c], corners.y[c])) return true;
        }
    }
    return false;
}

} // namespace vornak
