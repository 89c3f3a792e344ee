#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

inline constexpr double kEnemyWhite = 16777215;

/// Everything drawn until Enemy_FogOff takes `colour` entirely, keeping its alpha.
void Enemy_FogOn(GameCode& code, double colour);
void Enemy_FogOff(GameCode& code);

/// draw_self, white while the hit flash runs; the flash is counted down by delta per draw that
/// shows it, so it lasts a number of draws, not steps.
void Enemy_DrawSelfFlashing(GameCode& code);

/// True while the hit flash shows.
bool Enemy_Flashing(GameCode& code);

} // namespace vornak::game
