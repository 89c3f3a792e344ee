/*
 * Plays the graveslave's four attacks, one function for each state, run with the template's step
 * locals. Entering a state arms it, frame tests then release the blows, leeches or spikes, and the
 * end of the animation closes it. What has to last from step to step lives on the instance: attack
 * as the armed flag, summon_state as the count of strikes done. The two swipes and the throw
 * report their end through locals.animationEnded, while the summon picks the next act itself.
 */
#include "game/enemies/gardens_undead/graveslave_attacks.h"
#include "game/enemies/framework/enemy_parent.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

// None of the attacks moves the graveslave. Each blow lands once per visit to its state: the
// frame test is "at or past", so a fast animation cannot step over it, and `attack` keeps it
// from landing twice.
namespace vornak::game {
namespace {

/// One blow of an attack: its frame, its box and the two directions it takes (facing left, else).
struct Blow {
    double frame;
    double damage;
    double blockable;
    double dirFacingLeft;
    double dirFacingRight;
    double distance;
    double width;
    double height;
};

constexpr Blow kSwipe{7, 10, 0, 180, 0, 98, 44, 43};
// Directions count anticlockwise from 0 at the right, with 90 up, so 155 and 25 both point 25
// degrees above level, one for each facing.
constexpr Blow kSwipeHeavy{11, 40, 1, 155, 25, 142, 52, 158};
// The index is the summon_state value a strike waits for, so the rows must stay in rising frame
// order; an early frame placed after a late one would be held back until the late one had landed.
constexpr Blow kStrikes[] = {
    {3, 40, 1, 180, 0, 96, 36, 36}, {10, 70, 1, 180, 0, 75, 36, 36}, {14, 40, 1, 195, 355, 90, 36, 36}};

constexpr double kHandForward = 54;
constexpr double kHandRise = 60;
constexpr double kAimPush = 0.25;
constexpr double kFanHalf = 22.5;
constexpr double kFanStep = 11.25;
constexpr double kThrowCooldown = 120;

constexpr double kSpikeForward = 100;
constexpr double kSpikeDrop = 17;
constexpr double kSummonShort = 32;
constexpr double kSummonCooldown = 180;
constexpr double kSummonWalkTimer = 20;
constexpr double kSummonWalkSpread = 10;

// The facing is read when the blow lands, not when the attack begins.
void Land(GameCode& code, const Blow& blow) {
    const bool left = code.Self(var::image_xscale) == kEnemyFacingLeft;
    code.Self(var::attack_dir) = left ? blow.dirFacingLeft : blow.dirFacingRight;
    code.Script(scr_enemy_attack, blow.damage, blow.blockable, code.Self(var::attack_dir), blow.distance,
                blow.width, blow.height);
}

// Only tests; the caller has to clear attack itself, or the blow would repeat on every later step
// of the animation.
bool Due(GameCode& code, double frame) {
    return code.Self(var::attack) && code.Self(var::image_index) >= Value(frame);
}

void Swing(GameCode& code, EnemyStepLocals& locals, const Blow& blow, double shadowX, double shadowY) {
    code.Line(1);
    if (EnemyTemplate_Enter(code, locals, shadowX, shadowY)) code.Self(var::attack) = 1;
    code.Line(2);
    if (Due(code, blow.frame)) {
        code.Self(var::attack) = 0;
        Land(code, blow);
    }
    code.Line(3);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// A fan of five leeches from the hand, aimed a quarter further from straight up than the player.
void Release(GameCode& code) {
    Value px, py;
    // With no player nothing is thrown, but the caller has already disarmed the throw, so it still
    // plays out and starts its cooldown.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    // A positive image_xscale puts the hand 54 to the left of the origin, a negative one to the
    // right.
    const Value hx = code.Self(var::x) - kHandForward * code.Self(var::image_xscale);
    const Value hy = code.Self(var::y) - kHandRise;
    Value aim = code.Call(builtin::point_direction, hx, hy, px, py);
    // A level player to the right gives aim 0, which differs from 90 by -90, so the aim becomes
    // -22.5, below level; to the left, 180 becomes 202.5. An aim of exactly 90 is unchanged.
    aim = aim + kAimPush * code.CallUncounted(builtin::angle_difference, aim, 90);
    // The offsets -22.5, -11.25, 0, 11.25 and 22.5 are exact in binary, so the closing <= reliably
    // includes the fifth leech.
    for (double offset = -kFanHalf; offset <= kFanHalf; offset += kFanStep) {
        const int32_t leech = code.Call(builtin::instance_create_layer, hx, hy, "Enemy_instances",
                                        obj::obj_enemy_leech_projectile)
                                  .int32();
        code.On(leech, var::direction) = aim + offset;
    }
}

void Spike(GameCode& code, const Value& cx, const Value& cy, double reach, const Value& dir, double chain) {
    const int32_t spike =
        code.Call(builtin::instance_create_layer, cx + code.Call(builtin::lengthdir_x, reach, dir),
                  cy + code.Call(builtin::lengthdir_y, reach, dir), "Enemy_instances",
                  obj::obj_enemy_graveslave_spikes)
            .int32();
    // The spike's Create event has already run by now, so these values replace whatever it set.
    code.On(spike, var::master) = code.Self(var::id);
    code.On(spike, var::direction) = dir;
    // Counts the successors, not the spike itself: 2 makes a chain of three, 3 a chain of four.
    code.On(spike, var::spikes_left) = chain;
}

// Strike 1 fans four chains about `direction`; strike 2 rings sixteen around the centre.
void RaiseSpikes(GameCode& code, int32_t strike) {
    const Value cx =
        code.Self(var::x) - kSpikeForward * code.Call(builtin::sign, code.Self(var::image_xscale));
    const Value cy = code.Self(var::y) + kSpikeDrop;
    if (strike == 0) {
        const Value first = code.Self(var::direction) - 67.5;
        // Gives offsets of -67.5, -22.5, 22.5 and 67.5 from direction. The limit lies midway
        // between the fourth and a fifth, so rounding cannot change the count.
        for (Value d = first; d < first + 157.5; d += 45)
            Spike(code, cx, cy, 48, d, 2);
    } else if (strike == 1) {
        for (double d = 0; d < 360; d += 22.5)
            Spike(code, cx, cy, 24, d, 3);
    }
}

} // namespace

void Graveslave_Swipe(GameCode& code, EnemyStepLocals& locals) {
    Swing(code, locals, kSwipe, -4, -4);
}

void Graveslave_SwipeHeavy(GameCode& code, EnemyStepLocals& locals) {
    Swing(code, locals, kSwipeHeavy, -9, -2);
}

void Graveslave_Throw(GameCode& code, EnemyStepLocals& locals) {
    code.Line(1);
    // Faces the player afresh on entry, because the hand's position in Release depends on the
    // facing.
    if (EnemyTemplate_Enter(code, locals, 0, -1)) {
        code.Self(var::attack) = 1;
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
    }
    code.Line(2);
    if (Due(code, 9)) {
        code.Self(var::attack) = 0;
        Release(code);
    }
    code.Line(3);
    if (EnemyTemplate_AnimationEnded(code)) {
        // The cooldown runs from the end of the animation, not from the release.
        code.Self(var::throw_timer) = kThrowCooldown;
        locals.animationEnded = true;
    }
}

void Graveslave_Summon(GameCode& code, EnemyStepLocals& locals) {
    code.Line(1);
    if (EnemyTemplate_Enter(code, locals, -21, -5)) {
        code.Self(var::summon_state) = 0;
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) {
            const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
            // Aims at a point 32 to the graveslave's side of the player and does so once, so the
            // first fan ignores later movement. Without a player the old direction stays.
            code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x),
                                                  code.Self(var::y), px + kSummonShort * side, py);
        }
    }
    // Strikes land in order, and a jump in the frame index loses none: going from 2 to 11 in one
    // step lands the first, raises summon_state to 1 and lands the second in the next pass.
    for (int32_t strike = 0; strike < 3; ++strike) {
        code.Line(2 + strike);
        if (code.Self(var::summon_state) == Value(strike) &&
            code.Self(var::image_index) >= Value(kStrikes[strike].frame)) {
            code.Self(var::summon_state) += 1;
            Land(code, kStrikes[strike]);
            RaiseSpikes(code, strike);
        }
    }
    code.Line(5);
    if (EnemyTemplate_AnimationEnded(code)) {
        // Walks for an idle_timer of 20 to 30, as irandom includes both ends, and leaves
        // locals.animationEnded alone.
        code.Self(var::current_act) = Value::Int64(kActWalk);
        code.Self(var::idle_timer) = kSummonWalkTimer + code.Call(builtin::irandom, kSummonWalkSpread);
        code.Self(var::attack) = 1;
        code.Self(var::summon_timer) = kSummonCooldown;
    }
}

} // namespace vornak::game
