/*
 * Computes the player's combat and resource stats in one pass run as obj_player, and switches
 * between the two weapon sets. The weapons' values go into the instance variables first, then the
 * buffs are summed, and the maxima, the gas tanks and the buff multipliers follow. The order
 * matters, because the weapons assign the on-kill entries that the buff walk then adds to. The
 * damage totals from before the buffs are carried along as locals, since the conversion bonuses
 * are shares of them. A swap changes only the set number and reruns the whole rebuild.
 */
#include <array>
#include <utility>

#include "game/boot/game_handler_blocks.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/player/blessing_cards.h"
#include "game/player/player_stats_reads.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's derived stats: rebuilt from scratch out of the active loadout's weapons, the
// blessing cards and the active buffs whenever one of them changes; nothing adjusts them in place.
namespace vornak::game {
namespace {

// Must match the six slots of BuffSums::conversion, which ApplyBuffs indexes by type.
constexpr int32_t kDamageTypes = 6;
// The codes run in step with the damage type: type 2 reads base code 30 and multiplier code 36.
constexpr int32_t kBaseDamageCode = 28;
constexpr int32_t kDamageMultiplierCode = 34;
constexpr int32_t kFistsFallback = -1;

// A ranged property and its default: what an empty ranged slot leaves in the variable.
struct FirearmProperty {
    int32_t variable;
    double code;
    double fallback;
};

// A slot of a damage vector, written as the script writes arrays.
VariableRef Entry(GameCode& code, int32_t variable, int32_t index) {
    return code.Self(variable, index);
}

// Each call makes a new array, so no two variables share one. Length 0 gives an empty combo, which
// the input step takes as no attack of that kind.
Value FreshArray(GameCode& code, int32_t length) {
    return code.Call(builtin::array_create, length, 0);
}

// Steps 1-2: the reset of the sums and the weapons of the active loadout.
struct Loadout {
    Value melee;
    Value ranged;
};
Loadout ChooseWeapons(GameCode& code) {
    const Value equipment = code.Global(var::player_equipment);
    const bool second = code.Global(var::player_equipment_set) == 2;
    // Set 1 uses list entries 1 and 3, set 2 entries 2 and 4; a set number other than 2 counts as
    // set 1.
    Loadout loadout{code.Call(builtin::ds_list_find_value, equipment, second ? 2 : 1),
                    code.Call(builtin::ds_list_find_value, equipment, second ? 4 : 3)};
    if (loadout.melee == kFistsFallback) loadout.melee = code.Global(var::player_fists);
    return loadout;
}

// Steps 4-5 and 13: a weapon's damage vector by type, and its pre-buff total.
Value FillDamage(GameCode& code, const Value& weapon, int32_t variable) {
    // All six entries are replaced, so the multipliers ApplyBuffs put into the last rebuild's
    // values cannot compound.
    code.Self(variable) = FreshArray(code, kDamageTypes);
    Value total(0);
    for (int32_t t = 0; t < kDamageTypes; ++t) {
        const Value damage = code.Script(scr_item_get_stat_damage, weapon, kBaseDamageCode + t,
                                         kBaseDamageCode + t, kDamageMultiplierCode + t, 0);
        Entry(code, variable, t) = damage;
        total += damage;
    }
    return total;
}

// Steps 8 and 14: what a kill with this weapon gives back (entry 0 melee, 1 ranged).
void FillOnKill(GameCode& code, const Value& weapon, int32_t entry) {
    // These entries are assigned, not added to, so this has to run before PlayerStats_SumBuffs or
    // the buffs' share would be lost.
    constexpr std::array<std::pair<int32_t, double>, 3> kOnKill{
        {{var::health_on_kill, 67}, {var::sanity_on_kill, 68}, {var::stamina_on_kill, 69}}};
    for (const auto& [variable, property] : kOnKill)
        Entry(code, variable, entry) =
            code.Script(scr_item_get_stat_no_multiplier, weapon, property, property, 0);
}

void FillMelee(GameCode& code, const Value& melee, Value& meleeTotal) {
    code.Line(3);
    // With -1 there is no sprite to find, and the input step then turns down a parry press.
    code.Self(var::weapon_sprite) = code.Script(scr_item_get_subproperty, melee, 0, 17, -1);
    code.Line(4);
    meleeTotal = FillDamage(code, melee, var::melee_damage);
    code.Self(var::melee_damage_total) = meleeTotal;
    code.Line(6);
    // The stat is a percentage: 100 becomes a factor of 1, 125 becomes 1.25.
    code.Self(var::melee_speed) = code.Script(scr_item_get_stat, melee, 18, 18, 19, 100) * 0.01;
    code.Line(7);
    code.Self(var::weapon_range) = code.Script(scr_item_get_stat, melee, 20, 20, 20, 1);
    code.Line(8);
    FillOnKill(code, melee, 0);
    code.Line(9);
    code.Self(var::stamina_drain) = code.Script(scr_item_get_stat, melee, 25, 25, 27, 8);
    code.Self(var::stamina_drain_heavy) = code.Script(scr_item_get_stat, melee, 26, 26, 27, 16);
    code.Line(10);
    // The card scales the weapon's own speed: level 0 gives 1.04 times, level 2 gives 1.12 times.
    // The buffs' speed bonus multiplies this result later.
    if (PlayerStats_CardEquipped(code, kCardSlasher))
        code.Self(var::melee_speed) =
            code.Self(var::melee_speed) * ((PlayerStats_CardLevel(code, kCardSlasher) + 1) * 0.04 + 1);
    code.Line(11);
    code.Self(var::basic_melee_combo) =
        code.Script(scr_item_get_subproperty, melee, 0, 21, FreshArray(code, 0));
    code.Self(var::heavy_melee_combo) =
        code.Script(scr_item_get_subproperty, melee, 0, 22, FreshArray(code, 0));
    code.Self(var::parry_animation) =
        code.Script(scr_item_get_subproperty, melee, 0, 65, Element(code.Global(var::player_animations), 0));
    code.Self(var::recovery_animation) = code.Script(scr_item_get_subproperty, melee, 0, 66, -1);
}

void FillRanged(GameCode& code, const Value& ranged, Value& rangedTotal) {
    // The -1 for ranged_sprite matters beyond drawing: the aim and shoot intents need an existing
    // sprite, so an empty slot can do neither.
    static constexpr std::array<FirearmProperty, 12> kFirearm{{
        {var::ranged_sprite, 17, -1},
        {var::animation_frame, 53, -1},
        {var::firearm_vibration, 52, -1},
        {var::firearm_bullets_shot, 54, 1},
        {var::firearm_recoil, 55, 0},
        {var::firearm_sound, 56, -1},
        {var::firearm_noise, 57, 1},
        {var::firearm_screenshake, 58, 1},
        {var::firearm_bullet_seperation, 59, 1},
        {var::firearm_tip, 60, 0},
        {var::firearm_sound_pitch, 62, 1},
        {var::ranged_length, 61, 320},
    }};
    code.Line(12);
    for (const FirearmProperty& property : kFirearm)
        code.Self(property.variable) =
            code.Script(scr_item_get_subproperty, ranged, 0, property.code, property.fallback);
    code.Line(13);
    // Taken before ApplyBuffs changes the entries, so ranged_damage_total also stays the unbuffed
    // figure.
    rangedTotal = FillDamage(code, ranged, var::ranged_damage);
    code.Self(var::ranged_damage_total) = rangedTotal;
    code.Line(14);
    FillOnKill(code, ranged, 1);
    code.Line(15);
    code.Self(var::firearm_firerate) = code.Script(scr_item_get_stat, ranged, 18, 18, 19, 100) * 0.01;
}

// Steps 17-20: the maxima and the regeneration from the cards, the demo flag and the buffs.
void FillResources(GameCode& code, const BuffSums& buffs) {
    const bool demo{code.Global(var::demo_mode)};
    code.Line(17);
    // Percentage bonuses add up before the scaling and flat buffs come after it: card level 1 in
    // demo mode gives 1 + 0.3 + 0.2 = 1.5, so 150 plus flatHealth.
    Value health(1);
    if (PlayerStats_CardEquipped(code, kCardStoutness))
        health += (PlayerStats_CardLevel(code, kCardStoutness) + 1) * 0.15;
    if (demo) health += 0.2;
    code.Self(var::player_hp_max) = health * 100 + buffs.flatHealth;
    // Current health is only cut down to a lower maximum; a higher maximum does not heal.
    code.Self(var::player_hp) =
        code.Call(builtin::min, code.Self(var::player_hp), code.Self(var::player_hp_max));
    code.Line(18);
    code.Script(scr_game_add_value, "player", "hp", "obj_player", "player_hp",
                code.Call(builtin::string, code.Self(var::player_hp_max)));
    code.Line(19);
    Value stamina(1);
    if (demo) stamina += 0.1;
    if (PlayerStats_CardEquipped(code, kCardFitness))
        stamina += (PlayerStats_CardLevel(code, kCardFitness) + 1) * 0.15;
    code.Self(var::player_stamina_max) = stamina * 100 + buffs.flatStamina;
    code.Self(var::player_stamina) =
        code.Call(builtin::min, code.Self(var::player_stamina), code.Self(var::player_stamina_max));
    code.Line(20);
    Value regeneration(1);
    if (PlayerStats_CardEquipped(code, kCardRecovery))
        regeneration += (PlayerStats_CardLevel(code, kCardRecovery) + 1) * 0.075;
    // The buffs' part is added after the 1.25 factor, so it is not scaled by it or by the card.
    code.Self(var::stamina_regeneration) = regeneration * 1.25 + buffs.staminaRegeneration;
    // Differs from the script: a divisor at or below 0 would give an infinite or negative
    // cooldown; 1 keeps the base pace.
    Value divisor = buffs.staminaRegeneration + regeneration + 1;
    // Without card or buffs the divisor is 0 + 1 + 1 = 2 and the cooldown 15; the fallback divisor
    // gives 30.
    if (!(divisor > 0)) divisor = 1;
    code.Self(var::stamina_cooldown_time) = 30 / divisor;
}

// Step 21: the krombi card's extra gas tanks, granted once and taken back exactly.
void SyncKrombiTanks(GameCode& code) {
    // krombi_used records how many tanks the card has already given, which lets this run on every
    // rebuild without granting them again.
    code.Line(21);
    const Value used = code.Script(scr_data_read, "player", "krombi_used", 0, kGameStateSlot);
    if (PlayerStats_CardEquipped(code, kCardKrombi)) {
        const Value granted = (PlayerStats_CardLevel(code, kCardKrombi) + 1) * 2;
        // Also leaves here when the record exceeds the current level's grant, so a lower level
        // takes nothing back while the card stays equipped.
        if (!(used < granted)) return;
        // Only the part not granted yet: an upgrade over a recorded grant adds the difference.
        const Value added = granted - used;
        // With 2 recorded and level 1, granted is 4 and added is 2: a capacity of 5 becomes 7 and
        // the tanks in hand rise by 2.
        const Value capacity = code.Script(scr_data_read, "player", "max_gas", 0, kGameStateSlot);
        code.Self(var::gas_tanks) += added;
        code.Script(scr_data_write, "player", "max_gas", capacity + added, kGameStateSlot);
        // Stores the whole grant rather than the difference, because removing the card subtracts
        // this number in one go.
        code.Script(scr_data_write, "player", "krombi_used", granted, kGameStateSlot);
        return;
    }
    if (!(used > 0)) return;
    const Value capacity = code.Script(scr_data_read, "player", "max_gas", 0, kGameStateSlot);
    // Granted tanks may already be spent, so the count stops at 0: 1 tank left with 4 granted
    // gives 0, while the capacity still drops by the full 4.
    code.Self(var::gas_tanks) = code.Call(builtin::max, code.Self(var::gas_tanks) - used, 0);
    code.Script(scr_data_write, "player", "max_gas", capacity - used, kGameStateSlot);
    // Without this the next rebuild would take the same tanks away again.
    code.Script(scr_data_clear, "player", "krombi_used", kGameStateSlot);
}

// A bonus sum below -1 would make a factor negative; a sum of -1.3 gives 0 here, not -0.3.
Value Floor0(GameCode& code, const Value& value) {
    return code.Call(builtin::max, 0, value);
}

// Steps 22-24: the buffs' damage, conversion and speed bonuses on top of the weapons' values.
void ApplyBuffs(GameCode& code, const BuffSums& buffs, const Value& meleeTotal, const Value& rangedTotal) {
    code.Line(22);
    // Entry 0 takes only the weapon-kind bonus, with no conversion, elemental factor or rounding:
    // 20 with a bonus of 0.25 becomes 25.
    Entry(code, var::melee_damage, 0) =
        Value(Entry(code, var::melee_damage, 0)) * Floor0(code, buffs.melee + 1);
    Entry(code, var::ranged_damage, 0) =
        Value(Entry(code, var::ranged_damage, 0)) * Floor0(code, buffs.ranged + 1);
    code.Line(23);
    for (int32_t t = 1; t < kDamageTypes; ++t) {
        // An entry of 5, a total of 20, conversion 0.1, elemental 1.2 and a melee bonus of 0.25
        // give (5 + 2) * 1.2 * 1.25 = 10.5, rounded up to 11.
        Entry(code, var::melee_damage, t) = code.Call(
            builtin::ceil,
            Floor0(code, (Value(Entry(code, var::melee_damage, t)) + meleeTotal * buffs.conversion[t]) *
                             buffs.elemental * (buffs.melee + 1)));
        Entry(code, var::ranged_damage, t) = code.Call(
            builtin::ceil,
            Floor0(code, (Value(Entry(code, var::ranged_damage, t)) + rangedTotal * buffs.conversion[t]) *
                             buffs.elemental * (buffs.ranged + 1)));
    }
    code.Line(24);
    // Both speeds are multiplied in place, which is right only once per rebuild, after the weapons
    // have set them afresh.
    code.Self(var::firearm_firerate) = code.Self(var::firearm_firerate) * Floor0(code, buffs.fireRate + 1);
    code.Self(var::melee_speed) = code.Self(var::melee_speed) * Floor0(code, buffs.meleeSpeed + 1);
}

void RebuildStats(GameCode& code) {
    code.Line(1);
    // A position reached in the old weapon's combo may not exist in the new one.
    code.Self(var::combo_progress) = 0;
    // The buff walk builds on the values already in these variables, so without the reset each
    // rebuild would stack the same buffs again.
    for (int32_t variable :
         {var::health_regen, var::sanity_regen, var::sanity_resistance, var::unlimited_stamina})
        code.Self(variable) = 0;
    for (int32_t variable : {var::health_on_kill, var::sanity_on_kill, var::stamina_on_kill})
        code.Self(variable) = FreshArray(code, 2);
    code.Line(2);
    const Loadout loadout = ChooseWeapons(code);
    Value meleeTotal, rangedTotal;
    FillMelee(code, loadout.melee, meleeTotal);
    FillRanged(code, loadout.ranged, rangedTotal);
    code.Line(16);
    // Has to follow both weapon fills, which overwrite the on-kill entries.
    const BuffSums buffs = PlayerStats_SumBuffs(code);
    FillResources(code, buffs);
    SyncKrombiTanks(code);
    ApplyBuffs(code, buffs, meleeTotal, rangedTotal);
}

} // namespace

// with (obj_player) { the 24 steps of the rebuild }
RValue& scr_player_stats_update(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_player_stats_update", self, other, argc, args);
    code.Line(1);
    // Makes obj_player the self of all the helpers, so their reads and writes reach the player
    // whoever calls the script.
    code.With(obj::obj_player, [&] { RebuildStats(code); });
    return result;
}

// player_equipment_set = (player_equipment_set == 1) ? 2 : 1; scr_player_stats_update();
// scr_audio_sfx_play_centered(489, 1, 1)
RValue& scr_player_swap_loadout(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_player_swap_loadout", self, other, argc, args);
    code.Line(1);
    // Held as a reference, so the assignment below changes the global itself, before the rebuild
    // reads it to choose the weapons.
    VariableRef set = code.Global(var::player_equipment_set);
    set = Value(set == 1 ? 2 : 1);
    code.Line(2);
    code.Script(scr_player_stats_update);
    code.Line(3);
    code.Script(scr_audio_sfx_play_centered, snd::snd_489, 1, 1);
    return result;
}

} // namespace vornak::game
