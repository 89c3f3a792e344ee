/*
 * Numbers the graveslave's own states and declares the functions that play its attacks, so that
 * the state table and the decision refer to the same acts.
 */
#pragma once

#include "game/enemies/framework/enemy_template.h"

// The graveslave's four attacks, as states of its template step.
namespace vornak::game {

// These values are what current_act holds, so each must stay distinct.
inline constexpr int32_t kGraveslaveSwipe = 2;
inline constexpr int32_t kGraveslaveSwipeHeavy = 3;
inline constexpr int32_t kGraveslaveThrow = 4;
inline constexpr int32_t kGraveslaveSummon = 5;
inline constexpr int32_t kGraveslaveDying = 6;
inline constexpr int32_t kGraveslaveResurrect = 7;

void Graveslave_Swipe(GameCode& code, EnemyStepLocals& locals);
void Graveslave_SwipeHeavy(GameCode& code, EnemyStepLocals& locals);
void Graveslave_Throw(GameCode& code, EnemyStepLocals& locals);
void Graveslave_Summon(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
