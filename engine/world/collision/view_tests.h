#pragma once

#include "engine/world/collision/bounding_box.h"
#include "engine/world/objects/event_room.h"

/// Where an instance lies against a view's area, for the outside-view and view-boundary events.
namespace vornak {

constexpr std::int32_t kViewCount = 8;

/// The box lies wholly outside the rectangle, or (with a quadrilateral) all its corners lie
/// outside one and the same edge.
bool View_BoxOutside(const ViewArea& area, const BoundingBox& box);
/// The point lies outside the rectangle or (with a quadrilateral) outside the quadrilateral.
bool View_PointOutside(const ViewArea& area, float x, float y);
/// The box overlaps the area without lying strictly inside it.
bool View_BoxOnBoundary(const ViewArea& area, const BoundingBox& box);

} // namespace vornak
