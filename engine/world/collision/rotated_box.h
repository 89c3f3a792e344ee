#pragma once

#include "engine/world/rooms/sprite_services.h"

namespace vornak {

class CInstance;

struct BoxPoint {
    double x;
    double y;
};

/// Four corners, {left, top}, {right, top}, {right, bottom}, {left, bottom} before rotation.
struct RotatedBox {
    BoxPoint corners[4];
};

/// Unit normals of a box's first two edges; (0, 0) for an edge of length 0, which separates
/// nothing (a point is never strictly inside a flat box).
struct BoxAxes {
    float axes[2][2];
};

/// The instance's mask box (`mask` is its mask sprite) scaled, rotated by the image angle and
/// placed at the instance.
RotatedBox RotatedBox_Build(const CInstance& instance, const SpriteShape& mask);
BoxAxes RotatedBox_Axes(const RotatedBox& box);
/// Separating-axis test on both boxes' axes; touching boxes are separate.
bool RotatedBox_Overlap(const RotatedBox& a, const RotatedBox& b);

// The rotated-box tests of the instance's mask box against a shape; `mask` is the instance's
// mask sprite.
bool RotatedBox_VsRectangle(const CInstance& instance, const SpriteShape& mask, float x1, float y1, float x2,
                            float y2);
bool RotatedBox_VsPoint(const CInstance& instance, const SpriteShape& mask, float x, float y);
bool RotatedBox_VsLine(const CInstance& instance, const SpriteShape& mask, float x1, float y1, float x2,
                       float y2);
/// The ellipse inscribed in the rectangle; one of radius 0 is tested as the rectangle.
bool RotatedBox_VsEllipse(const CInstance& instance, const SpriteShape& mask, float x1, float y1, float x2,
                          float y2);

} // namespace vornak
