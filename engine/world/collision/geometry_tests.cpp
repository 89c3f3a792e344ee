/*
 * Tests points and rectangles against rectangles, circles and triangles, working only from the
 * arguments and keeping no state. The rectangle tests against a rectangle or a circle first sort
 * their corners into a Box, so callers may pass any two opposite corners. Corner checks settle the
 * wholly inside case; overlap without a contained corner shows in the spans, in the box's nearest
 * point or on separating axes.
 */
#include "engine/world/collision/geometry_tests.h"

#include <algorithm>
#include <utility>

namespace vornak {
namespace {

// Sorting in the constructor gives left <= right and top <= bottom, which Contains and the
// std::clamp calls in Rectangle_InCircle rely on.
struct Box {
    float left, top, right, bottom;
    Box(float x1, float y1, float x2, float y2)
        : left(std::min(x1, x2)), top(std::min(y1, y2)), right(std::max(x1, x2)), bottom(std::max(y1, y2)) {}
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    /// The corners in the order top-left, top-right, bottom-right, bottom-left.
    void Corners(float (&xs)[4], float (&ys)[4]) const {
        const float cx[4] = {left, right, right, left};
        const float cy[4] = {top, top, bottom, bottom};
        std::copy(cx, cx + 4, xs);
        std::copy(cy, cy + 4, ys);
    }
};

/// The bits of `inner`'s corners that lie in `outer`: 1 top-left, 2 top-right, 4 bottom-right,
/// 8 bottom-left.
std::int32_t CornersInside(const Box& inner, const Box& outer) {
    float xs[4], ys[4];
    inner.Corners(xs, ys);
    std::int32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= outer.Contains(xs[i], ys[i]) ? 1 << i : 0;
    return bits;
}

/// The projections of the points onto the axis (ax, ay): [min, max].
template <std::size_t N>
std::pair<float, float> Project(const float (&xs)[N], const float (&ys)[N], float ax, float ay) {
    float low = xs[0] * ax + ys[0] * ay, high = low;
    for (std::size_t i = 1; i < N; ++i) {
        const float p = xs[i] * ax + ys[i] * ay;
        low = std::min(low, p);
        high = std::max(high, p);
    }
    return {low, high};
}

} // namespace

bool Point_InRectangle(float px, float py, float x1, float y1, float x2, float y2) {
    return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

bool Point_InCircle(float px, float py, float cx, float cy, float r) {
    const float dx = px - cx, dy = py - cy;
    // Squaring hides the sign of r, so a negative radius is refused separately; radius 0 still
    // accepts the centre itself.
    return dx * dx + dy * dy <= r * r && r >= 0;
}

bool Point_InTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
    const float e0x = x3 - x1, e0y = y3 - y1;
    const float e1x = x2 - x1, e1y = y2 - y1;
    const float e2x = px - x1, e2y = py - y1;
    const float d00 = e0x * e0x + e0y * e0y;
    const float d01 = e0x * e1x + e0y * e1y;
    const float d02 = e0x * e2x + e0y * e2y;
    const float d11 = e1x * e1x + e1y * e1y;
    const float d12 = e1x * e2x + e1y * e2y;
    // u weighs the third corner and v the second. With corners (0,0), (4,0), (0,4) the point (1,1)
    // gives inv = 1/256 and u = v = 0.25, inside; (2,2) gives 0.5 each, and their sum of 1 is
    // outside.
    const float inv = 1.0f / (d00 * d11 - d01 * d01);
    const float u = (d11 * d02 - d01 * d12) * inv;
    const float v = (d00 * d12 - d01 * d02) * inv;
    return u >= 0 && v >= 0 && u + v < 1;
}

std::int32_t Rectangle_InRectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                   float dx2, float dy2) {
    const Box source(sx1, sy1, sx2, sy2);
    const Box destination(dx1, dy1, dx2, dy2);
    const std::int32_t inside = CornersInside(source, destination);
    if (inside == 0xF) return 1;
    if (inside != 0 || CornersInside(destination, source) != 0) return 2;
    // No corner inside either: axis-aligned edges cross exactly when the boxes overlap.
    const bool cross = source.left <= destination.right && source.right >= destination.left &&
                       source.top <= destination.bottom && source.bottom >= destination.top;
    // A source (0,4)-(10,6) and a destination (4,0)-(6,10) form a plus sign: neither holds a
    // corner of the other, yet both spans overlap and the answer is 2.
    return cross ? 2 : 0;
}

std::int32_t Rectangle_InCircle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float r) {
    const Box box(sx1, sy1, sx2, sy2);
    // (nx, ny) leads from the centre to the nearest point of the box and is (0,0) when the centre
    // lies in the box.
    const float nx = std::clamp(cx, box.left, box.right) - cx;
    const float ny = std::clamp(cy, box.top, box.bottom) - cy;
    const float r2 = r * r;
    if (nx * nx + ny * ny > r2) return 0;
    float xs[4], ys[4];
    box.Corners(xs, ys);
    // A circle is convex, so four corners within reach put the whole box inside; a single one
    // beyond it means partial overlap.
    for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - cx, dy = ys[i] - cy;
        if (dx * dx + dy * dy > r2) return 2;
    }
    return 1;
}

std::int32_t Rectangle_InTriangle(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2,
                                  float y2, float x3, float y3) {
    const float rx[4] = {sx1, sx2, sx2, sx1};
    const float ry[4] = {sy1, sy1, sy2, sy2};
    std::int32_t inside = 0;
    for (int i = 0; i < 4; ++i)
        inside += Point_InTriangle(rx[i], ry[i], x1, y1, x2, y2, x3, y3);
    if (inside == 4) return 1;
    if (inside > 0) return 2;
    const float tx[3] = {x1, x2, x3};
    const float ty[3] = {y1, y2, y3};
    // The two rectangle axes and the normals of the three edges. Their lengths don't matter,
    // because both shapes are projected onto the same axis. Two equal corners give the axis (0,0),
    // where both spans shrink to 0 and the answer is 0.
    const float axes[5][2] = {{1, 0}, {0, 1}, {y2 - y1, x1 - x2}, {y3 - y2, x2 - x3}, {y1 - y3, x3 - x1}};
    for (const auto& axis : axes) {
        const auto [rLow, rHigh] = Project(rx, ry, axis[0], axis[1]);
        const auto [tLow, tHigh] = Project(tx, ty, axis[0], axis[1]);
        // Touching counts as separated.
        if (rHigh <= tLow || tHigh <= rLow) return 0;
    }
    return 2;
}

} // namespace vornak
