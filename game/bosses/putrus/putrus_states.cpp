#include <algorithm>
#include <iterator>

#include "game/boot/data_slots.h"
#include "game/bosses/putrus/putrus.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Putrus's state machine: run once per completed animation play, it starts his next animation
// from his phase, the player's horizontal distance and his counters. A phase moves on by one at
// most per decision, once the share of health lost has passed its threshold.
namespace vornak::game {
namespace {

constexpr double kFightCameraX = 0.25, kFightCameraY = 0.4;
constexpr double kPhase2From = 0.25, kPhase3From = 0.5, kPhase4From = 0.75;
constexpr double kTonguesAfterSplash = 3;
constexpr double kLeftward = 180, kRightward = 0;
/// The aimed push: a tenth of the horizontal distance, at most 30.
constexpr double kAimShare = 0.1, kAimCap = 30;
/// The bosses whose recorded defeats together earn the Rite's title.
constexpr int32_t kRiteBosses[] = {obj::obj_boss_putrus, obj::obj_boss_vulgus_calia, obj::obj_boss_bibe};

void SetAct(const GameCode& code, int32_t act) {
    code.Self(var::current_act) = Value::Int64(act);
}

Value Dx(const GameCode& code) {
    return code.Self(var::target_x) - code.Self(var::x);
}

/// Strictly closer than his reach, horizontally.
bool Close(const GameCode& code) {
    return code.Call(builtin::abs, Dx(code)) < code.Self(var::attack_min_distance);
}

/// Out of energy: he rests (and summons) and gets it all back.
bool Rests(const GameCode& code) {
    if (!(code.Self(var::energy) <= 0)) return false;
    code.Self(var::energy) = code.Self(var::energy_max);
    Boss_Animate(code, kPutrusAnimRest);
    return true;
}

void PhaseFrom(const GameCode& code, double share, int32_t next) {
    if (code.Self(var::damage_taken_ratio) > share) SetAct(code, next);
}

void Intro(GameCode& code) {
    code.Self(var::intro_timer) -= 1;
    Boss_Animate(code, kPutrusAnimIdle);
    code.Self(var::target) = obj::obj_player;
    if (!(code.Self(var::intro_timer) <= 0)) return;
    code.Self(var::tongue_attacks) -= 1;
    Boss_Animate(code, kPutrusAnimTongue);
    SetAct(code, kPutrusPhase1);
    code.Global(var::in_cutscene) = 0;
    code.Self(var::seen_player) = 1;
    code.Self(var::camera_lerp_x) = kFightCameraX;
    code.Self(var::camera_lerp_y) = kFightCameraY;
}

// Walk to stay within reach, lash while lashes last, then a double ring of splashes; a player
// exactly at his reach counts as close here.
void Phase1(const GameCode& code) {
    const Value dx = Dx(code), reach = code.Self(var::attack_min_distance);
    if (Rests(code)) {
        // the rest is his whole decision
    } else if (dx < -reach) {
        Boss_Animate(code, kPutrusAnimWalkLeft);
        code.Self(var::direction) = kLeftward;
    } else if (dx > reach) {
        Boss_Animate(code, kPutrusAnimWalkRight);
        code.Self(var::direction) = kRightward;
    } else if (code.Self(var::tongue_attacks) > 0) {
        code.Self(var::tongue_attacks) -= 1;
        Boss_Animate(code, kPutrusAnimTongue);
    } else {
        Boss_Animate(code, kPutrusAnimDoubleSplash);
        code.Self(var::tongue_attacks) = kTonguesAfterSplash;
        code.Self(var::energy) -= 1;
    }
    PhaseFrom(code, kPhase2From, kPutrusPhase2);
}

void TripleTongue(const GameCode& code) {
    Boss_Animate(code, kPutrusAnimTripleTongue);
    code.Self(var::tongue_attacks) -= 1;
    code.Self(var::energy) -= 1;
}

/// The leap at the player with its splash ring; the next close decision may attack again.
void Leap(const GameCode& code) {
    Boss_Animate(code, kPutrusAnimLeap);
    code.Self(var::tongue_attacks) = 1;
}

bool CloseAttack(const GameCode& code) {
    return code.Self(var::tongue_attacks) > 0 && Close(code);
}

void Phase2(const GameCode& code) {
    if (!Rests(code)) CloseAttack(code) ? TripleTongue(code) : Leap(code);
    PhaseFrom(code, kPhase3From, kPutrusPhase3);
}

void Phase3(const GameCode& code) {
    if (Rests(code)) {
        // the rest is his whole decision
    } else if (CloseAttack(code)) {
        if (code.Self(var::cannon_shot) == 0) {
            Boss_Animate(code, kPutrusAnimCannon);
            code.Self(var::cannon_shot) = 1;
        } else {
            TripleTongue(code);
        }
    } else {
        Leap(code);
        code.Self(var::cannon_shot) = 0;
        code.Self(var::projectile_speed) = code.Self(var::projectile_speed_max);
    }
    if (!(code.Self(var::damage_taken_ratio) > kPhase4From)) return;
    SetAct(code, kPutrusPhase4);
    code.Self(var::cannon_shot) = 0;
    code.Self(var::tongue_attacks) = 1;
}

void Phase4(const GameCode& code) {
    if (Rests(code)) return;
    if (!CloseAttack(code)) {
        Leap(code);
        code.Self(var::projectile_speed) = code.Self(var::projectile_speed_max);
        return;
    }
    const Value shot = code.Self(var::cannon_shot);
    if (shot == 0 || shot == 1) {
        Boss_Animate(code, shot == 0 ? kPutrusAnimCannon : kPutrusAnimMortar);
        code.Self(var::cannon_shot) += 1;
        return;
    }
    TripleTongue(code);
    code.Self(var::cannon_shot) = 0;
}

bool AllRiteBossesBeaten(GameCode& code) {
    return std::all_of(std::begin(kRiteBosses), std::end(kRiteBosses), [&](int32_t boss) {
        const Value deathX = code.Call(builtin::object_get_name, boss) + "x";
        return code.Script(scr_data_read, "enemy", deathX, -1, kGameStateSlot) != -1;
    });
}

// His death animation has ended: his corpse stays and he is gone; the rest still runs.
void Dead(GameCode& code) {
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
    Boss_PlayersFollowCamera(code, true);
    if (AllRiteBossesBeaten(code) && code.Call(builtin::instance_exists, obj::obj_UI))
        code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
                  code.Script(scr_localization_get_text, "Rite_of_Gulgahar", "transcendence_achieved"));
}

} // namespace

