/*
 * Numbers the hollow's six states as they are kept in `current_act` and declares the function that
 * runs each one.
 */
#pragma once

#include "game/enemies/framework/enemy_template.h"

// The wandering hollow's states; each advances its own animation.
namespace vornak::game {

inline constexpr int32_t kHollowIdle = 0;
inline constexpr int32_t kHollowWander = 1;
inline constexpr int32_t kHollowSpikes = 2;
inline constexpr int32_t kHollowVomit = 3;
inline constexpr int32_t kHollowDying = 4;
inline constexpr int32_t kHollowBackAway = 5;

// These take the step-locals to fit the shared state table but leave them unused; a state changes
// by writing `current_act` directly.
void WanderingHollow_Idle(GameCode& code, EnemyStepLocals& locals);
void WanderingHollow_Wander(GameCode& code, EnemyStepLocals& locals);
void WanderingHollow_Spikes(GameCode& code, EnemyStepLocals& locals);
void WanderingHollow_Vomit(GameCode& code, EnemyStepLocals& locals);
void WanderingHollow_Dying(GameCode& code, EnemyStepLocals& locals);
void WanderingHollow_BackAway(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
