#pragma once

#include "game/enemies/framework/enemy_template.h"

// The Rodu Rovu's states. Her step frame is her own, but her states share the template's
// step-locals: `frameSpeed` is her frame_speed and `animationEnded` her choose_next, the flag a
// finished state raises so that her next action is chosen after the movement of the same step.
namespace vornak::game {

inline constexpr int32_t kRoduIdle = 0;
inline constexpr int32_t kRoduWalk = 1;
inline constexpr int32_t kRoduMeleeSlam = 2;
inline constexpr int32_t kRoduDying = 3;
inline constexpr int32_t kRoduRecoil = 4;
inline constexpr int32_t kRoduSpikeStrike = 5;
inline constexpr int32_t kRoduGroundSlam = 6;

/// Her reach towards the player, half-extents across and up or down the screen.
inline constexpr double kRoduReachAcross = 96;
inline constexpr double kRoduReachUpDown = 16;

void RoduRovu_Idle(GameCode& code, EnemyStepLocals& locals);
void RoduRovu_Walk(GameCode& code, EnemyStepLocals& locals);
void RoduRovu_MeleeSlam(GameCode& code, EnemyStepLocals& locals);
void RoduRovu_Dying(GameCode& code, EnemyStepLocals& locals);
void RoduRovu_Recoil(GameCode& code, EnemyStepLocals& locals);
void RoduRovu_SpikeStrike(GameCode& code, EnemyStepLocals& locals);
void RoduRovu_GroundSlam(GameCode& code, EnemyStepLocals& locals);

/// Heads her for her approach point beside the player, on her own side; without a player her
/// heading stays.
void RoduRovu_AimAtApproach(GameCode& code);

} // namespace vornak::game
