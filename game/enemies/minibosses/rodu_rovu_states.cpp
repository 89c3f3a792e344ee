#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/minibosses/miniboss.h"
#include "game/enemies/minibosses/rodu_rovu.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the Rodu Rovu does in each state. A frame trigger is armed by a flag it clears, so it
// fires once whatever the frame time; a state ends on its sprite's last frame, tested before this
// step's advance.
namespace vornak::game {
namespace {

constexpr double kWalkSpeed = 4;
constexpr double kSlamSpeed = 3;
constexpr double kLungeSpeed = 6;
constexpr double kStrikeSpeed = 2;
constexpr double kThrowTimer = 240;
constexpr double kThrowSlams = 2;
constexpr double kAfterSlamWalk = 15;
constexpr double kAfterRecoilIdle = 30;
constexpr double kMeleeSlamsPerRampage = 3;
constexpr double kArmedRampageIdle = 60;
constexpr double kRampageSlams = 3;
constexpr double kHurtSlamShare = 0.75;
/// Her strikes after a rampage gain one below half her health (a threshold the design leaves
/// open) and one more below a quarter.
constexpr double kFirstStrikeShare = 0.5;
constexpr double kLowHealthShare = 0.25;
constexpr double kPotRise = 10;
constexpr double kPotLaunchSpeed = -1;
constexpr double kSpikesAfterFirst = 12;
constexpr double kSpikeReach = 102;
constexpr double kParried = -1;

bool AtFrame(GameCode& code, double frame) {
    return code.Call(builtin::floor, code.Self(var::image_index)) == frame;
}

/// The state's sprite and animation speed; true on the step the sprite was put on.
bool Show(GameCode& code, EnemyStepLocals& locals) {
    const int32_t act = code.Self(var::current_act).Get().int32();
    const bool entered = !code.Script(scr_change_sprite, code.Self(var::sprite, act));
    locals.frameSpeed = code.Self(var::anim_speed, act);
    return entered;
}

/// `base`, one more below `share` of her starting health, one more again below a quarter.
Value ByHealth(GameCode& code, double base, double share) {
    const Value hp = code.Self(var::hp), full = code.Self(var::original_hp);
    Value count = base;
    if (hp < full * share) count += 1;
    if (hp < full * kLowHealthShare) count += 1;
    return count;
}

void HeadForPlayer(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.Self(var::current_direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

// Every pot in the room is thrown up, the higher the later the slam in its series.
void LaunchPots(GameCode& code) {
    const Value height = kPotRise - code.Self(var::attack_spawn_counter);
    code.With(obj::obj_enemy_yagamoer_pot, [&] {
        code.Self(var::pot_z) = height;
        code.Self(var::pot_zspeed) = kPotLaunchSpeed;
        code.Self(var::pot_blood_speed) = code.Self(var::pot_z);
    });
}

void GroundSlamHit(GameCode& code) {
    code.Self(var::move_speed) = 0;
    code.Self(var::attack) = 0;
    code.Script(scr_player_set_screenshake, 0, 140);
    code.Script(scr_gamepad_set_vibration, 0, 2, 2, 0.5);
    code.Script(scr_acid_blood_pool_create, code.Self(var::x), code.Self(var::y), 1, 320, 15);
    LaunchPots(code);
    code.Script(scr_enemy_attack, 35, 0, 0, 0, 48, 24);
}

void SpikeStrikeHit(GameCode& code) {
    code.Self(var::attack) = 0;
    code.Self(var::attack_dir) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 183 : 357;
    const Value dir = code.Self(var::attack_dir);
    code.Script(scr_enemy_attack, 100, 1, dir, kSpikeReach, 23, 14);
    const Value spike = code.Call(builtin::instance_create_layer,
                                  code.Self(var::x) + code.Call(builtin::lengthdir_x, kSpikeReach, dir),
                                  code.Self(var::y) + code.Call(builtin::lengthdir_y, kSpikeReach, dir),
                                  "Enemy_instances", obj::obj_enemy_yagamoer_spikes);
    code.On(spike.int32(), var::spikes_left) = kSpikesAfterFirst;
}

// The fourth completed slam arms a rampage, longer the more she is hurt; the choice that follows
// in the same step idles her first.
void CountMeleeSlam(GameCode& code) {
    code.Self(var::attack_melee_counter) += 1;
    if (!(code.Self(var::attack_melee_counter) > kMeleeSlamsPerRampage)) return;
    code.Self(var::attack_melee_counter) = 0;
    code.Self(var::attack_spawn_counter) = ByHealth(code, kRampageSlams, kHurtSlamShare);
    code.Self(var::current_act) = Value::Int64(kRoduGroundSlam);
    code.Self(var::idle_timer) = kArmedRampageIdle;
    code.Self(var::on_rampage) = 1;
}

void WalkTimerRunsOut(GameCode& code, EnemyStepLocals& locals) {
    code.Self(var::attack_spawn_counter) -= 1;
    if (code.Self(var::attack_spawn_counter) > 0) {
        code.Self(var::current_act) = Value::Int64(kRoduGroundSlam);
        locals.animationEnded = false;
    } else if (code.Self(var::on_rampage)) {
        code.Self(var::on_rampage) = 0;
        code.Self(var::current_act) = Value::Int64(kRoduSpikeStrike);
        code.Self(var::attack_throw_counter) = ByHealth(code, 1, kFirstStrikeShare);
    } else {
        locals.animationEnded = true;
        code.Self(var::idle_timer) = code.Self(var::update_distance);
    }
}

} // namespace

void RoduRovu_Idle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (Show(code, locals)) code.Self(var::move_speed) = 0;
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    if (code.Self(var::attack_throw_counter) > 0)
        code.Self(var::current_act) = Value::Int64(kRoduSpikeStrike);
    else
        locals.animationEnded = true;
}

// attack_throw_timer counts only while she walks: a walk long enough forces two slams.
void RoduRovu_Walk(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (Show(code, locals)) code.Self(var::move_speed) = kWalkSpeed;
    const Value delta = code.Global(var::delta);
    code.Self(var::attack_throw_timer) -= delta;
    if (code.Self(var::attack_throw_timer) <= 0) {
        code.Self(var::attack_throw_timer) = kThrowTimer;
        code.Self(var::current_act) = Value::Int64(kRoduGroundSlam);
        code.Self(var::attack_spawn_counter) = kThrowSlams;
        locals.animationEnded = false;
    }
    code.Self(var::idle_timer) -= delta;
    if (code.Self(var::idle_timer) <= 0) WalkTimerRunsOut(code, locals);
}

void RoduRovu_MeleeSlam(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (Show(code, locals)) {
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
        HeadForPlayer(code);
        code.Self(var::attack) = 1;
        code.Self(var::move_speed) = 0;
    }
    if (code.Self(var::attack) && AtFrame(code, 8)) {
        code.Self(var::attack) = 0;
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 150 : 30;
        const Value hit = code.Script(scr_enemy_attack, 50, 1, code.Self(var::attack_dir), 95, 48, 64);
        if (hit == kParried) code.Self(var::current_act) = Value::Int64(kRoduRecoil);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    locals.animationEnded = true;
    CountMeleeSlam(code);
}

void RoduRovu_Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    if (Show(code, locals)) code.Self(var::move_speed) = 0;
    code.With(obj::obj_enemy_yagamoer_meatboy, [&] {
        code.Self(var::damaged) = 1;
        code.Self(var::hp) = 0;
    });
    if (EnemyTemplate_AnimationEnded(code)) Miniboss_Defeat(code);
}

void RoduRovu_Recoil(GameCode& code, EnemyStepLocals& locals) {
    code.Line(24);
    if (Show(code, locals)) code.Self(var::move_speed) = 0;
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kRoduIdle);
    code.Self(var::idle_timer) = kAfterRecoilIdle;
}

// The line of spikes starts where the strike lands; its first spike keeps a new instance's
// direction, so the line grows from there.
void RoduRovu_SpikeStrike(GameCode& code, EnemyStepLocals& locals) {
    code.Line(25);
    if (Show(code, locals)) {
        code.Self(var::attack) = 1;
        code.Self(var::move_speed) = kStrikeSpeed;
    }
    if (code.Self(var::move_speed) > 0 && AtFrame(code, 6)) code.Self(var::move_speed) = 0;
    if (code.Self(var::attack) && AtFrame(code, 7)) SpikeStrikeHit(code);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::attack_throw_counter) -= 1;
    code.Self(var::current_act) = Value::Int64(kRoduWalk);
    code.Self(var::idle_timer) = kAfterSlamWalk;
}

void RoduRovu_GroundSlam(GameCode& code, EnemyStepLocals& locals) {
    code.Line(26);
    if (Show(code, locals)) {
        code.Self(var::attack) = 1;
        code.Self(var::move_speed) = kSlamSpeed;
        HeadForPlayer(code);
    }
    if (code.Self(var::move_speed) == kSlamSpeed && AtFrame(code, 2))
        code.Self(var::move_speed) = kLungeSpeed;
    if (code.Self(var::attack) && AtFrame(code, 4)) GroundSlamHit(code);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kRoduWalk);
    code.Self(var::idle_timer) = kAfterSlamWalk;
}

} // namespace vornak::game
