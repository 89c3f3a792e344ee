#pragma once

#include "game/enemies/framework/enemy_template.h"

// The sword guard's states. Its step frame is its own, but its states share the template's
// step-locals: the animation speed and the decision flag (`animationEnded`).
namespace vornak::game {

inline constexpr int32_t kGuardStand = 0;
inline constexpr int32_t kGuardWalk = 1;
inline constexpr int32_t kGuardSwing = 2;
inline constexpr int32_t kGuardDying = 3;
inline constexpr int32_t kGuardRecover = 4;
inline constexpr int32_t kGuardBlock = 5;
inline constexpr int32_t kGuardRushStart = 6;
inline constexpr int32_t kGuardRushLeadIn = 7;
inline constexpr int32_t kGuardRush = 8;

void SwordGuard_Stand(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_WalkOrRush(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_Swing(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_Block(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_Recover(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_RushLeadIn(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_RushStart(GameCode& code, EnemyStepLocals& locals);
void SwordGuard_Dying(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
