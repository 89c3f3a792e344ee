#pragma once

#include <cstdint>

/// The point and rectangle tests of the game built-ins, in single precision. Rectangle results:
/// 0 apart, 1 the rectangle lies wholly inside, 2 they overlap otherwise.
namespace vornak {

/// Edges included; the corners are not reordered, so x1 > x2 is never true.
bool Point_InRectangle(float px, float py, float x1, float y1, float x2, float y2);
bool Point_InCircle(float px, float py, float cx, float cy, float r);
/// Barycentric test; a point on the edge between the second and third corner is outside.
bool Point_InTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
std::int32_t Rectangle_InRectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                   float dx2, float dy2);
std::int32_t Rectangle_InCircle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float r);
std::int32_t Rectangle_InTriangle(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2,
                                  float y2, float x3, float y3);

} // namespace vornak
