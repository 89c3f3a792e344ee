#pragma once

#include "engine/world/instances/world_builtin.h"

namespace vornak {

VORNAK_WORLD_BUILTIN(instance_find);
VORNAK_WORLD_BUILTIN(instance_exists);
VORNAK_WORLD_BUILTIN(instance_number);
VORNAK_WORLD_BUILTIN(instance_nearest);
VORNAK_WORLD_BUILTIN(instance_furthest);
VORNAK_WORLD_BUILTIN(instance_create_depth);
VORNAK_WORLD_BUILTIN(instance_create_layer);
VORNAK_WORLD_BUILTIN(instance_copy);
VORNAK_WORLD_BUILTIN(instance_change);
VORNAK_WORLD_BUILTIN(instance_destroy);
VORNAK_WORLD_BUILTIN(instance_id_get);
VORNAK_WORLD_BUILTIN(instance_deactivate_all);
VORNAK_WORLD_BUILTIN(instance_deactivate_object);
VORNAK_WORLD_BUILTIN(instance_deactivate_region);
VORNAK_WORLD_BUILTIN(instance_activate_all);
VORNAK_WORLD_BUILTIN(instance_activate_object);
VORNAK_WORLD_BUILTIN(instance_activate_region);

} // namespace vornak
