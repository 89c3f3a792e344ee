#include "engine/world/collision/rotated_box.h"

#include <algorithm>
#include <cmath>

#include "engine/world/instances/instance.h"

namespace vornak {
namespace {

struct Span {
    float min;
    float max;
};

float ProjectPoint(const float axis[2], double x, double y) {
    return static_cast<float>(x) * axis[0] + static_cast<float>(y) * axis[1];
}

Span ProjectBox(const RotatedBox& box, const float axis[2]) {
    Span span{ProjectPoint(axis, box.corners[0].x, box.corners[0].y), 0};
    span.max = span.min;
    for (int i = 1; i < 4; ++i) {
        const float p = ProjectPoint(axis, box.corners[i].x, box.corners[i].y);
        span.min = std::min(span.min, p);
        span.max = std::max(span.max, p);
    }
    return span;
}

/// The unit normal (-(dy / L), dx / L) of an edge. Differs from the script: (0, 0) when the edge
/// has no length, where dividing by L would give NaN.
void EdgeNormal(double dx, double dy, float axis[2]) {
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        axis[0] = axis[1] = 0;
        return;
    }
    axis[0] = static_cast<float>(-(dy / length));
    axis[1] = static_cast<float>(dx / length);
}

bool IsZeroAxis(const float axis[2]) {
    return axis[0] == 0 && axis[1] == 0;
}

/// Whether one of the axes separates the boxes; a zero axis (an edge of length 0) separates
/// nothing, so a flat box is tested as the segment it is.
bool SeparateOnAxes(const RotatedBox& a, const RotatedBox& b, const BoxAxes& axes) {
    for (const auto& axis : axes.axes) {
        if (IsZeroAxis(axis)) continue;
        const Span sa = ProjectBox(a, axis);
        const Span sb = ProjectBox(b, axis);
        if (sa.max <= sb.min || sa.min >= sb.max) return true;
    }
    return false;
}

/// Differs from the script: the rectangle's corners in order around it, so that its two axes
/// are its own edge normals (another order makes one axis a diagonal and reports hits between
/// separate rectangles).
RotatedBox RectangleBox(float x1, float y1, float x2, float y2) {
    return RotatedBox{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}};
}

} // namespace

RotatedBox RotatedBox_Build(const CInstance& instance, const SpriteShape& mask) {
    const BoundingBox& b = mask.box;
    const float xscale = instance.GetImageXScale();
    const float yscale = instance.GetImageYScale();
    const float x0 = static_cast<float>(std::min(b.left, b.right) - mask.originX) * xscale;
    const float x1 = static_cast<float>(std::max(b.left, b.right) - mask.originX + 1) * xscale;
    const float y0 = static_cast<float>(std::min(b.top, b.bottom) - mask.originY) * yscale;
    const float y1 = static_cast<float>(std::max(b.top, b.bottom) - mask.originY + 1) * yscale;
    const float angle = instance.GetImageAngle() * -3.1415927f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float cx = instance.GetX() - 0.5f;
    const float cy = instance.GetY() - 0.5f;
    auto place = [&](float px, float py) { return BoxPoint{c * px + cx - s * py, c * py + cy + s * px}; };
    return RotatedBox{{place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)}};
}

BoxAxes RotatedBox_Axes(const RotatedBox& box) {
    BoxAxes result;
    for (int i = 0; i < 2; ++i) {
        EdgeNormal(box.corners[i + 1].x - box.corners[i].x, box.corners[i + 1].y - box.corners[i].y,
                   result.axes[i]);
    }
    return result;
}

bool RotatedBox_Overlap(const RotatedBox& a, const RotatedBox& b) {
    return !SeparateOnAxes(a, b, RotatedBox_Axes(a)) && !SeparateOnAxes(a, b, RotatedBox_Axes(b));
}

bool RotatedBox_VsRectangle(const CInstance& instance, const SpriteShape& mask, float x1, float y1, float x2,
                            float y2) {
    return RotatedBox_Overlap(RotatedBox_Build(instance, mask), RectangleBox(x1, y1, x2, y2));
}

bool RotatedBox_VsPoint(const CInstance& instance, const SpriteShape& mask, float x, float y) {
    const RotatedBox box = RotatedBox_Build(instance, mask);
    for (const auto& axis : RotatedBox_Axes(box).axes) {
        const Span span = ProjectBox(box, axis);
        const float p = ProjectPoint(axis, x, y);
        if (!(p > span.min && p < span.max)) return false;
    }
    return true;
}

bool RotatedBox_VsLine(const CInstance& instance, const SpriteShape& mask, float x1, float y1, float x2,
                       float y2) {
    const RotatedBox box = RotatedBox_Build(instance, mask);
    const RotatedBox segment{{{x1, y1}, {x2, y2}, {x2, y2}, {x2, y2}}};
    if (SeparateOnAxes(box, segment, RotatedBox_Axes(box))) return false;
    // A segment of length 0 has no axis of its own; the box's axes decide alone.
    float lineAxis[2];
    EdgeNormal(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1, lineAxis);
    if (IsZeroAxis(lineAxis)) return true;
    const Span boxSpan = ProjectBox(box, lineAxis);
    const Span lineSpan = ProjectBox(segment, lineAxis);
    return !(boxSpan.max <= lineSpan.min || lineSpan.max <= boxSpan.min);
}

bool RotatedBox_VsEllipse(const CInstance& instance, const SpriteShape& mask, float x1, float y1, float x2,
                          float y2) {
    const float a = std::fabs(x1 - x2) * 0.5f;
    const float b = std::fabs(y2 - y1) * 0.5f;
    // Differs from the script: a flat ellipse takes the rectangle test; k = b / a would divide by 0.
    if (a == 0 || b == 0) return RotatedBox_VsRectangle(instance, mask, x1, y1, x2, y2);
    const float k = std::fabs(b / a);
    RotatedBox box = RotatedBox_Build(instance, mask);
    for (BoxPoint& corner : box.corners)
        corner.x *= k;
    const double centreX = (x1 + x2) * 0.5f * k;
    const double centreY = (y1 + y2) * 0.5f;
    for (const auto& axis : RotatedBox_Axes(box).axes) {
        if (IsZeroAxis(axis)) continue;
        const Span span = ProjectBox(box, axis);
        const float centre = ProjectPoint(axis, centreX, centreY);
        if (centre - b >= span.max || centre + b <= span.min) return false;
    }
    return true;
}

} // namespace vornak
