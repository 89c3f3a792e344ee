#include "platform/gpu/quad_cut.h"

#include "platform/gpu/draw_reach.h"
#include "platform/gpu/pixel_rects.h"

#include <array>
#include <cmath>

namespace vornak::gpu {

namespace {

/// An attribute as a plane over the target: t = t0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    double t0 = 0, dx = 0, dy = 0;
    double At(double x, double y, const TargetPoint& origin) const {
        return t0 + dx * (x - origin.x) + dy * (y - origin.y);
    }
};

/// The planes through the first triangle's vertices of x, y, u and v; false for a triangle with
/// no area.
bool QuadPlanes(std::span<const SpriteVertex> six, const DrawPlacement& placement,
                std::array<Plane, 4>& planes, TargetPoint& origin) {
    std::array<TargetPoint, 3> p;
    for (size_t k = 0; k < 3; ++k)
        p[k] = Draw_PlaceVertex(placement, six[k].x, six[k].y, six[k].z);
    const double ex1 = p[1].x - p[0].x, ey1 = p[1].y - p[0].y, ex2 = p[2].x - p[0].x, ey2 = p[2].y - p[0].y;
    const double det = ex1 * ey2 - ex2 * ey1;
    if (std::abs(det) < 1e-9) return false;
    const auto plane = [&](float SpriteVertex::*field) {
        const double t0 = six[0].*field, t1 = six[1].*field, t2 = six[2].*field;
        return Plane{t0, ((t1 - t0) * ey2 - (t2 - t0) * ey1) / det,
                     (ex1 * (t2 - t0) - ex2 * (t1 - t0)) / det};
    };
    planes = {plane(&SpriteVertex::x), plane(&SpriteVertex::y), plane(&SpriteVertex::u),
              plane(&SpriteVertex::v)};
    origin = p[0];
    return true;
}

} // namespace

std::optional<TexelCopyQuad> Quad_TexelCopy(std::span<const SpriteVertex> six, const DrawPlacement& placement,
                                            const PixelRect& size) {
    if (six.size() != 6) return std::nullopt;
    const TargetPoint first = Draw_PlaceVertex(placement, six[0].x, six[0].y, six[0].z);
    for (const SpriteVertex& v : six) {
        if (v.colour != six[0].colour || v.z != six[0].z) return std::nullopt;
        if (Draw_PlaceVertex(placement, v.x, v.y, v.z).w != first.w) return std::nullopt;
    }
    const std::optional<PixelRect> cover = Draw_RectangleCover(six, placement);
    if (!cover || PixelRect_IsEmpty(*cover)) return std::nullopt;
    const std::optional<std::array<SpriteVertex, 2>> corners =
        Draw_RectangleTexelCorners(six, placement, *cover);
    // The corners are the cover's left-top and right-bottom: u and v grow with x and y unflipped.
    if (!corners || (*corners)[0].u >= (*corners)[1].u || (*corners)[0].v >= (*corners)[1].v)
        return std::nullopt;
    // A texel edge within this of a pixel's is on it for the rasterizer's interpolation.
    constexpr double kEdgeSlack = 1.0 / 1024.0;
    // Along an axis: the whole scale and shift that put the texels `low` .. `high` (texel units)
    // on the pixels `start` .. `start + length`.
    const auto blocks = [&](double low, double high, int start, int length, int& scale, int& shift) {
        const double exact = length / (high - low);
        scale = static_cast<int>(std::lround(exact));
        if (scale < 1 || std::abs(length - scale * (high - low)) > kEdgeSlack * scale) return false;
        const double origin = start - scale * low;
        shift = static_cast<int>(std::lround(origin));
        return std::abs(origin - shift) <= kEdgeSlack * scale;
    };
    TexelCopyQuad copy{*cover};
    if (!blocks(double{(*corners)[0].u} * size.width, double{(*corners)[1].u} * size.width, cover->x,
                cover->width, copy.scale_x, copy.shift_x) ||
        !blocks(double{(*corners)[0].v} * size.height, double{(*corners)[1].v} * size.height, cover->y,
                cover->height, copy.scale_y, copy.shift_y))
        return std::nullopt;
    return copy;
}

std::array<SpriteVertex, 6> Quad_WholeTarget(PackedColour colour) {
    const SpriteVertex top_left{0, 0, colour, -1, 1, 0}, top_right{1, 0, colour, 1, 1, 0},
        bottom_left{0, 1, colour, -1, -1, 0}, bottom_right{1, 1, colour, 1, -1, 0};
    return {top_left, top_right, bottom_left, top_right, bottom_right, bottom_left};
}

void Quad_AppendCut(std::span<const SpriteVertex> six, const DrawPlacement& placement, const PixelRect& rect,
                    std::vector<SpriteVertex>& out) {
    std::array<Plane, 4> planes;
    TargetPoint origin;
    if (!QuadPlanes(six, placement, planes, origin)) return;
    const auto corner = [&](int x, int y) {
        const auto at = [&](size_t i) { return static_cast<float>(planes[i].At(x, y, origin)); };
        return SpriteVertex{at(2), at(3), six[0].colour, at(0), at(1), six[0].z};
    };
    const int right = rect.x + rect.width, bottom = rect.y + rect.height;
    const SpriteVertex top_left = corner(rect.x, rect.y), top_right = corner(right, rect.y),
                       bottom_left = corner(rect.x, bottom), bottom_right = corner(right, bottom);
    out.insert(out.end(), {top_left, top_right, bottom_left, top_right, bottom_right, bottom_left});
}

} // namespace vornak::gpu
