#pragma once

#include "game/enemies/framework/enemy_template.h"

// The undead mammoth beast's states. Its step frame is its own; its states share the template's
// step-locals: `frameSpeed` is the animation speed the step began with (its frame_advance before
// `delta`), and `animationEnded` its choose_next.
namespace vornak::game {

inline constexpr int32_t kMammothIdle = 0;
inline constexpr int32_t kMammothWalk = 1;
inline constexpr int32_t kMammothSwipe = 2;
inline constexpr int32_t kMammothDying = 3;
inline constexpr int32_t kMammothStagger = 4;
inline constexpr int32_t kMammothRoar = 5;
inline constexpr int32_t kMammothCharge = 6;
inline constexpr int32_t kMammothPuke = 7;

void MammothBeast_Swipe(GameCode& code, EnemyStepLocals& locals);
void MammothBeast_Stagger(GameCode& code, EnemyStepLocals& locals);
void MammothBeast_Roar(GameCode& code, EnemyStepLocals& locals);
void MammothBeast_Charge(GameCode& code, EnemyStepLocals& locals);
void MammothBeast_Puke(GameCode& code, EnemyStepLocals& locals);

/// The state's sprite, and on entry the state's shadow offsets; every step its shadow setting.
/// True on the step the state was entered.
bool MammothBeast_Enter(GameCode& code);

/// Whether the next advance completes the animation's loop.
bool MammothBeast_AnimationEnds(GameCode& code, const EnemyStepLocals& locals);

/// The player stands right against it (and exists).
bool MammothBeast_PlayerClose(GameCode& code);

/// One step along `direction` at `speed`, sliding along walls, facing the way it went.
void MammothBeast_Move(GameCode& code, const Value& speed);

} // namespace vornak::game
