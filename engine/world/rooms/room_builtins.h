#pragma once

#include "engine/world/instances/world_builtin.h"

namespace vornak {

VORNAK_WORLD_BUILTIN(room_goto);
VORNAK_WORLD_BUILTIN(room_goto_previous);
VORNAK_WORLD_BUILTIN(room_goto_next);
VORNAK_WORLD_BUILTIN(room_previous);
VORNAK_WORLD_BUILTIN(room_next);
VORNAK_WORLD_BUILTIN(room_restart);

} // namespace vornak
