#include "platform/gpu/draw_reach.h"

#include "platform/gpu/pixel_rects.h"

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
/// neighbour a filter reads and the clamp at the texture's edges.
struct TexelRange {
    double low, high;
    TexelRange(int first, int end, int size)
        : low(first == 0 ? -kUnbounded : first - 1.0), high(end == size ? kUnbounded : end + 1.0) {}
};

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

} // namespace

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
                                            int width, int height) {
    if (kind != PrimitiveKind::TriangleList || vertices.empty()) return std::nullopt;
    const TexelRange across(region.x, region.x + region.width, width);
    const TexelRange down(region.y, region.y + region.height, height);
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
        reach.Add(part);
    }
    return reach.Pixels({0, 0, placement.target_width, placement.target_height});
}

} // namespace vornak::gpu
