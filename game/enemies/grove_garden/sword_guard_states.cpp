/*
 * Runs one step of the sword guard for whichever state `current_act` names. Each function shows
 * its animation, does the state's work and then either writes the next state or sets
 * `locals.animationEnded` to ask for a new decision; standing and walking are the two that ask.
 * The attack chain runs lead-in, rush start, rush, recover, stand, while a swing goes straight
 * back to standing and a block goes through recovery. `idle_timer` is shared by all of them, so a
 * state that hands over to a timed one loads the timer for it.
 */
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/grove_garden/sword_guard.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the sword guard does in each state. One-shot animations end when the frame reaches the
// sprite's last, tested before this step's advance.
namespace vornak::game {
namespace {

constexpr double kSeenWalkSpeed = 2.5;
constexpr double kSeenWalkAnimation = 0.35;
constexpr double kRushSpeed = 5;
constexpr double kRushContactDamage = 40;
constexpr double kHeadingHold = 20;
// Share of the step that must show up as sideways movement before the guard turns. At rush speed 5
// with a delta of 1 the step is 5, so it must have moved more than 1.75 pixels horizontally.
constexpr double kFacingShare = 0.35;
constexpr double kRushPathHoldTimer = 60;
constexpr double kSwingLandFrame = 7;
constexpr double kAfterSwingTimer = 30;
constexpr double kAfterRecoveryTimer = 10;
constexpr double kRushTimer = 120;

void FacePlayer(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
}

/// A rushing guard hurts the player it runs into and recovers once that told; the heading is
/// held for a while so it runs on past the player instead of circling it.
void RushContact(GameCode& code) {
    if (!code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) return;
    // While this is above zero the rush does not aim at the player again. It is set on any
    // contact, even one that does no harm.
    code.Self(var::update_direction) = kHeadingHold;
    if (code.Script(scr_player_hurt, kRushContactDamage) != 0)
        code.Self(var::current_act) = Value::Int64(kGuardRecover);
}

void Move(GameCode& code) {
    const Value step = code.Self(var::move_speed) * code.Global(var::delta);
    code.Script(scr_moveto, step, code.Self(var::direction));
    // Faces the way it moves only when it really moved sideways, not while sliding along a wall.
    const Value moved = code.Call(builtin::abs, code.Self(var::x) - code.Self(var::xprevious));
    if (moved - step * kFacingShare > 0) {
        // The subtraction runs from new to old, so moving left gives 1 and moving right gives -1,
        // matching sprites drawn facing left. Zero is not stored, because a zero scale would make
        // the sprite vanish.
        const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
        if (side != 0) code.Self(var::image_xscale) = side;
    }
}

} // namespace

void SwordGuard_Stand(GameCode& code, EnemyStepLocals& locals) {
    code.Line(30);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) <= 0) {
        if (code.Self(var::seen_player)) FacePlayer(code);
        // `update_distance` serves as a time here: it is the wait before the next decision if the
        // guard is still standing.
        code.Self(var::idle_timer) = code.Self(var::update_distance);
        locals.animationEnded = true;
    }
}

void SwordGuard_WalkOrRush(GameCode& code, EnemyStepLocals& locals) {
    code.Line(31);
    // Taken once, before contact is tested. `RushContact` can switch the state to recovery halfway
    // through the step, so the later tests read `current_act` afresh instead of using this copy.
    const bool rushing = code.Self(var::current_act) == kGuardRush;
    if (!rushing && code.Self(var::seen_player)) {
        code.Self(var::move_speed) = kSeenWalkSpeed;
        code.Self(var::anim_speed, kGuardWalk) = kSeenWalkAnimation;
    }
    if (rushing) {
        code.Line(32);
        code.Self(var::move_speed) = kRushSpeed;
        Value px, py;
        // The heading is aimed straight at the player when no path is being followed and the hold
        // from the last contact has run out. On a path, the heading is left to the path scripts.
        if (code.Self(var::my_path) == -1 && code.Self(var::update_direction) <= 0 &&
            EnemyTemplate_PlayerAt(code, px, py))
            code.Self(var::direction) =
                code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
        RushContact(code);
    }
    code.Line(33);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    // Gives back what the countdown further down takes, so an unaware guard on a wandering path
    // does not use up its timer in this step.
    if (code.Self(var::wandering_allowed) && code.Self(var::patrolling_path) != -1 &&
        !code.Self(var::seen_player) && code.Self(var::my_path) != -1)
        code.Self(var::idle_timer) += code.Global(var::delta);
    code.Line(34);
    // The wall test runs only if the test against other enemies passed, and the guard moves only
    // if both did.
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall)) Move(code);
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        // Reloaded on each step that has a path, so the countdown really starts when the path is
        // gone. For a rush this replaces what was left of its 120 with 60.
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
        if (code.Self(var::current_act) == kGuardRush) code.Self(var::idle_timer) = kRushPathHoldTimer;
    }
    code.Line(35);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) <= 0) {
        code.Self(var::idle_timer) = code.Self(var::update_distance);
        // A walk that runs out asks for a decision, but a rush goes to recovery. A guard that has
        // just hit the player is already in recovery and takes the second branch without harm.
        if (code.Self(var::current_act) == kGuardWalk)
            locals.animationEnded = true;
        else
            code.Self(var::current_act) = Value::Int64(kGuardRecover);
    }
}

