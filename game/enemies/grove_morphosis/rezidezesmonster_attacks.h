#pragma once

#include <cstdint>

#include "game/enemies/framework/enemy_template.h"

// The rezidezesmonster's four attacks: the three-strike claw combo with its lunges, the leap that
// keeps hurting while it touches the player, the scream that costs the player sanity and the
// poison vomit of three to five bursts.
namespace vornak::game {

inline constexpr int32_t kRezidezesClaw = 2;
inline constexpr int32_t kRezidezesLeap = 3;
inline constexpr int32_t kRezidezesScream = 4;
inline constexpr int32_t kRezidezesVomit = 5;
inline constexpr int32_t kRezidezesStartled = 8;

void Rezidezes_Claw(GameCode& code, EnemyStepLocals& locals);
void Rezidezes_Leap(GameCode& code, EnemyStepLocals& locals);
void Rezidezes_Scream(GameCode& code, EnemyStepLocals& locals);
void Rezidezes_Vomit(GameCode& code, EnemyStepLocals& locals);

} // namespace vornak::game
