/*
 * Raises enemies in a ring around the caller and keeps track of them for as long as they live.
 * Tombtender_CreateLists has to run first, because the other functions read the lists it stores in
 * spawn_pool and spawn_maggots. A burst sizes its ring from spawned_maggots as the last
 * Tombtender_Recount left it and appends each new id to spawn_maggots. The recount later prunes
 * that list, and Tombtender_TakeRaisedAlong walks it, so both must run before
 * Tombtender_FreeLists.
 */
#include <array>
#include <cstdint>

#include "game/enemies/gardens_undead/tombtender.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kTiers = 4;
// The row number is the tier number that Tombtender_RaisedKind draws, so a new row also needs a
// place in its weighted choice.
constexpr std::array<std::array<double, 3>, kTiers> kTierKinds{{
    {obj::obj_enemy_fishpeople, obj::obj_enemy_leech, obj::obj_enemy_cannibal},
    {obj::obj_enemy_florasoul, obj::obj_enemy_gardener, obj::obj_enemy_crow},
    {obj::obj_enemy_trguard_spear, obj::obj_enemy_hogbeast, obj::obj_enemy_undead_madmen},
    {obj::obj_enemy_carcassking, obj::obj_enemy_ironclawoperator, obj::obj_enemy_greyguard},
}};
constexpr double kBurstShare = 0.6;
constexpr double kRingRadius = 64;
// irandom includes its upper bound, so a radius is a whole step from 64 to 112.
constexpr double kRingDepth = 48;
constexpr double kRaisedHealth = 0.8;
constexpr double kBlastReach = 86;
constexpr double kBlastDamage = 5;
constexpr double kBlastSanity = 10;
constexpr double kBurstCooldown = 300;

// The burst's effects go off whether or not a player is near.
void Blast(GameCode& code) {
    code.Line(30);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_effect_create, x, y, spr::spr_1657, 0, 999, 0.5, 1);
    code.Script(scr_effect_create, x, y, spr::spr_1656, 0, 999, 0.5, 1);
    code.Line(31);
    // The player's fields are read below, so a missing player has to end the function here.
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    if (!(code.Call(builtin::distance_to_point, code.On(obj::obj_player, var::x),
                    code.On(obj::obj_player, var::y)) < kBlastReach))
        return;
    // The blast is no blow that eye frames could dodge.
    code.On(obj::obj_player, var::eye_frames) = 0;
    code.Script(scr_player_hurt, kBlastDamage);
    code.Script(scr_player_hurt_sanity, kBlastSanity);
}

// One ring position: x and y each take their own jitter and radius, in that order.
Value RingOffset(GameCode& code, const Value& angle, const Value& quarter, bool across) {
    // The jitter stays within a quarter step either way: with four enemies the step is 90, so
    // neighbours at 0 and 90 stay within 22.5 and from 67.5 on. As x and y draw separately, a
    // position can fall a little outside the 64 to 112 band.
    const Value jitter = code.Call(builtin::random_range, -quarter, quarter);
    const Value radius = kRingRadius + code.Call(builtin::irandom, kRingDepth);
    return code.Call(across ? builtin::lengthdir_x : builtin::lengthdir_y, radius, angle + jitter);
}

void RaiseOne(GameCode& code, const Value& angle, const Value& quarter) {
    code.Line(33);
    // Separate statements fix the order of the random draws as x, y, kind; as arguments of a
    // single call their order would be left to the compiler.
    const Value x = code.Self(var::x) + RingOffset(code, angle, quarter, true);
    const Value y = code.Self(var::y) + RingOffset(code, angle, quarter, false);
    const Value kind = Tombtender_RaisedKind(code);
    code.Line(34);
    const int32_t raised = code.Call(builtin::instance_create_layer, x, y, "Instances", kind).int32();
    code.Line(35);
    code.On(raised, var::image_xscale) = code.Self(var::image_xscale);
    code.On(raised, var::direction) = code.Self(var::direction);
    code.On(raised, var::shadow_enemy) = 1;
    // Differs from the script: a kind that sets up no health of its own has none to scale; the
    // arithmetic of an unset value would stop the game.
    if (code.Call(builtin::is_real, code.On(raised, var::full_hp))) {
        // The new enemy's Create event has already run inside instance_create_layer, so this
        // scales finished values: 100 becomes 80.
        code.On(raised, var::hp) = code.On(raised, var::hp) * kRaisedHealth;
        code.On(raised, var::full_hp) = code.On(raised, var::full_hp) * kRaisedHealth;
    }
    code.On(raised, var::seen_player) = 1;
    code.Line(36);
    // The list holds ids, not the enemies themselves, and spawned_maggots stays unchanged until
    // the next recount.
    code.Call(builtin::ds_list_add, code.Self(var::spawn_maggots), raised);
    code.Line(37);
    code.With(raised, [&] { code.Script(scr_enemy_ghost_die); });
}

