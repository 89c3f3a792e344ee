#pragma once

#include "engine/world/collision/bounding_box.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {

class CInstance;

// Whether a shape touches an instance: bounding-box rejection, the rotated-box test for masks
// whose box rotates with the image, then (with `precise`) the per-pixel mask or skeleton test.
// The instance's box is brought up to date first. Coordinates are room units.

bool CInstance_CollisionPoint(CInstance* instance, float x, float y, bool precise);
bool CInstance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool CInstance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
/// The ellipse inscribed in the rectangle; a flat one is tested as the rectangle.
bool CInstance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
/// Instance against instance, for a first instance with skeleton state and no mask index.
bool CInstance_CollisionInstance(CInstance* instance, CInstance* other, bool precise);
/// The instance's mask sprite, frame, box, position rounded to the nearest integer, scale and
/// angle, for the per-pixel mask tests.
MaskPose CInstance_MaskPose(const CInstance& instance);
/// The separating-axis test of the two instances' rotated mask boxes.
bool CInstance_BoundingBoxesOverlap(const CInstance* instance, const CInstance* other);

/// Whether the point lies in the ellipse inscribed in the integer rectangle (a radius of 0
/// reaches only its centre line).
bool Ellipse_ContainsPoint(const BoundingBox& rectangle, double px, double py);

/// The frame count of the instance's sprite: 0 when it does not exist, the animation's frame
/// count for a skeleton sprite.
float CInstance_GetImageNumber(const CInstance* instance);

} // namespace vornak
