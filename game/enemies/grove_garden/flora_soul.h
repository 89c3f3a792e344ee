/*
 * Numbers the flora soul's states and declares a handler for each; current_act holds one of these
 * numbers and the step event's table pairs it with its handler, so a new state needs a number, a
 * handler and a table entry.
 */
#pragma once

#include "game/enemies/framework/enemy_template.h"

// The flora soul's states; each advances its own animation.
namespace vornak::game {

inline constexpr int32_t kFloraIdle = 0;
inline constexpr int32_t kFloraDying = 1;
inline constexpr int32_t kFloraStrike = 2;
inline constexpr int32_t kFloraVolley = 3;
inline constexpr int32_t kFloraMove = 4;
inline constexpr int32_t kFloraRising = 5;

void FloraSoul_Idle(GameCode& code, EnemyStepLocals& locals);
void FloraSoul_Move(GameCode& code, EnemyStepLocals& locals);
void FloraSoul_Strike(GameCode& code, EnemyStepLocals& locals);
void FloraSoul_Volley(GameCode& code, EnemyStepLocals& locals);
void FloraSoul_Dying(GameCode& code, EnemyStepLocals& locals);
void FloraSoul_Rising(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
