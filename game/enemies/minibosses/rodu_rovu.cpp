/*
 * Drives the miniboss through one Create and a Step with a fixed order: corpse check, view, death,
 * hurt, state, animation, movement and, once an animation has ended, the choice of the next act.
 * The states run from a table keyed by current_act, while movement is shared and goes on in all of
 * them. The approach aim sets current_direction, which Move turns towards gradually. Seeing the
 * player sets seen_player, which lets hits count and acts be chosen.
 */
#include <array>

#include "game/enemies/minibosses/miniboss.h"
#include "game/enemies/minibosses/rodu_rovu.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The Rodu Rovu, the first miniboss: she waits in her clearing until she sees the player, opens
// with a rampage of ground slams that throw the acid pots, strikes lines of spikes along the
// floor and slams a player within reach.
namespace vornak::game {
namespace {

constexpr EnemySetUp kRoduSetUp{.hp = 1200,
                                .updateDistance = 10,
                                .attackDistance = 160,
                                .goHomeDistance = 0,
                                .viewSize = 180,
                                .giveXp = 5000,
                                .moveSpeed = 0};
// The order matters: the Step looks up a state's sprite with current_act as the index, and the
// speeds below run in parallel. The fourth entry is also kRoduDeathSprite, so the two must change
// together.
constexpr std::array<double, 7> kRoduSprites{spr::spr_1453, spr::spr_1455, spr::spr_1447, spr::spr_1452,
                                             spr::spr_1454, spr::spr_1449, spr::spr_1448};
// Frames per step at delta 1: 0.25 shows each frame for four steps.
constexpr std::array<double, 7> kRoduSpeeds{0.3, 0.25, 0.35, 0.25, 0.25, 0.35, 0.32};
constexpr std::array<EnemyFrameSound, 6> kRoduSounds{{{snd::snd_150, spr::spr_1449, 0},
                                                      {snd::snd_153, spr::spr_1449, 7},
                                                      {snd::snd_152, spr::spr_1452, 0},
                                                      {snd::snd_149, spr::spr_1454, 0},
                                                      {snd::snd_154, spr::spr_1447, 2},
                                                      {snd::snd_155, spr::spr_1448, 2}}};
constexpr std::array<EnemyState, 7> kRoduStates{{{kRoduIdle, RoduRovu_Idle},
                                                 {kRoduWalk, RoduRovu_Walk},
                                                 {kRoduMeleeSlam, RoduRovu_MeleeSlam},
                                                 {kRoduDying, RoduRovu_Dying},
                                                 {kRoduRecoil, RoduRovu_Recoil},
                                                 {kRoduSpikeStrike, RoduRovu_SpikeStrike},
                                                 {kRoduGroundSlam, RoduRovu_GroundSlam}}};

constexpr double kRoduDeathSprite = spr::spr_1452;
// Both shares stay below 1 so that the point she walks to lies inside her reach; at 1 or more she
// could arrive and still be too far away to attack.
constexpr double kApproachShare = 0.8;
constexpr double kApproachRise = 0.5;
constexpr double kFirstThrowTimer = 120;
constexpr double kOpeningWalk = 30;
constexpr double kOpeningSlams = 4;
constexpr double kChosenTimer = 10;
constexpr double kArmedSlams = 2;
constexpr double kArmedSlamTimer = 30;
constexpr double kEasing = 0.35;
constexpr double kTurnShare = 0.1;

// Out of view she neither looks nor is drawn; in view she looks every update_distance steps.
void ViewBlock(GameCode& code) {
    code.Line(3);
    if (!code.Self(var::shadow_inview)) return;
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    // Once she has seen the player she does not look again, so the opening below, including the
    // wake-up of the links, happens once.
    if (code.Self(var::seen_player)) return;
    code.Self(var::update_distance) -= code.Global(var::delta);
    if (!(code.Self(var::update_distance) <= 0)) return;
    if (code.Script(scr_enemy_see_player, code.Self(var::attack_distance), code.Self(var::view_size),
                    code.Self(var::direction))) {
        code.Self(var::seen_player) = 1;
        code.Self(var::on_rampage) = 1;
        code.Self(var::idle_timer) = kOpeningWalk;
        code.Self(var::current_act) = Value::Int64(kRoduWalk);
        Miniboss_StartFight(code);
    }
    // Starts the wait again whether or not the look succeeded.
    code.Self(var::update_distance) = code.Self(var::original_update_distance);
}

void Hurt(GameCode& code) {
    code.Line(5);
    if (!Miniboss_HitCounts(code)) return;
    code.Script(scr_enemy_hurt);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_blood_create, x, y, 8, code.Self(var::damage_direction_received), 4, 40, 1);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 0.9);
}

// She eases into her speed and turns a tenth of the way per step, so her charges swing wide.
void Move(GameCode& code) {
    code.Line(10);
    const Value delta = code.Global(var::delta);
    // Closes 35 percent of the gap per step at delta 1: from rest towards a speed of 4 she goes
    // 1.4, then 2.31. A move_speed of 0 makes her glide to a stop in the same way.
    code.Self(var::current_speed) =
        code.Call(builtin::lerp, code.Self(var::current_speed), code.Self(var::move_speed), kEasing * delta);
    code.Line(11);
    // current_direction is the wanted heading and direction the real one. With 350 real and 10
    // wanted the signed difference is -20, so she turns by 2 to 352 rather than the long way
    // round.
    code.Self(var::direction) -= code.CallUncounted(builtin::angle_difference, code.Self(var::direction),
                                                    code.Self(var::current_direction)) *
                                 kTurnShare * delta;
    code.Line(12);
    if (!code.Script(scr_enemy_glide_wall)) return;
    code.Script(scr_moveto, code.Self(var::current_speed) * delta, code.Self(var::direction));
    // Moving left makes xprevious - x positive, giving 1, the scale for facing left. A purely
    // vertical step gives 0, which must not be stored because a scale of 0 would flatten the
    // sprite, so the old facing stays.
    const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (side != 0) code.Self(var::image_xscale) = side;
}

