#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/enemies/framework/grove_frame.h"

// The steps the walking Grove morphosis enemies share on top of the Grove frame: attacks that
// each show their own sprite and act once on a frame of it, a walk with footsteps on given
// frames, the recoil after a parry, the death that may rise, the lob at the player and the
// approach beside the player.
namespace vornak::game {

/// One attack: the sprite it shows, its animation speed and the frame of its action.
struct MorphosisAttack {
    double sprite, speed, frame;
};

inline constexpr int32_t kMorphosisStand = 0;
inline constexpr int32_t kMorphosisRecoil = 2;

/// Fills the per-attack arrays, indexed by attack number.
void Morphosis_CreateAttacks(GameCode& code, std::span<const MorphosisAttack> attacks);

/// A sound at the enemy: pitch 0.9 to 1.1, gain 0.9.
void Morphosis_Sound(GameCode& code, const Value& sound);
/// The death cry that ends a fatal hit.
void Morphosis_CryIfDead(GameCode& code, double sound);
/// Counts the timer in `slot` down by the frame time, never below 0.
void Morphosis_CountDown(GameCode& code, int32_t slot);

/// True on the step the walk cycle turns onto one of `frames`; the frame is remembered.
bool Morphosis_FootstepDue(GameCode& code, std::initializer_list<double> frames);
/// Walking with the footstep given, the shadow drawn live, until the idle timer hands over.
void Morphosis_Walk(GameCode& code, EnemyStepLocals& locals, void (*footstep)(GameCode& code));
/// The recoil after a parried blow, then a long stand.
void Morphosis_Recoil(GameCode& code, EnemyStepLocals& locals);
/// The dying animation, then the corpse and the rise in `risingAct` or the end.
void Morphosis_DyingThenRise(GameCode& code, EnemyStepLocals& locals, int32_t risingAct);

/// The attack state's own sprite and speed; true on the step it began, the action re-armed.
bool Morphosis_ShowAttack(GameCode& code, EnemyStepLocals& locals, int32_t attack);
/// True once per attack, on the step whose whole frame is the attack's action frame.
bool Morphosis_ActionDue(GameCode& code, int32_t attack);
/// Starts `attack` with its cry.
void Morphosis_StartAttack(GameCode& code, int32_t attackAct, int32_t attack, const Value& sound);

/// Restarts the ranged cooldown in `cooldownSlot` at 90 to 120 steps.
void Morphosis_RestartCooldown(GameCode& code, int32_t cooldownSlot);
/// Lobs `object` from 20 px in front and 10 up at where the player stands, and restarts the
/// ranged cooldown in `cooldownSlot` at 90 to 120 steps. Without a player nothing is thrown.
void Morphosis_Lob(GameCode& code, int32_t object, int32_t cooldownSlot);

/// Heads for the goal beside the player at (px, py), on a path when a wall stands between.
void Morphosis_Approach(GameCode& code, const Value& px, const Value& py);

} // namespace vornak::game
