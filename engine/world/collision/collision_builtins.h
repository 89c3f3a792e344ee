#pragma once

#include "engine/world/instances/world_builtin.h"

namespace vornak {

VORNAK_WORLD_BUILTIN(collision_point);
VORNAK_WORLD_BUILTIN(collision_point_list);
VORNAK_WORLD_BUILTIN(collision_rectangle);
VORNAK_WORLD_BUILTIN(collision_rectangle_list);
VORNAK_WORLD_BUILTIN(collision_circle);
VORNAK_WORLD_BUILTIN(collision_circle_list);
VORNAK_WORLD_BUILTIN(collision_ellipse);
VORNAK_WORLD_BUILTIN(collision_ellipse_list);
VORNAK_WORLD_BUILTIN(collision_line);
VORNAK_WORLD_BUILTIN(collision_line_list);
VORNAK_WORLD_BUILTIN(instance_position);
VORNAK_WORLD_BUILTIN(instance_position_list);
VORNAK_WORLD_BUILTIN(instance_place);
VORNAK_WORLD_BUILTIN(instance_place_list);
VORNAK_WORLD_BUILTIN(place_free);
VORNAK_WORLD_BUILTIN(place_empty);
VORNAK_WORLD_BUILTIN(place_meeting);
VORNAK_WORLD_BUILTIN(place_snapped);
VORNAK_WORLD_BUILTIN(position_empty);
VORNAK_WORLD_BUILTIN(position_meeting);
VORNAK_WORLD_BUILTIN(position_destroy);
VORNAK_WORLD_BUILTIN(position_change);
VORNAK_WORLD_BUILTIN(distance_to_point);
VORNAK_WORLD_BUILTIN(distance_to_object);

} // namespace vornak