// scr_boss_putrus_update(): his next animation, by his state, when the last one has ended. A
// state he has none for starts nothing, which leaves him still for good: it is reported.
RValue& scr_boss_putrus_update(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_update", self, other, argc, args);
    code.Line(1);
    code.Self(var::flying) = 0;
    code.Line(2);
    const Value act = code.Self(var::current_act);
    if (act == kPutrusIntro) {
        Intro(code);
    } else if (act == kPutrusPhase1) {
        Phase1(code);
    } else if (act == kPutrusPhase2) {
        Phase2(code);
    } else if (act == kPutrusPhase3) {
        Phase3(code);
    } else if (act == kPutrusPhase4) {
        Phase4(code);
    } else if (act == kPutrusDead) {
        Dead(code);
    } else {
        code.Script(scr_debug_message, "[Warning] Putrus: no state " + code.Call(builtin::string, act));
    }
    return code.Return(result, 0);
}

// scr_boss_putrus_walk(direction, speed[, aim]): a push along direction; aimed, it goes towards
// the player by a tenth of the horizontal distance, at most 30.
RValue& scr_boss_putrus_walk(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_walk", self, other, argc, args);
    code.Line(1);
    Value direction = code.Argument(0), speed = code.Argument(1);
    if (code.ArgumentCount() > 2 && code.Argument(2)) {
        const Value x = code.Self(var::x), playerX = Putrus_PlayerOrSelf(code).x;
        direction = x > playerX ? kLeftward : kRightward;
        speed = code.Call(builtin::min, code.Call(builtin::abs, x - playerX) * kAimShare, kAimCap);
    }
    code.Line(2);
    code.Self(var::direction) = direction;
    code.Line(3);
    code.Self(var::spd) = speed * code.Call(builtin::random_range, 0.9, 1.1);
    code.Line(4);
    code.Self(var::flying) = 1;
    return code.Return(result, 0);
}

} // namespace vornak::game
