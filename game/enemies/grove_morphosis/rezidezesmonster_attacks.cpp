/*
 * Runs the four attack states, each called step after step until its animation is over. On entry a
 * state resets its own counters, flags and cooldown, so one that was broken off starts afresh next
 * time; afterwards image_index decides when it moves, strikes or bursts. Claw and leap travel
 * along the direction chosen before they began and take their facing from it. Claw, leap and vomit
 * report their end through locals.animationEnded, while the scream sets the idle state itself.
 */
#include "game/enemies/grove_morphosis/rezidezesmonster_attacks.h"

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

/// One claw strike: its right-facing direction, damage, whether a block stops it, its box and
/// the frame from which it is struck.
struct RezidezesStrike {
    double direction, damage, blockable, distance, width, height, fromFrame;
};
// The strikes are taken in order, so fromFrame has to rise from row to row. The third cannot be
// blocked, in keeping with Rezidezes_Claw, which reacts to a parry of the first two alone.
constexpr RezidezesStrike kRezidezesClawStrikes[] = {
    {4, 35, 1, 84, 80, 37, 7}, {-45, 35, 1, 36, 125, 57, 16}, {-7, 40, 0, 80, 85, 50, 27}};
constexpr RezidezesStrike kRezidezesLeapStrike{-7, 15, 1, 90, 75, 50, 10};
// Bounds the loop over the strikes and so has to equal the number of rows above.
constexpr int32_t kRezidezesClawStrikeCount = 3;
/// The lunge impulses: the whole frame that sets one and its speed.
struct RezidezesLunge {
    double frame, push;
};
constexpr RezidezesLunge kRezidezesLunges[] = {{6, 3}, {14, 3}, {26, 2}};
constexpr double kRezidezesLungeDecay = 0.9;
constexpr double kRezidezesLungeRest = 0.05;
constexpr double kRezidezesLeapStartSpeed = 50;
constexpr double kRezidezesLeapMinSpeed = 3;
constexpr double kRezidezesLeapMoveFrame = 6;
constexpr double kRezidezesLeapContactDamage = 15;
constexpr double kRezidezesLeapCooldown = 120;
constexpr double kRezidezesScreamFrame = 12;
constexpr double kRezidezesScreamReach = 128;
constexpr double kRezidezesScreamSanity = 25;
constexpr double kRezidezesAfterScreamTimer = 30;
constexpr double kRezidezesVomitCooldown = 210;
constexpr double kRezidezesMouthAhead = 38;

// Claw and leap face the way they go: left for directions from 90 to 270.
void RezidezesFaceDirection(GameCode& code) {
    const Value direction = code.Self(var::direction);
    code.Self(var::image_xscale) = direction >= 90 && direction <= 270 ? 1 : -1;
}

// The strike's box, its direction mirrored only for a monster facing exactly left.
Value RezidezesStrikeBox(GameCode& code, const RezidezesStrike& strike) {
    // Facing left, 4 becomes 176 and -45 becomes 225, the same slope on the other side.
    code.Self(var::attack_dir) =
        code.Self(var::image_xscale) == 1 ? 180 - strike.direction : strike.direction;
    return code.Script(scr_enemy_attack, strike.damage, strike.blockable, code.Self(var::attack_dir),
                       strike.distance, strike.width, strike.height);
}

void RezidezesLungeStep(GameCode& code) {
    // Moves first and sets new impulses last, so a lunge begins on the step after its frame is
    // reached.
    if (code.Self(var::attack_push) > 0) {
        if (code.Script(scr_enemy_glide_wall))
            code.Script(scr_moveto, code.Self(var::attack_push) * code.Global(var::delta),
                        code.Self(var::direction));
        // With delta 1 a push of 3 moves 3 px, falls to 0.3, moves 0.3 px, falls to 0.03 and is
        // cut to 0. A long step that takes it below 0 ends there too.
        code.Self(var::attack_push) -=
            code.Self(var::attack_push) * kRezidezesLungeDecay * code.Global(var::delta);
        if (code.Self(var::attack_push) < kRezidezesLungeRest) code.Self(var::attack_push) = 0;
    }
    // While the animation stays on a lunge frame the push is set again on each step, so the decay
    // only shows once the frame has passed.
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    for (const RezidezesLunge& lunge : kRezidezesLunges)
        if (frame == lunge.frame) code.Self(var::attack_push) = lunge.push;
}

} // namespace

