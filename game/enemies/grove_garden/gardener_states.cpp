/*
 * Runs the gardener's behaviour as a state machine: current_act on the instance names the state,
 * and the Gardener_ functions here are one step of one state each. A state typically puts on its
 * sprite, sets the animation speed in the step's locals, and then counts idle_timer or watches
 * image_index to pick what follows. Standing and walking hand over to a decision helper when the
 * timer runs out, which leads to strolling, approaching or striking. Attacks and one-shot
 * animations come back to standing, some of them through the recovery. Dying may lead to the
 * rising state, which ends in standing too.
 */
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/grove_garden/gardener.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the gardener does in each state.
namespace vornak::game {
namespace {

constexpr double kGardenerSeenSpeed = 1.5;
constexpr double kGardenerReaimTimer = 8;
constexpr double kGardenerNearest = 24;
constexpr double kGardenerFarthest = 48;
constexpr double kGardenerUpDown = 24;
constexpr double kGardenerRestTimer = 30;
constexpr double kAttackAHitFrame = 11;
constexpr double kAttackBHitFrame = 5;
constexpr double kGhostHp = 30;
constexpr double kPlayerTookIt = 1;

void FaceThePlayer(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
}

/// The aimed direction of an attack: ahead of the facing.
Value AttackDirection(GameCode& code) {
    return code.Self(var::image_xscale) == kEnemyFacingLeft ? 180 : 0;
}

// Reached with idle_timer at or below zero. Without a player position it returns before the timer
// is refilled, so the decision is taken again on the next idle step.
void IdleDecision(GameCode& code) {
    if (code.Self(var::seen_player)) {
        Value px, py;
        if (!EnemyTemplate_PlayerAt(code, px, py)) return;
        code.Self(var::idle_timer) = 20;
        code.Self(var::current_act) = Value::Int64(kGardenerWalk);
        // Heads straight for the player at first; the walk's own decision, 20 timer units later,
        // replaces this with a point beside the player.
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
        return;
    }
    code.Self(var::idle_timer) = 90;
    // The timer is already back at 90 here, so a gardener that may not wander and holds no path
    // simply stands for another round.
    if (!code.Self(var::wandering_allowed) && code.Self(var::my_path) == -1) return;
    code.Self(var::current_act) = Value::Int64(kGardenerWalk);
    const Value homeX = code.Self(var::home_x), homeY = code.Self(var::home_y);
    if (code.Call(builtin::distance_to_point, homeX, homeY) < code.Self(var::go_home_distance))
        code.Self(var::direction) = code.Call(builtin::irandom, 360);
    else
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), homeX, homeY);
}

// In range at 24 to 48 pixels across and up to 24 up or down it strikes; else it closes in.
void WalkDecision(GameCode& code) {
    if (!code.Self(var::seen_player)) {
        // irandom(2) gives 0, 1 or 2, so the idle action comes up one time in three and plain
        // standing two times in three.
        if (code.Call(builtin::irandom, 2) != 1) {
            code.Self(var::idle_timer) = 90;
            code.Self(var::current_act) = Value::Int64(kGardenerIdle);
        } else {
            code.Self(var::current_act) = Value::Int64(kGardenerIdleAction);
        }
        return;
    }
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Self(var::idle_timer) = kGardenerReaimTimer;
    // The goal lies 32 across and 4 above the player, inside the strike band of 24 to 48 across
    // and 24 up or down, so arriving there allows an attack. Changing the band or this offset
    // means checking the other.
    GroveGarden_AimBeside(code, px, py, 32, 4);
    const Value across = code.Call(builtin::abs, px - code.Self(var::x));
    if (across <= kGardenerFarthest && across >= kGardenerNearest &&
        code.Call(builtin::abs, py - code.Self(var::y)) <= kGardenerUpDown) {
        // The attack's opening sound is played here, at the moment of choice, because the attack
        // states run on many steps and would repeat it.
        const Value act = code.Call(builtin::choose, kGardenerAttackA, kGardenerAttackB);
        code.Self(var::current_act) = Value::Int64(act.int32());
        if (act == kGardenerAttackA)
            Gardener_Sound(code, snd::snd_172, 0.9, 1.05, 0.85, 0.9);
        else
            Gardener_Sound(code, snd::snd_174, 0.95, 1.05, 0.85, 0.9);
        return;
    }
    // Out of range: the direction aimed above serves when the line is clear, and otherwise a path
    // is planned to the player.
    GroveGarden_PathOrStraight(code, px, py);
}

