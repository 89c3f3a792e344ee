#include "platform/gpu/draw_reach.h"

#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vornak::gpu {

namespace {

constexpr double kUnbounded = 1e9;
/// How far, in texels, a texture coordinate may drift across a triangle off its own axis before
/// the triangle no longer counts as following the target's axes.
constexpr double kOffAxisTexels = 0.01;

/// A rectangle of the target in fractional pixels.
struct Span2 {
    double left = kUnbounded, top = kUnbounded, right = -kUnbounded, bottom = -kUnbounded;

    void Add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void Add(const Span2& s) {
        Add(s.left, s.top);
        Add(s.right, s.bottom);
    }
    bool Empty() const { return right < left || bottom < top; }

    /// The whole pixels it touches, a pixel wider on every side, within `bounds`.
    PixelRect Pixels(const PixelRect& bounds) const {
        if (Empty()) return {};
        const double x0 = std::max(std::floor(left) - 1, static_cast<double>(bounds.x));
        const double y0 = std::max(std::floor(top) - 1, static_cast<double>(bounds.y));
        const double x1 = std::min(std::ceil(right) + 1, static_cast<double>(bounds.x) + bounds.width);
        const double y1 = std::min(std::ceil(bottom) + 1, static_cast<double>(bounds.y) + bounds.height);
        if (x1 <= x0 || y1 <= y0) return {};
        return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                static_cast<int>(y1 - y0)};
    }
};

template <typename Vertex>
PixelRect Reach(std::span<const Vertex> vertices, const DrawPlacement& placement, const PixelRect& bounds) {
    Span2 span;
    for (const Vertex& v : vertices) {
        const TargetPoint p = Draw_PlaceVertex(placement, v.x, v.y, v.z);
        if (!p.valid) return bounds;
        span.Add(p.x, p.y);
    }
    return span.Pixels(bounds);
}

/// Texel coordinates of one texture axis that may sample a texel of [first, end), taking in the
/// neighbour a filter reads, when it reads one, and the clamp at the texture's edges.
struct TexelRange {
    double low, high;
    TexelRange(int first, int end, int size, double neighbour)
        : low(first == 0 ? -kUnbounded : first - neighbour),
          high(end == size ? kUnbounded : end + neighbour) {}
};

/// How far, in pixels, a pixel centre may lie outside a span and still count as inside it: more
/// than the rasterizer's snapping of vertices and the rounding of texture coordinates move it.
constexpr double kCentreSlack = 1.0 / 64;