// Without a player, idling and walking go on as they are.
void ChooseNext(GameCode& code) {
    code.Line(13);
    if (!code.Self(var::seen_player)) return;
    const Value act = code.Self(var::current_act);
    // Anything but idling or walking goes back through a short idle here, so this function never
    // picks one attack straight after another.
    if (act != kRoduIdle && act != kRoduWalk) {
        code.Self(var::idle_timer) = kChosenTimer;
        code.Self(var::current_act) = Value::Int64(kRoduIdle);
        return;
    }
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Self(var::idle_timer) = kChosenTimer;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // The reach is a rectangle, tested on each axis by itself, and a player exactly on its edge is
    // within it. Being too far on either axis is enough to make her walk.
    if (code.Call(builtin::abs, px - x) - code.Self(var::attack_width) > 0 ||
        code.Call(builtin::abs, py - y) - code.Self(var::attack_height) > 0) {
        RoduRovu_AimAtApproach(code);
        code.Self(var::current_act) = Value::Int64(kRoduWalk);
        return;
    }
    code.Self(var::current_act) = Value::Int64(kRoduMeleeSlam);
    // During the rampage the ground slam replaces the melee slam, and the counter and timer are
    // armed for it before the state first runs.
    if (code.Self(var::on_rampage)) {
        code.Self(var::attack_spawn_counter) = kArmedSlams;
        code.Self(var::current_act) = Value::Int64(kRoduGroundSlam);
        code.Self(var::idle_timer) = kArmedSlamTimer;
    }
    EnemyTemplate_FacePlayer(code, px);
}

} // namespace

// Aims beside the player on the side she is already on, and above him, since y grows downwards.
// When she stands at exactly the same x, sign gives 0 and the point lies straight above him.
// Without a player the old aim stays.
void RoduRovu_AimAtApproach(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value tx = px + code.Call(builtin::sign, x - px) * code.Self(var::attack_width_goal);
    code.Self(var::current_direction) =
        code.Call(builtin::point_direction, x, y, tx, py - code.Self(var::attack_height_goal));
}

void obj_enemy_yagamoer_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_yagamoer_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_Create_0", self, other);
    // Comes first so that the assignments below have the last word over the template's set-up.
    EnemyTemplate_CreateStart(code, kRoduSetUp);
    code.Line(4);
    code.Self(var::wandering_allowed) = 0;
    code.Self(var::shadow_use_ram) = 0;
    code.Line(5);
    Miniboss_Name(code, "yaga_moer");
    code.Line(7);
    code.Self(var::on_rampage) = 0;
    code.Self(var::attack_melee_counter) = 0;
    code.Self(var::attack_spawn_counter) = kOpeningSlams;
    code.Self(var::attack_throw_counter) = 0;
    code.Self(var::current_speed) = 0;
    code.Self(var::current_direction) = 0;
    EnemyTemplate_CreateStates(code, kRoduSprites, kRoduSpeeds);
    code.Line(9);
    code.Self(var::attack_width) = kRoduReachAcross;
    code.Self(var::attack_height) = kRoduReachUpDown;
    // For the shared enemy routines; her own events do not read them.
    code.Self(var::attack_range) = 50;
    code.Self(var::attack_width_hitbox) = 100;
    code.Self(var::attack_height_hitbox) = 32;
    // Derived from the reach, so attack_width and attack_height must be set before these two
    // lines.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * kApproachShare;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * kApproachRise;
    code.Self(var::attack_damage) = 10;
    code.Self(var::attack_image) = 10;
    code.Self(var::attack_throw_timer) = kFirstThrowTimer;
    code.Line(10);
    Miniboss_LoadDefeat(code);
    EnemyTemplate_CreateSounds(code, kRoduSounds);
}

void obj_enemy_yagamoer_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    if (Miniboss_StepDefeated(code, kRoduDeathSprite)) return;
    ViewBlock(code);
    code.Line(4);
    // Set again on each step while hp is at or below zero, so an act picked by ChooseNext at the
    // end of the last step cannot bring her back. It stands before Hurt, so hp lost there is acted
    // on in the next step.
    if (code.Self(var::hp) <= 0) {
        code.Self(var::can_be_damaged) = 0;
        code.Self(var::current_act) = Value::Int64(kRoduDying);
    }
    Hurt(code);
    code.Line(6);
    EnemyStepLocals locals;
    code.Line(7);
    const int32_t act = code.Self(var::current_act).Get().int32();
    // A sprite that differs from the act's own marks an act that has just changed, so the aim is
    // renewed then and not on each step. The test has to precede the state's run, which may change
    // the sprite.
    if (code.Self(var::sprite_index) != code.Self(var::sprite, act)) RoduRovu_AimAtApproach(code);
    code.Line(8);
    EnemyTemplate_RunState(code, kRoduStates, locals);
    code.Line(9);
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    // Runs after the state, so a speed or aim the state sets counts at once, and before
    // ChooseNext, whose turn towards the player would otherwise be overwritten by the facing set
    // here.
    Move(code);
    if (locals.animationEnded) {
        locals.animationEnded = false;
        ChooseNext(code);
    }
    code.Line(14);
    code.Script(scr_enemy_sounds_step);
}

} // namespace vornak::game
