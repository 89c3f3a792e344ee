#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game_content.h"

// What the player's attack and hurt scripts share: the damage kinds of damage and resistance
// vectors, and reads that tolerate what an attack may meet (short vectors, no player).
namespace vornak::game {

constexpr int32_t kDamagePhysical = 0;
constexpr int32_t kDamageFire = 1;
constexpr int32_t kDamagePoison = 2;
constexpr int32_t kDamageElectricity = 3;
constexpr int32_t kDamageCold = 4;
constexpr int32_t kDamageBleed = 5;
/// Bleed, the last kind, deals no direct damage.
constexpr int32_t kDirectDamageTypes = 5;

/// The sanity from which on a blow is neither worse for the enemy nor cheaper for the player.
constexpr double kSanityCalm = 50;

/// vector[type]. Differs from the script: 0 where a damage or resistance vector is shorter than
/// the six kinds, instead of reading past its end.
Value PlayerDamage_Entry(const GameCode& code, const Value& vector, int32_t type);

/// A variable of the player instance, or `fallback` while no player exists (an enemy may call
/// in when the player is gone).
template <typename Slot>
Value PlayerDamage_PlayerValue(const GameCode& code, const Slot& slot, const Value& fallback) {
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return fallback;
    return code.On(obj::obj_player, slot);
}

} // namespace vornak::game
