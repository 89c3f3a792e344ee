/*
 * Drives a charging enemy through numbered states that hand over by writing current_act. Noticing
 * the player starts the roar, the roar leads to the charge, and the charge ends in a walk; a
 * stagger leads through the summoning back to the roar. While it stands or walks, DecideHog picks
 * the swing, a walk or a new roar. The charge depends on three shared fields: my_path tells
 * whether a path guides it, update_direction holds back the steering while above zero, and
 * idle_timer limits how long it runs.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/grove_frame.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The hog beast: an undead brute that roars and charges the player down the moment it notices
// them, swings once when it stands beside them, and, staggered by a hit, summons two flesh plants
// before it roars and charges again.
namespace vornak::game {
namespace {

constexpr int32_t kHogStand = 0;
constexpr int32_t kHogWalk = 1;
constexpr int32_t kHogSwing = 2;
constexpr int32_t kHogCharge = 3;
constexpr int32_t kHogSummon = 4;
constexpr int32_t kHogStagger = 5;
constexpr int32_t kHogRoar = 6;
constexpr int32_t kHogDying = 7;

constexpr EnemySetUp kHogSetUp{.hp = 320,
                               .updateDistance = 20,
                               .attackDistance = 200,
                               .goHomeDistance = 90,
                               .viewSize = 90,
                               .giveXp = 450,
                               .moveSpeed = 2};
// Both tables follow the order of the state numbers; StartCharge also reads its own speed back by
// state number.
constexpr std::array<double, 8> kHogSprites{spr::spr_1314, spr::spr_1319, spr::spr_1318, spr::spr_1315,
                                            spr::spr_1316, spr::spr_1317, spr::spr_1320, spr::spr_1312};
constexpr std::array<double, 8> kHogSpeeds{0.3, 0.4, 0.3, 0.6, 0.3, 0.2, 0.25, 0.4};
constexpr EnemyAttackBox kHogBox{80, 16, 100, 32, 0.6, 0.5, 20, 8};

constexpr double kChargeTimer = 90;
constexpr double kChargeSpeedFactor = 3;
constexpr double kChargeBend = 0.05;
constexpr double kChargeDamage = 20;
constexpr double kAfterContactTimer = 30;
constexpr double kStraightAfterDodge = 20;
constexpr double kAfterChargeTimer = 60;
constexpr double kPlantsFrame = 2;
constexpr double kPlantsAbove = 32;

void HogSound(GameCode& code, const Value& sound) {
    Enemy_Sound(code, sound, 1);
}

// Runs on every step through kHogBeast, not just during the charge. The value may end slightly
// below zero, so the steering tests for > 0 and not for equality.
void CountDownStraightRun(GameCode& code) {
    if (code.Self(var::update_direction) > 0) code.Self(var::update_direction) -= code.Global(var::delta);
}

void RoarOnSight(GameCode& code) {
    code.Self(var::current_act) = Value::Int64(kHogRoar);
}

// Standing or walking it always staggers; charging only when the blow breaks through.
void HogStaggers(GameCode& code) {
    // The sound comes before the state is looked at, so a hit is heard even when it does not
    // stagger the beast.
    HogSound(code, code.Call(builtin::choose, snd::snd_221, snd::snd_222));
    // A charge breaks only when the damage to the block exceeds the resistance: 3 against 2
    // staggers it, 2 against 2 does not.
    const Value act = code.Self(var::current_act);
    const bool breaksCharge =
        act == kHogCharge && code.Self(var::block_resistance) < code.Self(var::damage_block);
    // Swing, summon, stagger and roar are missing here on purpose of the sequence: a hit cannot
    // restart or cut short the chain from stagger to charge.
    if (act == kHogStand || act == kHogWalk || breaksCharge)
        code.Self(var::current_act) = Value::Int64(kHogStagger);
}

void HogRoar(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyFrame_ShowHeld(code, locals)) HogSound(code, snd::snd_219);
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kHogCharge);
}

// The charge heads for the player, on a path when a wall stands between; without a player it
// runs straight on.
void StartCharge(GameCode& code) {
    code.Self(var::idle_timer) = kChargeTimer;
    // Starts one advance before the first frame: the charge speed is 0.6, so the index goes from
    // -0.6 to 0 and the first frame is not skipped.
    code.Self(var::image_index) = 0 - code.Self(var::anim_speed, kHogCharge);
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::direction) = code.Call(builtin::point_direction, x, y, px, py);
    // A 0 in the first element means that the straight line is blocked. With a clear line any
    // earlier path is ended, because a remaining one would keep the beast from steering at the
    // player.
    if (code.Script(scr_collision_line_grid, x, y, px, py).at(0) == 0)
        code.Script(scr_enemy_path_init, code.On(obj::obj_player, var::grid_pos_x),
                    code.On(obj::obj_player, var::grid_pos_y));
    else
        code.Script(scr_enemy_path_end);
}

void BendTowardsPlayer(GameCode& code) {
    Value px, py;
    // PlayerAt comes last because it fills px and py, which are used only when it succeeds. On a
    // path, or just after a dodge, the direction is left alone.
    if (code.Self(var::my_path) != -1 || code.Self(var::update_direction) > 0 ||
        !EnemyTemplate_PlayerAt(code, px, py))
        return;
    const Value toPlayer = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
    // Closes 5 percent of the remaining angle at each call, the short way round: heading 350 with
    // the player at 10 is a difference of 20, so the heading becomes 351. The turn is gradual,
    // which lets a player step aside.
    code.Self(var::direction) +=
        code.CallUncounted(builtin::angle_difference, toPlayer, code.Self(var::direction)) * kChargeBend;
}

// A touch that reaches the player ends the charge; one that a dodge shrugs off lets it run on
// past without steering. It runs through other enemies.
void HogCharge(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyFrame_ShowHeld(code, locals)) StartCharge(code);
    // Has to come before the steering, which tests my_path: a path that ends here no longer holds
    // it back in this step.
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    BendTowardsPlayer(code);
    if (code.Script(scr_enemy_glide_wall)) {
        // Three times the walking speed of 2, so 6 for each unit of delta.
        code.Script(scr_moveto, kChargeSpeedFactor * code.Self(var::move_speed) * code.Global(var::delta),
                    code.Self(var::direction));
        GroveFrame_FaceTheWayMoved(code);
    }
    if (code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) {
        // A result of 0 means that the player took no hurt. The unsteered stretch then carries the
        // beast past, where steering would bend it back onto the player.
        if (code.Script(scr_player_hurt, kChargeDamage) != 0) {
            code.Self(var::current_act) = Value::Int64(kHogWalk);
            code.Self(var::idle_timer) = kAfterContactTimer;
        } else {
            code.Self(var::update_direction) = kStraightAfterDodge;
        }
    }
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        // Set again on each step with a path, so the countdown goes on from this value once the
        // path is gone, not from the 90 that the charge began with.
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
    code.Self(var::idle_timer) -= code.Global(var::delta);
    // Reached when the charge has run its time without hurting the player; the walk that follows
    // gets 60, against 30 after a contact.
    if (code.Self(var::idle_timer) <= 0) {
        code.Self(var::idle_timer) = kAfterChargeTimer;
        code.Self(var::current_act) = Value::Int64(kHogWalk);
    }
}

// The swing goes the way the beast faces; its result is not used.
void HogSwing(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack) = 1;
        HogSound(code, snd::snd_218);
    }
    if (EnemyFrame_StrikeDue(code, code.Self(var::attack_image).Get().real())) {
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == 1 ? 180 : 0;
        const Value x = code.Self(var::x), y = code.Self(var::y);
        const Value reach = code.Self(var::attack_width_hitbox), half = code.Self(var::attack_height_hitbox);
        // Spans from the beast's own x to its reach on the side it faces: with a reach of 50 at x
        // 300, facing left, that is 250 to 300. The height value counts both up and down, so the
        // box is twice as tall as attack_height_hitbox.
        const Value found = code.Call(builtin::collision_rectangle, x, y - half,
                                      x + code.Call(builtin::lengthdir_x, reach, code.Self(var::attack_dir)),
                                      y + half, obj::obj_player, 0, 1);
        if (found != kNoone) code.Script(scr_player_hurt, code.Self(var::attack_damage));
    }
    // The state stays on the swing and only the end is reported, so that the first test in
    // DecideHog can turn a finished swing into a pause.
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void HogStagger(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    EnemyFrame_ShowHeld(code, locals);
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kHogSummon);
}

// Nothing is set on the plants: their own set-up makes them whole.
void HogSummon(GameCode& code, EnemyStepLocals& locals) {
    code.Line(24);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack) = 1;
        HogSound(code, snd::snd_223);
    }
    if (EnemyFrame_StrikeDue(code, kPlantsFrame)) {
        // Both plants appear at the same point, 32 above the beast: at y 200 they start at 168.
        const Value x = code.Self(var::x), y = code.Self(var::y) - kPlantsAbove;
        for (int plant = 0; plant < 2; ++plant)
            code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_enemy_fleshplant);
    }
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kHogRoar);
}

// It never rises again.
void HogDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(25);
    if (EnemyFrame_ShowHeld(code, locals))
        code.Script(scr_audio_sfx_play, snd::snd_220, code.Self(var::x), code.Self(var::y), 1, 1);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    // The body is created while the beast still exists; destroying the instance is the last thing
    // the state does.
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

// Beside the player it swings without turning first; else it walks to the goal beside the
// player, or roars into a charge when a wall stands between.
void DecideHog(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    // A finished swing has to be caught before the reach test, or a player still beside the beast
    // would be struck again without a pause.
    if (GroveFrame_RestAfter(code, kHogSwing)) return;
    if (EnemyFrame_InReach(code, px, py, code.Self(var::attack_width), code.Self(var::attack_height))) {
        code.Self(var::current_act) = Value::Int64(kHogSwing);
        return;
    }
    GroveFrame_HeadBeside(code, px, py);
    // Tested after the walk has been chosen, so that the roar replaces it; in the other order the
    // walk would win. The charge after that roar looks for a path if the wall is still in the way.
    if (GroveFrame_WallBetween(code, px, py)) code.Self(var::current_act) = Value::Int64(kHogRoar);
}

constexpr std::array<EnemyState, 8> kHogStates{{{kHogStand, EnemyFrame_Stand},
                                                {kHogWalk, GroveFrame_WalkPatrolFirst},
                                                {kHogSwing, HogSwing},
                                                {kHogCharge, HogCharge},
                                                {kHogSummon, HogSummon},
                                                {kHogStagger, HogStagger},
                                                {kHogRoar, HogRoar},
                                                {kHogDying, HogDying}}};
// Names no rising state, in keeping with HogDying, which removes the beast itself.
constexpr GroveKind kHogBeast{.frame = {.states = kHogStates,
                                        .dyingAct = kHogDying,
                                        .sightSetsIdleTimer = false,
                                        .everyStep = CountDownStraightRun,
                                        .noticed = RoarOnSight,
                                        .decide = DecideHog},
                              .hitBeforeSound = HogStaggers};

} // namespace

void obj_enemy_hogbeast_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_hogbeast_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its first idle step decides at once.
void obj_enemy_hogbeast_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_hogbeast_Create_0", self, other);
    GroveFrame_Create(code, kHogSetUp, true);
    code.Self(var::idle_timer) = 0;
    // Needs a value from the start, because CountDownStraightRun reads it on every step, long
    // before a first charge can set it.
    code.Self(var::update_direction) = 0;
    EnemyTemplate_CreateStates(code, kHogSprites, kHogSpeeds);
    EnemyFrame_CreateAttackBox(code, kHogBox);
}

void obj_enemy_hogbeast_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_hogbeast_Step_0", self, other);
    GroveFrame_Step(code, kHogBeast);
}

} // namespace vornak::game
