/*
 * Declares the collision builtins, one VORNAK_BUILTIN line each. The collision_ shape tests,
 * instance_position and instance_place come in pairs, a plain form followed by a _list form, while
 * the place_, position_ and distance_ entries stand alone.
 */
#pragma once

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

VORNAK_BUILTIN(collision_point);
VORNAK_BUILTIN(collision_point_list);
VORNAK_BUILTIN(collision_rectangle);
VORNAK_BUILTIN(collision_rectangle_list);
VORNAK_BUILTIN(collision_circle);
VORNAK_BUILTIN(collision_circle_list);
VORNAK_BUILTIN(collision_ellipse);
VORNAK_BUILTIN(collision_ellipse_list);
VORNAK_BUILTIN(collision_line);
VORNAK_BUILTIN(collision_line_list);
VORNAK_BUILTIN(instance_position);
VORNAK_BUILTIN(instance_position_list);
VORNAK_BUILTIN(instance_place);
VORNAK_BUILTIN(instance_place_list);
VORNAK_BUILTIN(place_free);
VORNAK_BUILTIN(place_empty);
VORNAK_BUILTIN(place_meeting);
VORNAK_BUILTIN(place_snapped);
VORNAK_BUILTIN(position_empty);
VORNAK_BUILTIN(position_meeting);
VORNAK_BUILTIN(position_destroy);
VORNAK_BUILTIN(position_change);
VORNAK_BUILTIN(distance_to_point);
VORNAK_BUILTIN(distance_to_object);

} // namespace vornak