// A missed claw falls back on the body box; a parried first or second strike startles it.
void Rezidezes_Claw(GameCode& code, EnemyStepLocals& locals) {
    code.Line(30);
    if (EnemyTemplate_Enter(code, locals, -40, -8)) {
        code.Self(var::attack_state) = 0;
        code.Self(var::attack_push) = 0;
        RezidezesFaceDirection(code);
    }
    RezidezesLungeStep(code);
    Value result = 0;
    bool struck = false;
    for (int32_t i = 0; i < kRezidezesClawStrikeCount; ++i) {
        // attack_state names the next strike due and grows inside the loop, so a long step that
        // jumps past two frames lands both strikes at once, and the last result is the one kept.
        if (!(code.Self(var::attack_state) == i) ||
            code.Self(var::image_index) < kRezidezesClawStrikes[i].fromFrame)
            continue;
        struck = true;
        result = RezidezesStrikeBox(code, kRezidezesClawStrikes[i]);
        code.Self(var::attack_state) += 1;
    }
    if (struck) {
        if (result == 0) result = code.Script(scr_enemy_attack_with_offset, 30, 0, 0, 0, 40, 20, -15, 0);
        // attack_state has already moved on: it is 1 after the first strike, 2 after the second
        // and 3 after the third, which therefore never startles it.
        if (result == -1 && code.Self(var::attack_state) <= 2)
            code.Self(var::current_act) = Value::Int64(kRezidezesStartled);
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// From frame 6 it flies, slowing to a slide, and hurts on every step it touches the player.
void Rezidezes_Leap(GameCode& code, EnemyStepLocals& locals) {
    code.Line(31);
    if (EnemyTemplate_Enter(code, locals, -22, -4)) {
        code.Self(var::attack) = 1;
        code.Self(var::leap_speed) = kRezidezesLeapStartSpeed;
        code.Self(var::leap_timer) = kRezidezesLeapCooldown;
        RezidezesFaceDirection(code);
    }
    if (code.Self(var::image_index) >= kRezidezesLeapMoveFrame) {
        if (code.Script(scr_enemy_glide_wall))
            code.Script(scr_moveto, code.Self(var::leap_speed) * code.Global(var::delta),
                        code.Self(var::direction));
        // With delta 1 the steps are 50, 25, 12.5, 6.25 and 3.125 px, then 3 px each until the
        // animation ends.
        code.Self(var::leap_speed) = code.Call(builtin::max, kRezidezesLeapMinSpeed,
                                               code.Self(var::leap_speed) - code.Self(var::leap_speed) * 0.5 *
                                                                                code.Global(var::delta));
        if (code.Call(builtin::instance_place, code.Self(var::x), code.Self(var::y), obj::obj_player) !=
            kNoone)
            code.Script(scr_player_hurt, kRezidezesLeapContactDamage, 0);
    }
    // The flag makes this strike happen once, apart from the contact damage above, which has no
    // such limit.
    if (code.Self(var::attack) && code.Self(var::image_index) >= kRezidezesLeapStrike.fromFrame) {
        code.Self(var::attack) = 0;
        RezidezesStrikeBox(code, kRezidezesLeapStrike);
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// Its effects show wherever the player is; only a player near it loses sanity.
void Rezidezes_Scream(GameCode& code, EnemyStepLocals& locals) {
    code.Line(32);
    if (EnemyTemplate_Enter(code, locals, 0, 0)) {
        code.Self(var::attack) = 1;
        // Cleared at the start, not the end, so a loud noise during the scream can startle the
        // monster again.
        code.Self(var::counter_scream) = 0;
    }
    if (code.Self(var::attack) && code.Self(var::image_index) >= kRezidezesScreamFrame) {
        const Value x = code.Self(var::x), y = code.Self(var::y);
        code.Script(scr_effect_create, x, y - 24, spr::spr_1657, 0, 999, 0.5, 1);
        code.Script(scr_effect_create, x, y, spr::spr_1656, 0, 999, 0.5, 1);
        code.Self(var::attack) = 0;
        // The existence test has to come first, because the distance reads the player's position.
        if (code.Call(builtin::instance_exists, obj::obj_player) &&
            code.Call(builtin::distance_to_point, code.On(obj::obj_player, var::x),
                      code.On(obj::obj_player, var::y)) < kRezidezesScreamReach)
            code.Script(scr_player_hurt_sanity, kRezidezesScreamSanity);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kActIdle);
    code.Self(var::idle_timer) = kRezidezesAfterScreamTimer;
}

// Frames 7 to 11 play once a burst, as many times as bursts were drawn on entry.
void Rezidezes_Vomit(GameCode& code, EnemyStepLocals& locals) {
    code.Line(33);
    if (EnemyTemplate_Enter(code, locals, 0, 0)) {
        code.Self(var::attack) = 1;
        code.Self(var::vomit_amount) = code.Call(builtin::irandom_range, 3, 5);
        code.Self(var::vomit_timer) = kRezidezesVomitCooldown;
    }
    // With three bursts drawn, the count falls to 2, 1 and 0 as they leave. The flag stops a
    // second burst on the frames that follow.
    if (code.Self(var::attack) && code.Self(var::image_index) >= code.Self(var::vomit_image_start)) {
        code.Self(var::attack) = 0;
        code.Self(var::vomit_amount) -= 1;
        // Facing right is image_xscale -1, so the burst starts 38 px to the side the monster
        // faces.
        const double ahead =
            code.Self(var::image_xscale) == -1 ? kRezidezesMouthAhead : -kRezidezesMouthAhead;
        code.Script(scr_poison_burst_create, code.Self(var::x) + ahead, code.Self(var::y), 4, 5, 9,
                    code.Call(builtin::random_range, 0.3, 0.4), 600, 5,
                    code.Call(builtin::random_range, 5, 9));
    }
    // Standing after the burst, the rewind re-arms it for the next step. Once the count is 0 the
    // animation runs on past frame 11 to its end.
    if (code.Self(var::image_index) >= code.Self(var::vomit_image_end) && code.Self(var::vomit_amount) > 0) {
        code.Self(var::attack) = 1;
        code.Self(var::image_index) = code.Self(var::vomit_image_start);
    }
    if (EnemyTemplate_AnimationEnded(code) && code.Self(var::vomit_amount) <= 0) locals.animationEnded = true;
}

} // namespace vornak::game
