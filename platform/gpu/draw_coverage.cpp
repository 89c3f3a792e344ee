/*
 * Estimates how many target pixels a draw covers. Both public overloads lead to one template,
 * which walks the vertices by primitive kind, places them on the target and sums what the meter
 * gives for each primitive. Primitives are counted on their own, so a pixel under two of them
 * counts twice.
 */
#include "platform/gpu/draw_coverage.h"

#include <algorithm>
#include <cmath>

namespace vornak::gpu {

namespace {

class CoverageMeter {
  public:
    // The edges are the overlap of target, viewport and scissor: a target 640 wide, a viewport
    // from 100 to 700 and a scissor from 0 to 500 leave 100 to 500. The placement is kept by
    // reference and must outlive the meter.
    explicit CoverageMeter(const DrawPlacement& p)
        : m_placement(p), m_left(std::max({0, p.viewport.x, p.scissor.x})),
          m_top(std::max({0, p.viewport.y, p.scissor.y})),
          m_right(std::min({p.target_width, p.viewport.x + p.viewport.width, p.scissor.x + p.scissor.width})),
          m_bottom(
              std::min({p.target_height, p.viewport.y + p.viewport.height, p.scissor.y + p.scissor.height})) {
    }

    bool Clipped() const { return m_right <= m_left || m_bottom <= m_top; }

    TargetPoint Place(float x, float y, float z) const { return Draw_PlaceVertex(m_placement, x, y, z); }

    double Triangle(const TargetPoint& a, const TargetPoint& b, const TargetPoint& c) const {
        if (!a.valid || !b.valid || !c.valid) return 0;
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        const double left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
        const double top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
        const double box = (right - left) * (bottom - top);
        // A box without area would be a division by zero below.
        if (box <= 0) return 0;
        const double inside_width = std::min<double>(right, m_right) - std::max<double>(left, m_left);
        const double inside_height = std::min<double>(bottom, m_bottom) - std::max<double>(top, m_top);
        if (inside_width <= 0 || inside_height <= 0) return 0;
        // Corners (0, 0), (10, 0) and (0, 10) with the right edge at 5 give area 50, box 100 and
        // inside 50, so 25 pixels: an estimate that takes the triangle as spread evenly over its
        // box.
        return area * (inside_width * inside_height / box);
    }

    // All or nothing, decided by the midpoint; from (0, 0) to (10, 4) the longer axis gives 10.
    double Line(const TargetPoint& a, const TargetPoint& b) const {
        if (!a.valid || !b.valid || !Inside((a.x + b.x) * 0.5, (a.y + b.y) * 0.5)) return 0;
        return std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    double Dot(const TargetPoint& a) const { return a.valid && Inside(a.x, a.y) ? 1 : 0; }

  private:
    bool Inside(double x, double y) const { return x >= m_left && x < m_right && y >= m_top && y < m_bottom; }

    const DrawPlacement& m_placement;
    int m_left, m_top, m_right, m_bottom;
};

template <typename Vertex>
int64_t CoveredPixels(PrimitiveKind kind, std::span<const Vertex> vertices, const DrawPlacement& placement) {
    const CoverageMeter meter(placement);
    if (meter.Clipped()) return 0;
    const auto at = [&](size_t i) { return meter.Place(vertices[i].x, vertices[i].y, vertices[i].z); };
    const size_t n = vertices.size();
    // Rounded once, at the end: two triangles of 0.4 pixels make 1, where rounding each would make
    // 0.
    double total = 0;
    switch (kind) {
    case PrimitiveKind::PointList:
        for (size_t i = 0; i < n; ++i)
            total += meter.Dot(at(i));
        break;
    case PrimitiveKind::LineList:
        // Counting by the second vertex of a pair leaves out an odd last one, and avoids the
        // unsigned wrap of n - 1 when n is 0.
        for (size_t i = 1; i < n; i += 2)
            total += meter.Line(at(i - 1), at(i));
        break;
    case PrimitiveKind::LineStrip:
        for (size_t i = 1; i < n; ++i)
            total += meter.Line(at(i - 1), at(i));
        break;
    case PrimitiveKind::TriangleList:
        for (size_t i = 2; i < n; i += 3)
            total += meter.Triangle(at(i - 2), at(i - 1), at(i));
        break;
    case PrimitiveKind::TriangleStrip:
        for (size_t i = 2; i < n; ++i)
            total += meter.Triangle(at(i - 2), at(i - 1), at(i));
        break;
    case PrimitiveKind::TriangleFan:
        for (size_t i = 2; i < n; ++i)
            total += meter.Triangle(at(0), at(i - 1), at(i));
        break;
    }
    return std::llround(total);
}

} // namespace

int64_t Draw_CoveredPixels(PrimitiveKind kind, std::span<const ColourVertex> vertices,
                           const DrawPlacement& placement) {
    return CoveredPixels(kind, vertices, placement);
}

int64_t Draw_CoveredPixels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                           const DrawPlacement& placement) {
    return CoveredPixels(kind, vertices, placement);
}

} // namespace vornak::gpu
