/*
 * Declares the script entry points of the motion planners; those ending in `_object` take an
 * object instead of the check-all flag.
 */
#pragma once

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

VORNAK_BUILTIN(mp_linear_step);
VORNAK_BUILTIN(mp_linear_path);
VORNAK_BUILTIN(mp_linear_step_object);
VORNAK_BUILTIN(mp_linear_path_object);
VORNAK_BUILTIN(mp_potential_settings);
VORNAK_BUILTIN(mp_potential_step);
VORNAK_BUILTIN(mp_potential_path);
VORNAK_BUILTIN(mp_potential_step_object);
VORNAK_BUILTIN(mp_potential_path_object);

} // namespace vornak
