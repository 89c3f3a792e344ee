/*
 * Answers the stats rebuild's questions about blessing cards and folds the active buffs into their
 * totals. The card queries only forward to scripts, while the buff walk also changes the player.
 * It therefore has to run as the player, once per rebuild, after the accumulating variables are
 * reset and the weapons' on-kill values are stored.
 */
#include "game/player/player_stats_reads.h"

#include <utility>

#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

// The buff properties that convert a share of the weapon's whole damage, by damage type.
constexpr std::array<std::pair<int32_t, double>, 5> kConversions{
    {{1, 13}, {4, 14}, {2, 15}, {3, 17}, {5, 16}}};

// Buff properties added straight to a player variable.
constexpr std::array<std::pair<int32_t, double>, 3> kRegeneration{
    {{var::health_regen, 10}, {var::sanity_regen, 12}, {var::sanity_resistance, 28}}};

// Buff properties added to both entries (melee, ranged) of an on-kill array.
constexpr std::array<std::pair<int32_t, double>, 3> kOnKill{
    {{var::health_on_kill, 34}, {var::sanity_on_kill, 35}, {var::stamina_on_kill, 36}}};

} // namespace

bool PlayerStats_CardEquipped(const GameCode& code, double card) {
    return static_cast<bool>(code.Script(scr_blessing_get_equipped, card));
}

// Callers add 1 to the level, so level 0 already earns one step of a card's bonus.
Value PlayerStats_CardLevel(const GameCode& code, double card) {
    return code.Script(scr_blessing_get_level, card);
}

BuffSums PlayerStats_SumBuffs(const GameCode& code) {
    // With no buffs the sums stay neutral: elemental is 1 and the bonuses are 0.
    BuffSums sums;
    const Value buffs = code.Global(var::player_buffs);
    const int32_t count = code.Call(builtin::ds_list_size, buffs).int32();
    for (int32_t i = 0; i < count; ++i) {
        const Value buff = code.Call(builtin::ds_list_find_value, buffs, i);
        const auto property = [&](double n) { return code.Script(scr_buff_get_property, buff, n, 0); };
        // The largest value wins, so two buffs of 1 still give 1.
        code.Self(var::unlimited_stamina) =
            code.Call(builtin::max, code.Self(var::unlimited_stamina), property(33));
        for (const auto& [variable, n] : kRegeneration)
            code.Self(variable) += property(n);
        sums.staminaRegeneration += property(11);
        sums.flatStamina += property(22);
        sums.flatHealth += property(21);
        // Bonuses add rather than multiply: two buffs of 0.2 give 1.4, not 1.44.
        sums.elemental += property(23);
        sums.fireRate += property(9);
        sums.meleeSpeed += property(8);
        sums.melee += property(6);
        sums.ranged += property(7);
        // Types 1 to 5 are filled; slot 0 stays 0.
        for (const auto& [type, n] : kConversions)
            sums.conversion[type] += property(n);
        // A weapon value of 3 and a bonus of 2 give 5.
        for (const auto& [variable, n] : kOnKill) {
            const Value bonus = property(n);
            for (int32_t entry = 0; entry < 2; ++entry)
                code.Self(variable, entry) = Value(code.Self(variable, entry)) + bonus;
        }
    }
    return sums;
}

} // namespace vornak::game