/// The whole pixels whose centres lie in the span, within `bounds`: a triangle covers no other.
PixelRect CentresIn(const Span2& span, const PixelRect& bounds) {
    if (span.Empty()) return {};
    const double x0 = std::max(std::ceil(span.left - 0.5 - kCentreSlack), static_cast<double>(bounds.x));
    const double y0 = std::max(std::ceil(span.top - 0.5 - kCentreSlack), static_cast<double>(bounds.y));
    const double x1 = std::min(std::floor(span.right - 0.5 + kCentreSlack) + 1,
                               static_cast<double>(bounds.x) + bounds.width);
    const double y1 = std::min(std::floor(span.bottom - 0.5 + kCentreSlack) + 1,
                               static_cast<double>(bounds.y) + bounds.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

/// The target coordinates along one axis, within [from, to], where a texel coordinate that
/// starts at `start` (at `origin`) and grows by `slope` per pixel lies in `range`.
bool AxisSpan(double origin, double start, double slope, const TexelRange& range, double& from, double& to) {
    if (std::abs(slope) < 1e-12) return start >= range.low && start <= range.high;
    double a = origin + (range.low - start) / slope, b = origin + (range.high - start) / slope;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
    return from <= to;
}

/// How far, in pixels, vertices may lie apart and still count as one corner; pixel centres that
/// close to a rectangle's edge do not count as covered.
constexpr double kCornerSlack = 1e-3;

/// Which of the (at most two) values seen so far `value` is, adding it when there is room; -1
/// for a third.
int SideOf(double value, double (&seen)[2], int& count) {
    for (int i = 0; i < count; ++i)
        if (std::abs(seen[i] - value) < kCornerSlack) return i;
    if (count == 2) return -1;
    seen[count] = value;
    return count++;
}

/// The pixels whose centres lie inside (a, b) on one axis, as a start and a length.
void CentresInside(double a, double b, int& start, int& length) {
    const double first = std::floor(std::min(a, b) + kCornerSlack - 0.5) + 1;
    const double last = std::ceil(std::max(a, b) - kCornerSlack - 0.5) - 1;
    start = static_cast<int>(std::clamp(first, -kUnbounded, kUnbounded));
    length = static_cast<int>(std::clamp(last - first + 1, 0.0, kUnbounded));
}

} // namespace

std::optional<std::array<SpriteVertex, 6>> Draw_TwoTriangles(PrimitiveKind kind,
                                                             std::span<const SpriteVertex> vertices) {
    std::array<SpriteVertex, 6> six;
    if (kind == PrimitiveKind::TriangleList && vertices.size() == six.size()) {
        std::copy(vertices.begin(), vertices.end(), six.begin());
    } else if (kind == PrimitiveKind::TriangleStrip && vertices.size() == 4) {
        six = {vertices[0], vertices[1], vertices[2], vertices[2], vertices[1], vertices[3]};
    } else {
        return std::nullopt;
    }
    return six;
}

std::optional<std::array<SpriteVertex, 6>> Draw_RectangleTriangles(PrimitiveKind kind,
                                                                   std::span<const SpriteVertex> v) {
    const auto same_place = [](const SpriteVertex& a, const SpriteVertex& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    if (kind == PrimitiveKind::TriangleFan && (v.size() == 4 || (v.size() == 5 && same_place(v[4], v[0]))))
        return std::array<SpriteVertex, 6>{v[0], v[1], v[2], v[0], v[2], v[3]};
    return Draw_TwoTriangles(kind, v);
}

std::optional<PixelRect> Draw_RectangleCover(std::span<const SpriteVertex> six,
                                             const DrawPlacement& placement) {
    if (six.size() != 6) return std::nullopt;
    double xs[2], ys[2];
    int nx = 0, ny = 0;
    unsigned corners[2] = {};
    for (size_t k = 0; k < 6; ++k) {
        const TargetPoint p = Draw_PlaceVertex(placement, six[k].x, six[k].y, six[k].z);
        if (!p.valid) return std::nullopt;
        const int ix = SideOf(p.x, xs, nx), iy = SideOf(p.y, ys, ny);
        if (ix < 0 || iy < 0) return std::nullopt;
        corners[k / 3] |= 1u << (ix + 2 * iy);
    }
    // Each triangle has three corners of the rectangle, and the one each leaves out lies opposite
    // the other's: together they cover it once, split along a diagonal.
    const unsigned left_out = corners[0] ^ corners[1];
    if (nx != 2 || ny != 2 || std::popcount(corners[0]) != 3 || std::popcount(corners[1]) != 3 ||
        (left_out != 0b1001 && left_out != 0b0110))
        return std::nullopt;
    PixelRect cover;
    CentresInside(xs[0], xs[1], cover.x, cover.width);
    CentresInside(ys[0], ys[1], cover.y, cover.height);
    const PixelRect limits = PixelRect_Intersect(PixelRect_Intersect(placement.viewport, placement.scissor),
                                                 {0, 0, placement.target_width, placement.target_height});
    return PixelRect_Intersect(cover, limits);
}

std::optional<PixelRect> Draw_CopiedTexels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                           const DrawPlacement& placement, const PixelRect& size) {
    const std::optional<std::array<SpriteVertex, 6>> six = Draw_TwoTriangles(kind, vertices);
    if (!six) return std::nullopt;
    const std::optional<PixelRect> cover = Draw_RectangleCover(*six, placement);
    if (!cover || PixelRect_IsEmpty(*cover)) return std::nullopt;
    const std::optional<std::array<SpriteVertex, 2>> corners =
        Draw_RectangleTexelCorners(*six, placement, *cover);
    if (!corners) return std::nullopt;
    // A corner within this of a texel's edge is on it for the rasterizer's interpolation.
    constexpr double kEdgeSlack = 1.0 / 1024.0;
    int edges[4];
    const double at[4] = {double{(*corners)[0].u} * size.width, double{(*corners)[1].u} * size.width,
                          double{(*corners)[0].v} * size.height, double{(*corners)[1].v} * size.height};
    for (int i = 0; i < 4; ++i) {
        edges[i] = static_cast<int>(std::lround(at[i]));
        if (std::abs(at[i] - edges[i]) > kEdgeSlack) return std::nullopt;
    }
    if (std::abs(edges[1] - edges[0]) != cover->width || std::abs(edges[3] - edges[2]) != cover->height)
        return std::nullopt;
    return PixelRect{std::min(edges[0], edges[1]), std::min(edges[2], edges[3]), cover->width, cover->height};
}

std::optional<std::array<SpriteVertex, 2>> Draw_RectangleTexelCorners(std::span<const SpriteVertex> six,
                                                                      const DrawPlacement& placement,
                                                                      const PixelRect& within) {
    if (!Draw_RectangleCover(six, placement)) return std::nullopt;
    // Along each axis the coordinate is a line through two corners that lie apart on it.
    double x[2], u[2], y[2], v[2];
    bool apart_x = false, apart_y = false;
    const TargetPoint first = Draw_PlaceVertex(placement, six[0].x, six[0].y, six[0].z);
    x[0] = x[1] = first.x, y[0] = y[1] = first.y, u[0] = u[1] = six[0].u, v[0] = v[1] = six[0].v;
    for (const SpriteVertex& corner : six) {
        const TargetPoint p = Draw_PlaceVertex(placement, corner.x, corner.y, corner.z);
        const bool same_x = std::abs(p.x - x[0]) < kCornerSlack, same_y = std::abs(p.y - y[0]) < kCornerSlack;
        // A corner on the first's column has its u, on its row its v, or the coordinates do not follow the
        // axes.
        if ((same_x && corner.u != u[0]) || (same_y && corner.v != v[0])) return std::nullopt;
        if (!same_x) apart_x = true, x[1] = p.x, u[1] = corner.u;
        if (!same_y) apart_y = true, y[1] = p.y, v[1] = corner.v;
    }
    for (const SpriteVertex& corner : six) {
        const TargetPoint p = Draw_PlaceVertex(placement, corner.x, corner.y, corner.z);
        if ((std::abs(p.x - x[1]) < kCornerSlack && corner.u != u[1]) ||
            (std::abs(p.y - y[1]) < kCornerSlack && corner.v != v[1]))
            return std::nullopt;
    }
    if (!apart_x || !apart_y) return std::nullopt;
    const auto clip = [](double low, double high, int from, int to) {
        return std::pair{std::max(std::min(low, high), double(from)),
                         std::min(std::max(low, high), double(to))};
    };
    const auto [left, right] = clip(x[0], x[1], within.x, within.x + within.width);
    const auto [top, bottom] = clip(y[0], y[1], within.y, within.y + within.height);
    if (left >= right || top >= bottom) return std::nullopt;
    const auto at = [](double t, const double(&from)[2], const double(&to)[2]) {
        return static_cast<float>(to[0] + (t - from[0]) * (to[1] - to[0]) / (from[1] - from[0]));
    };
    std::array<SpriteVertex, 2> corners{};
    corners[0].u = at(left, x, u), corners[1].u = at(right, x, u);
    corners[0].v = at(top, y, v), corners[1].v = at(bottom, y, v);
    return corners;
}

PixelRect Draw_Reach(std::span<const ColourVertex> vertices, const DrawPlacement& placement,
                     const PixelRect& bounds) {
    return Reach(vertices, placement, bounds);
}

PixelRect Draw_Reach(std::span<const SpriteVertex> vertices, const DrawPlacement& placement,
                     const PixelRect& bounds) {
    return Reach(vertices, placement, bounds);
}

std::optional<PixelRect> Draw_SamplingReach(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                            const DrawPlacement& placement, const PixelRect& region,
                                            int width, int height, TexelSampling sampling) {
    if (kind != PrimitiveKind::TriangleList || vertices.empty()) return std::nullopt;
    const double neighbour = sampling == TexelSampling::Filtered ? 1.0 : 0.0;
    const TexelRange across(region.x, region.x + region.width, width, neighbour);
    const TexelRange down(region.y, region.y + region.height, height, neighbour);
    const PixelRect target{0, 0, placement.target_width, placement.target_height};
    PixelRect centres;
    const double flat_w = Draw_PlaceVertex(placement, vertices[0].x, vertices[0].y, vertices[0].z).w;
    Span2 reach;
    for (size_t i = 2; i < vertices.size(); i += 3) {
        TargetPoint p[3];
        double u[3], v[3];
        Span2 box;
        for (int k = 0; k < 3; ++k) {
            const SpriteVertex& vertex = vertices[i - 2 + static_cast<size_t>(k)];
            p[k] = Draw_PlaceVertex(placement, vertex.x, vertex.y, vertex.z);
            if (!p[k].valid || std::abs(p[k].w - flat_w) > 1e-6 * std::abs(flat_w)) return std::nullopt;
            u[k] = static_cast<double>(vertex.u) * width;
            v[k] = static_cast<double>(vertex.v) * height;
            box.Add(p[k].x, p[k].y);
        }
        // The texel coordinates as planes over the target: t = t0 + dx * (x - x0) + dy * (y - y0).
        const double ex1 = p[1].x - p[0].x, ey1 = p[1].y - p[0].y, ex2 = p[2].x - p[0].x,
                     ey2 = p[2].y - p[0].y;
        const double det = ex1 * ey2 - ex2 * ey1;
        if (std::abs(det) < 1e-9) continue; // no area, no pixels
        const auto slopes = [&](const double* t, double& dx, double& dy) {
            dx = ((t[1] - t[0]) * ey2 - (t[2] - t[0]) * ey1) / det;
            dy = (ex1 * (t[2] - t[0]) - ex2 * (t[1] - t[0])) / det;
        };
        double ux, uy, vx, vy;
        slopes(u, ux, uy);
        slopes(v, vx, vy);
        if (std::abs(uy) * (box.bottom - box.top) > kOffAxisTexels ||
            std::abs(vx) * (box.right - box.left) > kOffAxisTexels)
            return std::nullopt;
        Span2 part = box;
        if (!AxisSpan(p[0].x, u[0], ux, across, part.left, part.right)) continue;
        if (!AxisSpan(p[0].y, v[0], vy, down, part.top, part.bottom)) continue;
        if (sampling == TexelSampling::Filtered)
            reach.Add(part);
        else
            centres = PixelRect_Bounds(centres, CentresIn(part, target));
    }
    return sampling == TexelSampling::Filtered ? reach.Pixels(target) : centres;
}

} // namespace vornak::gpu