/// The one blow of an attack, on the first step whose whole frame is `frame`.
void Strike(GameCode& code, double frame, double distance, double width, double height, double gainLow,
            double gainHigh) {
    // The attack flag keeps it to one blow, since a frame lasts several steps: at speed 0.25,
    // applied twice over, the index grows by 0.5 a step at a delta of 1, so 11.0 and 11.5 both
    // floor to frame 11. The state must set the flag on entry.
    if (!code.Self(var::attack) || GroveGarden_Frame(code) != frame) return;
    code.Self(var::attack) = 0;
    code.Self(var::attack_dir) = AttackDirection(code);
    if (code.Script(scr_enemy_attack, 15, 1, code.Self(var::attack_dir), distance, width, height) ==
        kPlayerTookIt)
        Gardener_Sound(code, snd::snd_173, 0.97, 1.02, gainLow, gainHigh);
}

/// A one-shot state that, past its last frame (or at it, when `reached`), hands over to `next`.
void OneShot(GameCode& code, EnemyStepLocals& locals, int32_t act, bool reachedEnds, int32_t next,
             double idleTimer) {
    code.Self(var::shadow_use_ram) = 0;
    GroveGarden_Enter(code, act);
    locals.frameSpeed = 0.2;
    const Value last = code.Self(var::image_number) - 1;
    // For a sprite of 8 frames `last` is 7: with `reachedEnds` the state is over at 7.0, otherwise
    // the index has to pass 7, so the last frame stays in view a little longer.
    const bool ended = reachedEnds ? code.Self(var::image_index) >= last : code.Self(var::image_index) > last;
    if (!ended) return;
    code.Self(var::current_act) = Value::Int64(next);
    // idleTimer counts for a hand-over to standing alone; for another `next` the value is ignored
    // and that state sets its own timer.
    if (next == kGardenerIdle) code.Self(var::idle_timer) = idleTimer;
}

} // namespace

void Gardener_Idle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    code.Self(var::shadow_use_ram) = 1;
    GroveGarden_Enter(code, kGardenerIdle);
    locals.frameSpeed = 0.1;
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) <= 0) IdleDecision(code);
}

void Gardener_Walk(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    code.Self(var::shadow_use_ram) = 1;
    GroveGarden_Enter(code, kGardenerWalk);
    locals.frameSpeed = 0.15;
    if (code.Self(var::seen_player)) {
        locals.frameSpeed = 0.2;
        // move_speed belongs to the instance, so 1.5 stays in force on later steps, while the
        // animation speed beside it is chosen afresh each step.
        code.Self(var::move_speed) = kGardenerSeenSpeed;
    }
    code.Line(22);
    // The path step is split around the move: the begin script runs first, GlideMove then uses the
    // direction and speed, and the end script follows. my_path is read again after the move
    // because a path may have been dropped here.
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    GroveGarden_GlideMove(code, code.Self(var::move_speed));
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        // While a path is held the timer is reset before the countdown below, so the time spent
        // following the path does not add up towards a decision.
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
    code.Line(23);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) <= 0) WalkDecision(code);
}

void Gardener_AttackA(GameCode& code, EnemyStepLocals& locals) {
    code.Line(24);
    code.Self(var::shadow_use_ram) = 0;
    // Enter is true on the step the sprite is put on, so arming the blow and turning to the player
    // happen once. The facing then holds for the whole swing, and Strike takes its direction from
    // it.
    if (GroveGarden_Enter(code, kGardenerAttackA)) {
        code.Self(var::attack) = 1;
        FaceThePlayer(code);
    }
    locals.frameSpeed = 0.25;
    Strike(code, kAttackAHitFrame, 24, 24, 24, 0.5, 0.6);
    if (code.Self(var::image_index) > code.Self(var::image_number) - 1) {
        code.Self(var::current_act) = Value::Int64(kGardenerIdle);
        code.Self(var::idle_timer) = kGardenerRestTimer;
    }
}

