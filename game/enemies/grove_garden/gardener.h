#pragma once

#include "game/enemies/framework/enemy_template.h"

// The gardener's states; its step frame is its own, its states share the template's step-locals
// (the animation speed, which the frame applies at twice the rate).
namespace vornak::game {

inline constexpr int32_t kGardenerIdle = 0;
inline constexpr int32_t kGardenerWalk = 1;
inline constexpr int32_t kGardenerAttackA = 2;
inline constexpr int32_t kGardenerAttackB = 3;
inline constexpr int32_t kGardenerIdleAction = 4;
inline constexpr int32_t kGardenerRecovery = 5;
inline constexpr int32_t kGardenerDying = 6;
inline constexpr int32_t kGardenerAlert = 7;
inline constexpr int32_t kGardenerRising = 8;

/// Plays `sound` at the gardener with a pitch and a gain drawn from their ranges.
void Gardener_Sound(GameCode& code, const Value& sound, double pitchLow, double pitchHigh, double gainLow,
                    double gainHigh);

void Gardener_Idle(GameCode& code, EnemyStepLocals& locals);
void Gardener_Walk(GameCode& code, EnemyStepLocals& locals);
void Gardener_AttackA(GameCode& code, EnemyStepLocals& locals);
void Gardener_AttackB(GameCode& code, EnemyStepLocals& locals);
void Gardener_IdleAction(GameCode& code, EnemyStepLocals& locals);
void Gardener_Recovery(GameCode& code, EnemyStepLocals& locals);
void Gardener_Alert(GameCode& code, EnemyStepLocals& locals);
void Gardener_Dying(GameCode& code, EnemyStepLocals& locals);
void Gardener_Rising(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
