#pragma once

#include "game/enemies/framework/enemy_template.h"

// The Boatswain's states. His step frame is his own; his states share the template's
// step-locals: `frameSpeed` is his frame_speed and `animationEnded` his choose_next.
namespace vornak::game {

inline constexpr int32_t kBoatswainIdle = 0;
inline constexpr int32_t kBoatswainWalk = 1;
inline constexpr int32_t kBoatswainSwipe = 2;
inline constexpr int32_t kBoatswainCombo = 3;
inline constexpr int32_t kBoatswainDying = 4;
inline constexpr int32_t kBoatswainRising = 5;
inline constexpr int32_t kBoatswainStagger = 6;

void Boatswain_Idle(GameCode& code, EnemyStepLocals& locals);
void Boatswain_Walk(GameCode& code, EnemyStepLocals& locals);
void Boatswain_Swipe(GameCode& code, EnemyStepLocals& locals);
void Boatswain_Combo(GameCode& code, EnemyStepLocals& locals);
void Boatswain_Dying(GameCode& code, EnemyStepLocals& locals);
void Boatswain_Stagger(GameCode& code, EnemyStepLocals& locals);

/// His logbook, the quest item that lies beside his corpse.
void Boatswain_DropBook(GameCode& code);

} // namespace vornak::game
