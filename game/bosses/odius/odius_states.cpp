#include "game/bosses/odius/odius.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Odius's state machine: run once per completed animation play, it starts his next animation;
// his counters therefore count plays, never steps.
namespace vornak::game {
namespace {

/// The distance taken when no player exists: out of every reach.
constexpr double kNoPlayerDistance = 1000;
constexpr double kFightCameraWeight = 0.5;
constexpr double kHealAtLost = 0.75;
constexpr double kHealBoxTimer = 100;
constexpr double kRestsAfterSeries = 3, kRestsAfterHeavy = 2, kRestsAfterBlow = 1;
constexpr double kSeriesBlows = 3;
constexpr double kChargesPerLost = 5;
constexpr double kRockReach = 180;
constexpr double kLeapAttackCharges = 4;
constexpr double kLeapAttackReach = 2.5;
constexpr double kRingReach = 250;
constexpr double kSecondPhaseBlows = 4;
constexpr double kSmallHealAtLost = 0.5;
/// The rock patterns: the double ring of the second phase and the closing ring.
constexpr int32_t kDoubleRing = 2, kClosingRing = 1;
constexpr double kDutyTrophy = 5;

void Start(GameCode& code, int32_t entry) {
    Boss_Animate(code, entry);
}

void Rest(GameCode& code) {
    Start(code, kOdiusAnimRest);
    code.Self(var::need_to_rest) -= 1;
}

void Intro(GameCode& code) {
    Start(code, kOdiusAnimRest);
    if (code.Self(var::dialog_delay) > 0.5 || code.Call(builtin::instance_exists, code.Self(var::dialog)))
        return;
    code.Self(var::current_act) = Value::Int64(kOdiusFirstPhase);
    code.Self(var::camera_lerp_x) = kFightCameraWeight;
    code.Self(var::camera_lerp_y) = kFightCameraWeight;
    code.Self(var::target) = obj::obj_player;
    code.Script(scr_audio_playlist_track_next, 1, 1);
    code.Self(var::seen_player) = 1;
    code.Self(var::intro) = 0;
}

// His one heal: a box the player cannot close, which closes itself.
void Heal(GameCode& code) {
    Start(code, kOdiusAnimHeal);
    code.Self(var::current_act) = Value::Int64(kOdiusHealed);
    code.Self(var::need_to_rest) = 0;
    code.Self(var::charge_count) = 0;
    code.Self(var::perform_heavy_attack) = 0;
    const Value box = Odius_OpenDialog(code, code.Self(var::heal_dialog));
    Odius_SetOnBox(code, box, var::can_be_destroyed, 0);
    Odius_SetOnBox(code, box, var::timer, kHealBoxTimer);
}

// Basic blows until their count runs out, a heavy blow, a charge series growing with the health
// lost, rests between; a walk whenever the player is out of reach.
void FirstPhase(GameCode& code, const Value& distance) {
    const Value lost = code.Self(var::damage_taken_ratio);
    if (lost > kHealAtLost) {
        Heal(code);
    } else if (code.Self(var::need_to_rest) > 0) {
        Rest(code);
    } else if (code.Self(var::charge_count) > 0) {
        code.Self(var::charge_count) -= 1;
        Start(code, kOdiusAnimCharge);
        if (code.Self(var::charge_count) <= 0) {
            code.Self(var::need_to_rest) = kRestsAfterSeries;
            code.Self(var::basic_attack_count) = code.Call(builtin::ceil, kSeriesBlows - lost * kSeriesBlows);
        }
    } else if (distance < code.Self(var::melee_attack_distance)) {
        if (code.Self(var::perform_heavy_attack)) {
            Start(code, kOdiusAnimHeavy);
            code.Self(var::need_to_rest) = kRestsAfterHeavy;
            code.Self(var::perform_heavy_attack) = 0;
            code.Self(var::charge_count) = 1 + code.Call(builtin::ceil, lost * kChargesPerLost);
        } else {
            Start(code, kOdiusAnimBasic);
            code.Self(var::need_to_rest) = kRestsAfterBlow;
            code.Self(var::basic_attack_count) -= 1;
            if (code.Self(var::basic_attack_count) <= 0) code.Self(var::perform_heavy_attack) = 1;
        }
    } else {
        Start(code, kOdiusAnimWalk);
    }
}

void AfterTheHeal(GameCode& code, const Value& distance) {
    if (code.Self(var::need_to_rest) > 0) {
        Rest(code);
    } else if (code.Self(var::basic_attack_count) > 0 && distance < code.Self(var::melee_attack_distance)) {
        Start(code, kOdiusAnimBasic);
        code.Self(var::basic_attack_count) -= 1;
    } else if (code.Self(var::charge_count) > 0) {
        Start(code, kOdiusAnimCharge);
        code.Self(var::charge_count) -= 1;
        if (code.Self(var::charge_count) <= 0) code.Self(var::basic_attack_count) = kSeriesBlows;
    } else if (code.Self(var::basic_attack_count) <= 0 && !code.Self(var::perform_heavy_attack) &&
               distance < kRockReach) {
        Start(code, kOdiusAnimRocks);
        code.Self(var::perform_heavy_attack) = 1;
        code.Self(var::need_to_rest) = 1;
    } else if (code.Self(var::perform_heavy_attack)) {
        Start(code, kOdiusAnimLeapAttack);
        code.Self(var::charge_count) = kLeapAttackCharges;
        code.Self(var::need_to_rest) = kRestsAfterHeavy;
        code.Self(var::perform_heavy_attack) = 0;
    } else {
        Start(code, kOdiusAnimApproachLeap);
    }
}

// The special action pending first, if any: heal, leap attack, demons, miasma.
bool PendingSpecial(GameCode& code) {
    if (code.Self(var::healing)) {
        Start(code, kOdiusAnimSmallHeal);
        code.Self(var::healing) = 0;
    } else if (code.Self(var::leap)) {
        Start(code, kOdiusAnimLeapAttack);
        code.Self(var::leap) = 0;
    } else if (code.Self(var::demons)) {
        Start(code, kOdiusAnimDemons);
        code.Self(var::demons) = 0;
    } else if (code.Self(var::summoning)) {
        Start(code, kOdiusAnimMiasma);
        code.Self(var::miasma_angle) = 0;
        code.Self(var::summoning) = 0;
        if (code.Self(var::damage_taken_ratio) > kSmallHealAtLost) code.Self(var::healing) = 1;
    } else {
        return false;
    }
    return true;
}

// A blow in reach, else a leap to close in; the last of the count becomes the double rock ring,
// which queues the next special pair: a leap attack, or demons and miasma.
void SecondPhaseBlow(GameCode& code, const Value& distance) {
    const Value reach = code.Self(var::melee_attack_distance);
    if (distance < reach) {
        Start(code, kOdiusAnimBasic);
        code.Self(var::basic_attack_count) -= 1;
    } else if (distance > reach * kLeapAttackReach) {
        Start(code, kOdiusAnimLeapAttack);
    } else {
        Start(code, kOdiusAnimApproachLeap);
    }
    if (code.Self(var::basic_attack_count) > 0) return;
    code.Self(var::rock_shape) = Value::Int64(kDoubleRing);
    Start(code, kOdiusAnimRocks);
    if (code.Self(var::move_set) != 1) {
        code.Self(var::leap) = 1;
        code.Self(var::move_set) = 1;
    } else {
        code.Self(var::summoning) = 1;
        code.Self(var::demons) = 1;
        code.Self(var::move_set) = 2;
    }
}

void SecondPhase(GameCode& code, const Value& distance) {
    if (code.Self(var::need_to_rest) > 0) {
        Rest(code);
    } else if (PendingSpecial(code)) {
        return;
    } else if (code.Self(var::basic_attack_count) > 0) {
        SecondPhaseBlow(code, distance);
    } else if (distance < kRingReach) {
        code.Self(var::rock_shape) = Value::Int64(kClosingRing);
        Start(code, kOdiusAnimRocks);
        code.Self(var::need_to_rest) = 1;
        code.Self(var::basic_attack_count) = kSecondPhaseBlows;
    } else {
        Start(code, kOdiusAnimApproachLeap);
    }
}

// Any end while down finishes him, also that of a collapse that ran out of its repeats unhit: his
// corpse stays, the Rite is fulfilled and the game's end begins, once, at the player (or where he
// fell without one).
void Down(GameCode& code) {
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
    code.Script(scr_trophy_unlock, kDutyTrophy);
    Odius_ShowQuestText(code, "Rite_of_Balgahar", "redemption_achievend");
    if (code.Call(builtin::instance_exists, obj::obj_game_end)) return;
    const bool player{code.Call(builtin::instance_exists, obj::obj_player)};
    const Value x = player ? Value(code.On(obj::obj_player, var::x)) : code.Self(var::x).Get();
    const Value y = player ? Value(code.On(obj::obj_player, var::y)) : code.Self(var::y).Get();
    code.Call(builtin::instance_create_layer, x, y, "important_instances", obj::obj_game_end);
}

} // namespace

// scr_boss_odius_update(): his next animation, by his state, when the last one has ended. A state
// he has none for starts nothing, which leaves him still for good: it is reported.
RValue& scr_boss_odius_update(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_boss_odius_update", self, other, argc, args);
    code.Line(1);
    code.Self(var::flying) = 0;
    const Value act = code.Self(var::current_act);
    if (act == kOdiusIntro) {
        code.Line(2);
        Intro(code);
        return code.Return(result, 0);
    }
    if (act == kOdiusDown) {
        code.Line(6);
        Down(code);
        return code.Return(result, 0);
    }
    const Value distance = code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y),
                                       obj::obj_player, kNoPlayerDistance);
    if (act == kOdiusFirstPhase) {
        code.Line(3);
        FirstPhase(code, distance);
    } else if (act == kOdiusHealed) {
        code.Line(4);
        AfterTheHeal(code, distance);
    } else if (act == kOdiusSecondPhase) {
        code.Line(5);
        SecondPhase(code, distance);
    } else {
        code.Script(scr_debug_message, "[Warning] Odius: no state " + code.Call(builtin::string, act));
    }
    return code.Return(result, 0);
}

} // namespace vornak::game
