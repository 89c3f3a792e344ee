#pragma once

#include "game/enemies/framework/enemy_template.h"

// The iron-claw operator's four attacks, as states of its template step.
namespace vornak::game {

inline constexpr int32_t kIronClawStrike = 2;
inline constexpr int32_t kIronClawCombo = 3;
inline constexpr int32_t kIronClawVolley = 4;
inline constexpr int32_t kIronClawStomp = 5;
inline constexpr int32_t kIronClawDying = 6;
inline constexpr int32_t kIronClawRising = 7;

void IronClaw_Strike(GameCode& code, EnemyStepLocals& locals);
void IronClaw_Combo(GameCode& code, EnemyStepLocals& locals);
void IronClaw_Volley(GameCode& code, EnemyStepLocals& locals);
void IronClaw_Stomp(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
