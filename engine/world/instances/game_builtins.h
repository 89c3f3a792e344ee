#pragma once

#include "engine/world/instances/world_builtin.h"

namespace vornak {

/// The compiled forms of game_end (without an exit code) and room_goto_next.
void Game_End();
void Room_GotoNext();

VORNAK_WORLD_BUILTIN(game_end);
VORNAK_WORLD_BUILTIN(game_restart);
VORNAK_WORLD_BUILTIN(game_load);
VORNAK_WORLD_BUILTIN(game_save);
VORNAK_WORLD_BUILTIN(game_save_buffer);
VORNAK_WORLD_BUILTIN(game_load_buffer);
VORNAK_WORLD_BUILTIN(transition_define);
VORNAK_WORLD_BUILTIN(transition_exists);
VORNAK_WORLD_BUILTIN(sleep_builtin);
VORNAK_WORLD_BUILTIN(point_in_rectangle);
VORNAK_WORLD_BUILTIN(point_in_triangle);
VORNAK_WORLD_BUILTIN(point_in_circle);
VORNAK_WORLD_BUILTIN(rectangle_in_rectangle);
VORNAK_WORLD_BUILTIN(rectangle_in_triangle);
VORNAK_WORLD_BUILTIN(rectangle_in_circle);

} // namespace vornak
