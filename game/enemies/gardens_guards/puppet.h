#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The puppet's states. Its step is its own (no template frame): the state's animation runs
// before the state, at twice its listed speed.
namespace vornak::game {

inline constexpr int32_t kPuppetIdle = 0;
inline constexpr int32_t kPuppetWalk = 1;
inline constexpr int32_t kPuppetDying = 2;
inline constexpr int32_t kPuppetKnockedBack = 3;
inline constexpr int32_t kPuppetLunge = 4;
inline constexpr int32_t kPuppetRingVolley = 5;
inline constexpr int32_t kPuppetSummon = 6;

void Puppet_Idle(GameCode& code);
void Puppet_Walk(GameCode& code);
void Puppet_Dying(GameCode& code);
void Puppet_KnockedBack(GameCode& code);
void Puppet_Lunge(GameCode& code);
void Puppet_RingVolley(GameCode& code);
void Puppet_Summon(GameCode& code);

/// A sound of the puppet family where it stands, a little varied in pitch and gain.
void Puppet_Sound(GameCode& code, const Value& sound, double gainLow, double gainHigh);

/// One sound of the array variable `sounds`, picked at random.
Value Puppet_AnyOf(GameCode& code, int32_t sounds);

/// The music's count of enemies engaged with the player, raised or lowered by `change`; without a
/// music handler nothing is counted.
void Puppet_CountEngaged(GameCode& code, double change);

/// Blood from a hit on a puppet or its brain: three drops along the blow.
void Puppet_Bleed(GameCode& code);

} // namespace vornak::game
