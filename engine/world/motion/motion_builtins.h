/*
 * Declares the move_, motion_ and path_ built-ins through the VORNAK_BUILTIN macro, so that the
 * code defining them and the code naming them share one signature.
 */
#pragma once

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

VORNAK_BUILTIN(move_random);
VORNAK_BUILTIN(move_snap);
VORNAK_BUILTIN(move_towards_point);
VORNAK_BUILTIN(move_contact_solid);
VORNAK_BUILTIN(move_contact_all);
VORNAK_BUILTIN(move_outside_solid);
VORNAK_BUILTIN(move_outside_all);
VORNAK_BUILTIN(move_bounce_solid);
VORNAK_BUILTIN(move_bounce_all);
VORNAK_BUILTIN(move_wrap);
VORNAK_BUILTIN(motion_set);
VORNAK_BUILTIN(motion_add);
VORNAK_BUILTIN(path_start);
VORNAK_BUILTIN(path_end);

} // namespace vornak
