/*
 * Drives the spear guard through its events: Create sets up numbers, sprites and the first state,
 * and Step does the rest in a fixed order. A step looks for the player, checks for death, handles
 * a blow received, runs one state, advances the animation and then decides what to do next if the
 * state asked for it. The states talk to the end of the step through a SpearStep, while
 * current_act, idle_timer and the attack flags live on the instance and last between steps.
 */
#include <array>

#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The spear guard of Mornia: it stands at its post, walks up beside the player (on a path when a
// wall is between them) and thrusts when the player is close in front; a parried thrust throws it
// back into a recovery.
namespace vornak::game {
namespace {

constexpr int32_t kSpearStand = 0;
constexpr int32_t kSpearWalk = 1;
constexpr int32_t kSpearDying = 2;
constexpr int32_t kSpearThrust = 3;
constexpr int32_t kSpearRecover = 4;

constexpr EnemySetUp kSpearGuardSetUp{.hp = 450,
                                      .updateDistance = 20,
                                      .attackDistance = 320,
                                      .goHomeDistance = 96,
                                      .viewSize = 110,
                                      .giveXp = 350,
                                      .moveSpeed = 1.75};
// Ordered by state number, since GroveGarden_Enter looks the sprite up by the act it is given: the
// third entry belongs to state 2, dying.
constexpr std::array<double, 5> kSpearGuardSprites{spr::spr_1274, spr::spr_1275, spr::spr_1272, spr::spr_1271,
                                                   spr::spr_1276};
constexpr int32_t kSpearResistanceWeak = 3;
constexpr double kSpearSeenWalkSpeed = 2.5;
constexpr double kThrustReachAcross = 70;
constexpr double kThrustReachUpDown = 16;
constexpr double kThrustHitFrame = 9;
constexpr double kParried = -1;
constexpr double kSpearRestTimer = 10;

/// The step-locals the guard resets before its state runs.
struct SpearStep {
    // Each of the five states overwrites this; 0.5 would be used only if current_act matched none
    // of them.
    Value frameSpeed = 0.5;
    bool decide = false;
    // Kept per step, so the faster walk towards a seen player leaves the instance's move_speed
    // alone.
    Value walkSpeed = kSpearGuardSetUp.moveSpeed;
};

void SpearCountToDecision(GameCode& code, SpearStep& step) {
    code.Self(var::idle_timer) -= code.Global(var::delta);
    // The decision is only requested here. It runs at the end of the step, after the animation has
    // advanced.
    if (code.Self(var::idle_timer) <= 0) step.decide = true;
}

void SpearStand(GameCode& code, SpearStep& step) {
    code.Line(20);
    GroveGarden_Enter(code, kSpearStand);
    code.Self(var::shadow_use_ram) = 1;
    step.frameSpeed = 0.2;
    SpearCountToDecision(code, step);
}

void SpearWalk(GameCode& code, SpearStep& step) {
    code.Line(21);
    GroveGarden_Enter(code, kSpearWalk);
    code.Self(var::shadow_use_ram) = 1;
    step.frameSpeed = 0.25;
    if (code.Self(var::seen_player)) {
        step.frameSpeed = 0.35;
        step.walkSpeed = kSpearSeenWalkSpeed;
    }
    code.Line(22);
    // The begin script comes before the move and the end script after it, since
    // GroveGarden_GlideMove travels along the direction current at that moment.
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    if (code.Self(var::wandering_allowed) && code.Self(var::patrolling_path) != -1 &&
        !code.Self(var::seen_player) && code.Self(var::my_path) != -1)
        code.Self(var::idle_timer) += code.Global(var::delta);
    code.Line(23);
    GroveGarden_GlideMove(code, step.walkSpeed);
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        // Holding a path resets the timer ahead of the countdown, so time on the path does not
        // build up towards a decision.
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
    SpearCountToDecision(code, step);
}

void SpearDying(GameCode& code, SpearStep& step) {
    code.Line(24);
    // Enter is true once per entry, which keeps the cry from repeating while the animation runs.
    if (GroveGarden_Enter(code, kSpearDying)) Enemy_Sound(code, snd::snd_180, 0.8);
    code.Self(var::shadow_use_ram) = 0;
    step.frameSpeed = 0.3;
    if (!EnemyTemplate_AnimationEnded(code)) return;
    // The body is made from the living instance, so this has to come before the destroy.
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

void SpearThrust(GameCode& code, SpearStep& step) {
    code.Line(25);
    // Arms one sound and one blow for this thrust. The guard turns to the player here and not
    // again, so a player who slips behind it during the thrust is not followed.
    if (GroveGarden_Enter(code, kSpearThrust)) {
        code.Self(var::attack_sound) = 1;
        code.Self(var::shadow_use_ram) = 0;
        code.Self(var::attack) = 1;
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
    }
    step.frameSpeed = 0.43;
    code.Line(26);
    // The flag gives one sound per thrust, and >= still catches it when a long step jumps past
    // frame 2.
    if (code.Self(var::attack_sound) && code.Self(var::image_index) >= 2) {
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_178, snd::snd_179), 0.8);
        code.Self(var::attack_sound) = 0;
    }
    code.Line(27);
    // At 0.43 a step and a delta of 1 a frame lasts two or three steps, so the attack flag is what
    // limits the thrust to one blow.
    if (GroveGarden_Frame(code) == kThrustHitFrame && code.Self(var::attack)) {
        code.Self(var::attack) = 0;
        code.Script(scr_audio_sfx_play, snd::snd_183, code.Self(var::x), code.Self(var::y),
                    code.Call(builtin::random_range, 0.8, 1.0), 0.5);
        // The blow points slightly upwards on both sides: angles run anticlockwise from the right,
        // so 10 is right and a little up, and 170 is its mirror on the left.
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 170 : 10;
        if (code.Script(scr_enemy_attack, 30, 1, code.Self(var::attack_dir), 45, 94, 28) == kParried)
            code.Self(var::current_act) = Value::Int64(kSpearRecover);
    }
    code.Line(28);
    // Leads to SpearDecide with current_act still on the thrust, which is how that function
    // recognises a finished one.
    if (EnemyTemplate_AnimationEnded(code)) step.decide = true;
}

void SpearRecover(GameCode& code, SpearStep& step) {
    code.Line(29);
    GroveGarden_Enter(code, kSpearRecover);
    code.Self(var::shadow_use_ram) = 0;
    // At a delta of 1 the first frame lasts ten steps (0.1 each) and later frames two and a half
    // (0.4 each), so the guard reels for a moment before it gathers itself.
    step.frameSpeed = code.Self(var::image_index) >= 1 ? 0.4 : 0.1;
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kSpearStand);
    code.Self(var::idle_timer) = kSpearRestTimer;
}

