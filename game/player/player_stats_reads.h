#pragma once

#include <array>

#include "game/facade/game_code.h"

// What the stats rebuild reads of the blessing cards and the active buffs.
namespace vornak::game {

/// The sums over the active buffs that the rebuild adds on top of the weapons' values.
struct BuffSums {
    Value elemental{1};   ///< elemental damage multiplier
    Value melee{0};       ///< melee damage bonus
    Value ranged{0};      ///< ranged damage bonus
    Value meleeSpeed{0};  ///< melee speed bonus
    Value fireRate{0};    ///< fire-rate bonus
    Value flatHealth{0};  ///< added to the health maximum
    Value flatStamina{0}; ///< added to the stamina maximum
    Value staminaRegeneration{0};
    std::array<Value, 6> conversion{Value(0), Value(0), Value(0), Value(0), Value(0), Value(0)};
};

bool PlayerStats_CardEquipped(const GameCode& code, double card);
Value PlayerStats_CardLevel(const GameCode& code, double card);

/// Walks global.player_buffs once: fills the returned sums and adds the buffs' regeneration,
/// resistance, unlimited stamina and on-kill values to the player's own variables.
BuffSums PlayerStats_SumBuffs(const GameCode& code);

} // namespace vornak::game
