/*
 * Drives a melee miniboss by one number, current_act, which picks a row of kBoatswainStates. The
 * step first deals with a defeated Boatswain, then looks for the player, checks for death and
 * takes in a hit, and after that runs the current state and advances its animation. When the state
 * raises animationEnded, BoatswainChooseNext picks the next act: standing or strolling while
 * seen_player is unset, otherwise fighting. idle_timer sets how long he idles or walks before the
 * next choice.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/minibosses/boatswain.h"
#include "game/enemies/minibosses/miniboss.h"
#include "game/player/player_damage_types.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The Boatswain Borga, the miniboss of the Fishing Village's deck: he waits at his post until he
// sees the player or is struck, then walks up beside the player and strikes, a swipe and every
// third attack a three-hit combo. Killed while the player's mind is frail, he may rise once more
// as a ghost.
namespace vornak::game {
namespace {

constexpr EnemySetUp kBoatswainSetUp{.hp = 320,
                                     .updateDistance = 30,
                                     .attackDistance = 96,
                                     .goHomeDistance = 64,
                                     .viewSize = 80,
                                     .giveXp = 1500,
                                     .moveSpeed = 1.5};
// Indexed by the state numbers, like the speeds below. Dying and rising share a sprite, which is
// also the one his corpse is stepped with.
constexpr std::array<double, 7> kBoatswainSprites{spr::spr_1301, spr::spr_1303, spr::spr_1299, spr::spr_1304,
                                                  spr::spr_1300, spr::spr_1300, spr::spr_1302};
constexpr std::array<double, 7> kBoatswainSpeeds{0.2, 0.3, 0.35, 0.35, 0.3, 0.3, 0.3};
constexpr std::array<EnemyState, 7> kBoatswainStates{{{kBoatswainIdle, Boatswain_Idle},
                                                      {kBoatswainWalk, Boatswain_Walk},
                                                      {kBoatswainSwipe, Boatswain_Swipe},
                                                      {kBoatswainCombo, Boatswain_Combo},
                                                      {kBoatswainDying, Boatswain_Dying},
                                                      {kBoatswainRising, EnemyTemplate_Resurrect},
                                                      {kBoatswainStagger, Boatswain_Stagger}}};

constexpr double kBoatswainDeathSprite = spr::spr_1300;
constexpr double kBoatswainChosenTimer = 10;
// Tested against attack_counter before it is raised, and the counter starts at 0: the first attack
// is a combo, those at 1 and 2 are swipes, and 3 is a combo again.
constexpr double kComboEvery = 3;
// Closer than this across, neither attack starts and he makes for the approach point instead.
constexpr double kTooClose = 24;
/// Resistance shares: immune, and taking double.
constexpr double kBoatswainImmune = 1;
constexpr double kBoatswainDoubled = -1;

/// Where an attack starts, and where he walks to for it.
struct BoatswainReach {
    double across;
    double upDown;
    // Has to lie between kTooClose and across, or he would arrive without being able to strike: 32
    // lies within 24 to 50, and 48 within 24 to 64.
    double approach;
};
constexpr BoatswainReach kSwipeReach{50, 8, 32};
constexpr BoatswainReach kComboReach{64, 32, 48};

// For a hit that comes before he has seen anyone. The zeroed timer keeps him from waiting out the
// rest of an idle or a stroll.
void BoatswainWakeUp(GameCode& code) {
    code.Self(var::seen_player) = 1;
    code.Self(var::idle_timer) = 0;
    Miniboss_StartFight(code);
}

// Out of view he is not drawn and does not look; a hit wakes him wherever he is.
void BoatswainViewBlock(GameCode& code) {
    code.Line(3);
    if (!EnemyTemplate_InView(code)) return;
    EnemyTemplate_QueueDraw(code);
    if (EnemyTemplate_Sight(code)) Miniboss_StartFight(code);
}

void BoatswainHurt(GameCode& code) {
    code.Line(5);
    if (!code.Self(var::damaged)) return;
    // Cleared straight away so that one hit is answered once.
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_259, snd::snd_260), 0.9);
    // As a ghost he does not bleed.
    if (!code.Self(var::shadow_enemy))
        code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4, code.Self(var::damage_dir), 4,
                    24, 1);
    if (!code.Self(var::seen_player)) BoatswainWakeUp(code);
    // Sits behind the damaged test, so the death cry belongs to the blow and is not repeated in
    // each step that hp stays at or below zero.
    if (code.Self(var::hp) <= 0) Enemy_Sound(code, snd::snd_255, 0.9);
}

// The player is in position for an attack beside him, neither too far nor right on top of him;
// otherwise he heads for the approach point at the player's height.
void BoatswainChooseAttack(GameCode& code) {
    Value px, py;
    // Without a player the act stays as it is; the timer BoatswainChooseNext has just set brings
    // the question up again.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    const bool combo{code.Self(var::attack_counter) % kComboEvery == 0};
    const BoatswainReach& reach = combo ? kComboReach : kSwipeReach;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value across = code.Call(builtin::abs, px - x);
    if (across - reach.across <= 0 && across >= kTooClose &&
        code.Call(builtin::abs, py - y) - reach.upDown <= 0) {
        code.Self(var::current_act) = Value::Int64(combo ? kBoatswainCombo : kBoatswainSwipe);
        // Counted at the start, so a missed or parried attack moves the cycle on too.
        code.Self(var::attack_counter) += 1;
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    // The goal is on the side where he already stands. With the player at 200 and a swipe due, he
    // heads for 232 from 300, and also from 210, where he is too close and has to back off.
    const Value tx = px + code.Call(builtin::sign, x - px) * reach.approach;
    code.Self(var::direction) = code.Call(builtin::point_direction, x, y, tx, py);
    code.Self(var::current_act) = Value::Int64(kBoatswainWalk);
}

// Unaware, he strolls about his post only where a level allows him to wander; sent home, he
// stands once he is back within half its radius.
void BoatswainChooseUnaware(GameCode& code) {
    const Value homeX = code.Self(var::home_x), homeY = code.Self(var::home_y);
    // distance_to_point measures from the edge of his collision box, not from his origin.
    const Value fromHome = code.Call(builtin::distance_to_point, homeX, homeY);
    const Value area = code.Self(var::go_home_distance);
    if (code.Self(var::going_home) || !code.Self(var::wandering_allowed)) {
        // Farther out than half the radius, act, direction and timer all stay, so a walk home
        // simply goes on.
        if (!(fromHome <= area * 0.5)) return;
        code.Self(var::going_home) = 0;
        code.Self(var::idle_timer) = 90;
        code.Self(var::current_act) = Value::Int64(kBoatswainIdle);
    } else if (fromHome >= area) {
        // The flag keeps the first branch in charge until he is within 64 * 0.5 = 32, so he does
        // not turn round again just inside the edge at 64.
        code.Self(var::going_home) = 1;
        code.Self(var::idle_timer) = 30;
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), homeX, homeY);
        code.Self(var::current_act) = Value::Int64(kBoatswainWalk);
    } else if (code.Self(var::current_act) != kBoatswainWalk) {
        code.Self(var::idle_timer) = 90;
        code.Self(var::current_act) = Value::Int64(kBoatswainWalk);
        code.Self(var::direction) = code.Call(builtin::irandom, 360);
    } else {
        // Already strolling: an even chance to stand or to walk on, and walking on keeps the old
        // direction.
        code.Self(var::idle_timer) = 120;
        code.Self(var::current_act) =
            Value::Int64(code.Call(builtin::choose, kBoatswainIdle, kBoatswainWalk).int64());
    }
}

void BoatswainChooseNext(GameCode& code) {
    code.Line(9);
    if (!code.Self(var::seen_player)) {
        BoatswainChooseUnaware(code);
        return;
    }
    code.Self(var::idle_timer) = kBoatswainChosenTimer;
    // An attack leads into an idle of kBoatswainChosenTimer and not straight into the next attack,
    // which leaves the player an opening.
    const Value act = code.Self(var::current_act);
    if (act == kBoatswainSwipe || act == kBoatswainCombo)
        code.Self(var::current_act) = Value::Int64(kBoatswainIdle);
    else
        BoatswainChooseAttack(code);
}

} // namespace

// Called when he dies and again when he is created already defeated. The room needs a layer of
// this name, or the creation fails.
void Boatswain_DropBook(GameCode& code) {
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y) + 24, "Asset_instances",
              obj::obj_quest_borga_book);
}

void obj_enemy_sharkbeast_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_sharkbeast_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_sharkbeast_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_sharkbeast_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kBoatswainSetUp);
    code.Line(3);
    code.Self(var::give_xp) = kBoatswainSetUp.giveXp;
    // Off by default, so BoatswainChooseUnaware keeps him standing at his post in spells of 90.
    code.Self(var::wandering_allowed) = 0;
    code.Line(4);
    Miniboss_Name(code, "boatswain_borga");
    EnemyTemplate_CreateCopies(code, kBoatswainSetUp);
    code.Self(var::attack_counter) = 0;
    EnemyTemplate_CreateStates(code, kBoatswainSprites, kBoatswainSpeeds);
    code.Line(8);
    code.Self(var::previous_walk_frame) = 0;
    code.Self(var::resistance, kDamageFire) = kBoatswainImmune;
    code.Self(var::resistance, kDamageElectricity) = kBoatswainDoubled;
    code.Line(9);
    Miniboss_LoadDefeat(code);
    code.Line(10);
    // A Boatswain loaded as defeated does not go through his dying state, which otherwise lays out
    // the book.
    if (code.Self(var::load_state) == 1) Boatswain_DropBook(code);
}

void obj_enemy_sharkbeast_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_sharkbeast_Step_0", self, other);
    code.Line(1);
    // A corpse leaves here, before sight, hits and states can touch it.
    if (Miniboss_StepCorpse(code, kBoatswainDeathSprite)) return;
    code.Line(2);
    EnemyTemplate_ShadowUpkeep(code);
    BoatswainViewBlock(code);
    code.Line(4);
    EnemyTemplate_DeathCheck(code, kBoatswainDying, kBoatswainRising);
    BoatswainHurt(code);
    code.Line(6);
    // Fresh in each step, so a state has to raise animationEnded in the very step in which it
    // wants a new choice.
    EnemyStepLocals locals;
    code.Line(7);
    EnemyTemplate_RunState(code, kBoatswainStates, locals);
    code.Line(8);
    // Advanced after the state has run, so the state's frame tests see the frame as it stood at
    // the start of the step.
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    if (locals.animationEnded) BoatswainChooseNext(code);
}

} // namespace vornak::game