void RunSpearState(GameCode& code, SpearStep& step) {
    // One state runs per step; a change it makes to current_act is picked up by the next call.
    const Value act = code.Self(var::current_act);
    if (act == kSpearStand)
        SpearStand(code, step);
    else if (act == kSpearWalk)
        SpearWalk(code, step);
    else if (act == kSpearDying)
        SpearDying(code, step);
    else if (act == kSpearThrust)
        SpearThrust(code, step);
    else if (act == kSpearRecover)
        SpearRecover(code, step);
}

void SpearDecide(GameCode& code) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return;
    }
    // With no player there is no one to turn to: the guard decides again next step.
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    // Set ahead of the outcomes below, so it is both the rest after a thrust and the interval at
    // which a walking guard aims again.
    code.Self(var::idle_timer) = kSpearRestTimer;
    // A finished thrust goes through standing first, even with the player still in reach, which
    // puts the rest of 10 between two thrusts.
    if (code.Self(var::current_act) == kSpearThrust) {
        code.Self(var::current_act) = Value::Int64(kSpearStand);
        return;
    }
    code.Line(31);
    if (code.Call(builtin::abs, px - code.Self(var::x)) <= kThrustReachAcross &&
        code.Call(builtin::abs, py - code.Self(var::y)) <= kThrustReachUpDown) {
        code.Self(var::current_act) = Value::Int64(kSpearThrust);
        return;
    }
    code.Line(32);
    // The goal, 64 across and 8 above the player, lies within the thrust's reach of 70 and 16, so
    // a guard that arrives can strike. Keep the offsets below those limits.
    GroveGarden_AimBeside(code, px, py, 64, 8);
    code.Self(var::current_act) = Value::Int64(kSpearWalk);
    code.Line(33);
    GroveGarden_PathOrStraight(code, px, py);
}

// The blood takes the previous blow's direction: the hurt routine, which copies this blow's, runs
// after it.
void SpearHit(GameCode& code) {
    code.Line(4);
    // Set when a blow lands and cleared at once, so a blow is answered on a single step.
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_181, snd::snd_182), 0.8);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4, code.Self(var::damage_dir), 4, 24,
                1);
    code.Script(scr_enemy_hurt);
    // A blow from an unnoticed player alerts the guard. With the timer at 0, a guard standing, or
    // walking without a path, counts it out in this same step and decides right away.
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = 0;
    }
}

} // namespace

void obj_enemy_trguard_spear_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_trguard_spear_PreCreate_0", self, other);
}

void obj_enemy_trguard_spear_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_trguard_spear_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kSpearGuardSetUp);
    code.Line(3);
    code.Script(scr_path_init, 0, 0, 0);
    code.Self(var::give_xp) = kSpearGuardSetUp.giveXp;
    code.Self(var::wandering_allowed) = 0;
    EnemyTemplate_CreateStates(code, kSpearGuardSprites, {});
    code.Line(8);
    code.Self(var::current_act) = Value::Int64(kSpearStand);
    code.Self(var::idle_timer) = 30;
    code.Self(var::attack_sound) = 1;
    code.Self(var::resistance, kSpearResistanceWeak) = -1;
}

void obj_enemy_trguard_spear_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_trguard_spear_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    if (code.Self(var::shadow_inview)) EnemyTemplate_QueueDraw(code);
    code.Line(2);
    GroveGarden_SightToWalk(code);
    code.Line(3);
    // Follows the sight test because that may write the walk into current_act; the later write
    // decides which state runs.
    EnemyTemplate_DeathCheck(code, kSpearDying, kNoAct);
    SpearHit(code);
    code.Line(5);
    SpearStep step;
    RunSpearState(code, step);
    code.Line(7);
    // Comes after the state, so the states judge the frame reached by the previous step.
    GroveGarden_Animate(code, step.frameSpeed);
    // Last, so that a decision replaces whatever the state left in current_act.
    if (step.decide) SpearDecide(code);
}

} // namespace vornak::game
