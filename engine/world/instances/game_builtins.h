#pragma once

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

/// The compiled forms of game_end (without an exit code) and room_goto_next.
void Game_End();
void Room_GotoNext();

VORNAK_BUILTIN(game_end);
VORNAK_BUILTIN(game_restart);
VORNAK_BUILTIN(game_load);
VORNAK_BUILTIN(game_save);
VORNAK_BUILTIN(game_save_buffer);
VORNAK_BUILTIN(game_load_buffer);
VORNAK_BUILTIN(transition_define);
VORNAK_BUILTIN(transition_exists);
VORNAK_BUILTIN(sleep_builtin);
VORNAK_BUILTIN(point_in_rectangle);
VORNAK_BUILTIN(point_in_triangle);
VORNAK_BUILTIN(point_in_circle);
VORNAK_BUILTIN(rectangle_in_rectangle);
VORNAK_BUILTIN(rectangle_in_triangle);
VORNAK_BUILTIN(rectangle_in_circle);

} // namespace vornak
