/*
 * Declares the script-callable room functions, so that other sources can refer to them.
 */
#pragma once

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

VORNAK_BUILTIN(room_goto);
VORNAK_BUILTIN(room_goto_previous);
VORNAK_BUILTIN(room_goto_next);
VORNAK_BUILTIN(room_previous);
VORNAK_BUILTIN(room_next);
VORNAK_BUILTIN(room_restart);

} // namespace vornak
