#pragma once

#include "engine/world/instances/world_builtin.h"

namespace vornak {

VORNAK_WORLD_BUILTIN(move_random);
VORNAK_WORLD_BUILTIN(move_snap);
VORNAK_WORLD_BUILTIN(move_towards_point);
VORNAK_WORLD_BUILTIN(move_contact_solid);
VORNAK_WORLD_BUILTIN(move_contact_all);
VORNAK_WORLD_BUILTIN(move_outside_solid);
VORNAK_WORLD_BUILTIN(move_outside_all);
VORNAK_WORLD_BUILTIN(move_bounce_solid);
VORNAK_WORLD_BUILTIN(move_bounce_all);
VORNAK_WORLD_BUILTIN(move_wrap);
VORNAK_WORLD_BUILTIN(motion_set);
VORNAK_WORLD_BUILTIN(motion_add);
VORNAK_WORLD_BUILTIN(path_start);
VORNAK_WORLD_BUILTIN(path_end);

} // namespace vornak
