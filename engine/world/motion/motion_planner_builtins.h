#pragma once

#include "engine/world/instances/world_builtin.h"

namespace vornak {

VORNAK_WORLD_BUILTIN(mp_linear_step);
VORNAK_WORLD_BUILTIN(mp_linear_path);
VORNAK_WORLD_BUILTIN(mp_linear_step_object);
VORNAK_WORLD_BUILTIN(mp_linear_path_object);
VORNAK_WORLD_BUILTIN(mp_potential_settings);
VORNAK_WORLD_BUILTIN(mp_potential_step);
VORNAK_WORLD_BUILTIN(mp_potential_path);
VORNAK_WORLD_BUILTIN(mp_potential_step_object);
VORNAK_WORLD_BUILTIN(mp_potential_path_object);

} // namespace vornak