// With `stuck` the attack ends in the recovery, two frames before its own end.
void Gardener_AttackB(GameCode& code, EnemyStepLocals& locals) {
    code.Line(25);
    code.Self(var::shadow_use_ram) = 0;
    if (GroveGarden_Enter(code, kGardenerAttackB)) {
        code.Self(var::attack) = 1;
        // irandom(1) gives 0 or 1, an even chance, drawn once on entry so that the outcome cannot
        // change in mid-attack.
        code.Self(var::stuck) = code.Call(builtin::irandom, 1);
        FaceThePlayer(code);
    }
    locals.frameSpeed = 0.25;
    Strike(code, kAttackBHitFrame, 26, 24, 18, 0.85, 0.9);
    const Value frames = code.Self(var::image_number);
    // With 12 frames a stuck attack leaves for the recovery at index 9, and a free one ends at 11.
    // The second test comes last, so standing wins if one step satisfies both.
    if (code.Self(var::image_index) >= frames - 3 && code.Self(var::stuck) == 1)
        code.Self(var::current_act) = Value::Int64(kGardenerRecovery);
    if (code.Self(var::image_index) >= frames - 1) {
        code.Self(var::current_act) = Value::Int64(kGardenerIdle);
        code.Self(var::idle_timer) = 15;
    }
}

void Gardener_IdleAction(GameCode& code, EnemyStepLocals& locals) {
    code.Line(26);
    OneShot(code, locals, kGardenerIdleAction, false, kGardenerRecovery, 0);
}

void Gardener_Recovery(GameCode& code, EnemyStepLocals& locals) {
    code.Line(27);
    OneShot(code, locals, kGardenerRecovery, true, kGardenerIdle, kGardenerRestTimer);
}

void Gardener_Alert(GameCode& code, EnemyStepLocals& locals) {
    code.Line(28);
    OneShot(code, locals, kGardenerAlert, true, kGardenerIdle, 10);
}

void Gardener_Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(29);
    code.Self(var::shadow_use_ram) = 0;
    // The death sound depends on this test running before Enter: once Enter has put the dying
    // sprite on, the two are equal and the sound is not played again.
    if (code.Self(var::sprite_index) != code.Self(var::sprite, kGardenerDying))
        Gardener_Sound(code, code.Script(scr_array_get_random_element, code.Self(var::audio_death)), 0.9, 1.1,
                       0.85, 0.95);
    GroveGarden_Enter(code, kGardenerDying);
    locals.frameSpeed = 0.15;
    // Either the instance is destroyed here or current_act becomes the rising state with 30 hit
    // points.
    if (EnemyTemplate_AnimationEnded(code)) GroveGarden_CorpseOrGhost(code, kGardenerRising, kGhostHp);
}

// It lies still on its last dying frame until its timer runs out, then plays the death backwards.
void Gardener_Rising(GameCode& code, EnemyStepLocals& locals) {
    code.Line(30);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::resurrect_timer) -= code.Global(var::delta);
    // No sprite is entered in this state, so the dying one stays on and a speed of zero freezes
    // it. The negative speed below rewinds it once the timer is out.
    locals.frameSpeed = 0;
    if (code.Self(var::resurrect_timer) <= 0) {
        code.Self(var::can_be_damaged) = 1;
        locals.frameSpeed = -0.1;
        code.Self(var::shadow_enemy) = 1;
    }
    // The state starts at the end of the dying animation, so this test fails until the rewind has
    // brought the index below 1.
    if (GroveGarden_Frame(code) <= 0) {
        code.Self(var::current_act) = Value::Int64(kGardenerIdle);
        code.Self(var::idle_timer) = kGardenerRestTimer;
    }
}

} // namespace vornak::game
