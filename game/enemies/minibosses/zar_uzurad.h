#pragma once

#include "game/enemies/framework/enemy_template.h"

// Zar Uzurad's states and his conversation. His step frame is his own; his states share the
// template's step-locals: `frameSpeed` is the step's animation rate and `animationEnded` the flag
// that hands over to his decision.
namespace vornak::game {

inline constexpr int32_t kZarIdle = 0;
inline constexpr int32_t kZarApproach = 1;
inline constexpr int32_t kZarTwoBlows = 2;
inline constexpr int32_t kZarSlam = 3;
inline constexpr int32_t kZarDying = 4;

void ZarUzurad_TwoBlows(GameCode& code, EnemyStepLocals& locals);
void ZarUzurad_Slam(GameCode& code, EnemyStepLocals& locals);
void ZarUzurad_Dying(GameCode& code, EnemyStepLocals& locals);

/// The quest item his death drops: his head, beside him and facing his way.
void ZarUzurad_DropHead(GameCode& code);

/// Every step after the decision: until he has talked he only idles; the first sight of the
/// player opens his one line of quest 17, and while its box is open the game holds on him.
void ZarUzurad_Conversation(GameCode& code);

} // namespace vornak::game
