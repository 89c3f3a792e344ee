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

/// The room position of the camera's top-left corner, which every draw subtracts.
struct EnemyCameraCorner {
    Value x;
    Value y;
};

/// The visual offset shrinks by its easing rate each draw and is drawn against the position while
/// it is longer than one pixel; a shorter one is neither drawn nor changed.
void Enemy_ApplyVisualOffset(GameCode& code);

/// The collision box at the position snapped to 4 px, mirrored with the facing, and the last
/// attack box with its direction while its counter runs (the counter falls on every call).
void Enemy_DrawMaskOverlay(GameCode& code, const EnemyCameraCorner& camera);

} // namespace vornak::game