// The swing lands on the first step whose whole frame is 7; a parry does not stagger the guard.
void SwordGuard_Swing(GameCode& code, EnemyStepLocals& locals) {
    code.Line(40);
    // A true result from showing the animation arms both one-shots: the blow and its sound.
    if (EnemyTemplate_Show(code, locals)) {
        code.Self(var::attack) = 1;
        code.Self(var::attack_sound) = 1;
    }
    code.Self(var::shadow_use_ram) = 0;
    code.Line(41);
    if (code.Self(var::attack_sound) && code.Self(var::image_index) >= 1) {
        code.Self(var::attack_sound) = 0;
        const Value handle = code.Script(
            scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_178, snd::snd_179), code.Self(var::x),
            code.Self(var::y), code.Call(builtin::random_range, 0.9, 1.1), 0.8);
        // Without the audio handler (outside a level) nothing plays and there is no voice to stop.
        if (handle.kind() == KIND_ARRAY) code.Self(var::attack_audio) = handle.at(0);
    }
    code.Line(42);
    // Frame 7 can last several steps, so `attack` is cleared at once to keep the swing to a single
    // blow.
    if (code.Self(var::attack) && code.Call(builtin::floor, code.Self(var::image_index)) == kSwingLandFrame) {
        code.Self(var::attack) = 0;
        // Directions run counter-clockwise from the right, so 170 and 10 are left and right, each
        // tilted 10 degrees upwards.
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 170 : 10;
        code.Script(scr_enemy_attack, 40, 1, code.Self(var::attack_dir), 48, 48, 24);
    }
    code.Line(43);
    if (EnemyTemplate_AnimationEnded(code)) {
        code.Self(var::current_act) = Value::Int64(kGuardStand);
        // No decision is asked for here; it comes when this pause runs out in the standing state.
        code.Self(var::idle_timer) = kAfterSwingTimer;
    }
}

void SwordGuard_Block(GameCode& code, EnemyStepLocals& locals) {
    code.Line(50);
    if (EnemyTemplate_Show(code, locals)) Enemy_Sound(code, snd::snd_184, 1);
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kGuardRecover);
}

void SwordGuard_Recover(GameCode& code, EnemyStepLocals& locals) {
    code.Line(51);
    EnemyTemplate_Show(code, locals);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kGuardStand);
    code.Self(var::idle_timer) = kAfterRecoveryTimer;
    // Turns to the player whether or not it has been seen, unlike standing, which checks
    // `seen_player` first.
    FacePlayer(code);
}

void SwordGuard_RushLeadIn(GameCode& code, EnemyStepLocals& locals) {
    code.Line(52);
    EnemyTemplate_Show(code, locals);
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kGuardRushStart);
}

void SwordGuard_RushStart(GameCode& code, EnemyStepLocals& locals) {
    code.Line(53);
    if (EnemyTemplate_Show(code, locals)) Enemy_Sound(code, snd::snd_185, 1);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kGuardRush);
    // The rush counts this timer down, so it is loaded on the way in. Otherwise the rush would
    // inherit an old value and might end on its first step.
    code.Self(var::idle_timer) = kRushTimer;
}

void SwordGuard_Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(54);
    if (EnemyTemplate_Show(code, locals)) Enemy_Sound(code, snd::snd_180, 0.8);
    code.Self(var::shadow_use_ram) = 0;
    if (!EnemyTemplate_AnimationEnded(code)) return;
    // The body is made before the instance is destroyed, while its position and sprite are still
    // there to be used.
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