// n passes at k times the angular step: adding the step up to 360 could make one pass too many
// where the sum falls a rounding short of 360.
void RaiseRing(GameCode& code) {
    code.Line(32);
    // With a limit of 10 and 4 alive, 6 * 0.6 = 3.6 rounds up to 4 enemies, 90 degrees apart.
    // Rounding up means that a single free place still raises one.
    const Value count =
        code.Call(builtin::ceil,
                  (code.Self(var::spawned_maggots_limit) - code.Self(var::spawned_maggots)) * kBurstShare);
    const Value step = 360 / count;
    const Value quarter = step / 4;
    for (int32_t k = 0; Value(k) < count; ++k)
        RaiseOne(code, step * k, quarter);
}

} // namespace

void Tombtender_CreateLists(GameCode& code) {
    code.Line(9);
    for (int32_t tier = 0; tier < kTiers; ++tier) {
        const Value list = code.Call(builtin::ds_list_create);
        for (const double kind : kTierKinds[tier])
            code.Call(builtin::ds_list_add, list, kind);
        code.Self(var::spawn_pool, tier) = list;
    }
    code.Line(10);
    code.Self(var::spawn_maggots) = code.Call(builtin::ds_list_create);
}

// The fields keep their old handles afterwards, so nothing may use the lists once this has run.
void Tombtender_FreeLists(GameCode& code) {
    code.Line(2);
    code.Call(builtin::ds_list_destroy, code.Self(var::spawn_maggots));
    code.Line(3);
    const int32_t tiers = code.Call(builtin::array_length_1d, code.Self(var::spawn_pool)).int32();
    for (int32_t tier = 0; tier < tiers; ++tier)
        code.Call(builtin::ds_list_destroy, code.Self(var::spawn_pool, tier));
}

Value Tombtender_RaisedKind(GameCode& code) {
    const Value tier = code.Call(builtin::choose, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3);
    const Value list = code.Self(var::spawn_pool, tier.int32());
    // irandom can return its bound itself, hence the size less one: three kinds give positions 0
    // to 2.
    const Value position = code.Call(builtin::irandom, code.Call(builtin::ds_list_size, list) - 1);
    return code.Call(builtin::ds_list_find_value, list, position);
}

void Tombtender_Recount(GameCode& code) {
    code.Line(20);
    code.Self(var::spawned_maggots) = 0;
    const Value raised = code.Self(var::spawn_maggots);
    int32_t position = 0;
    while (Value(position) < code.Call(builtin::ds_list_size, raised)) {
        if (code.Call(builtin::instance_exists, code.Call(builtin::ds_list_find_value, raised, position))) {
            code.Self(var::spawned_maggots) += 1;
            ++position;
        } else {
            // Deleting moves the later entries down, so the position stays put; stepping on would
            // skip the next enemy.
            code.Call(builtin::ds_list_delete, raised, position);
        }
    }
}

void Tombtender_Burst(GameCode& code) {
    code.Line(29);
    // A cut-scene does not postpone the burst: canspawn is cleared and the cooldown starts all the
    // same.
    code.Self(var::canspawn) = 0;
    if (!code.Global(var::in_cutscene)) {
        Blast(code);
        RaiseRing(code);
    }
    code.Line(38);
    code.Self(var::attack_cooldown) = kBurstCooldown;
}

void Tombtender_TakeRaisedAlong(GameCode& code) {
    code.Line(50);
    const Value raised = code.Self(var::spawn_maggots);
    const int32_t count = code.Call(builtin::ds_list_size, raised).int32();
    for (int32_t position = 0; position < count; ++position) {
        const int32_t id = code.Call(builtin::ds_list_find_value, raised, position).int32();
        // Enemies may have gone since the last recount, so their ids can still be in the list.
        if (!code.Call(builtin::instance_exists, id)) continue;
        code.On(id, var::hp) = 0;
        code.On(id, var::damaged) = 1;
    }
}

} // namespace vornak::game
