/*
 * Runs one step of an enemy described by a SolyaKind and supplies pieces for its states, hit
 * reactions and decisions. These work together through the instance's variables, chiefly
 * current_act, idle_timer and image_index, and through one EnemyStepLocals made afresh for each
 * step. The state is handed those locals, and the step then reads frameSpeed and animationEnded
 * from them to advance the animation and call for a decision.
 */
#include "game/enemies/solya/solya_frame.h"

#include "game/enemies/framework/enemy_sound.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

// The damage types, used as indices into resistance.
constexpr int32_t kResistanceImmune = 1;
constexpr int32_t kResistanceDoubled = 3;
constexpr int32_t kShadowOffXEntry = 10;
constexpr int32_t kShadowOffYEntry = 11;
constexpr double kUnawareTimer = 30;

} // namespace

void SolyaFrame_CreateResistances(GameCode& code) {
    code.Self(var::resistance, kResistanceImmune) = 1;
    code.Self(var::resistance, kResistanceDoubled) = -1;
}

void SolyaFrame_Step(GameCode& code, const SolyaKind& kind) {
    const EnemyFrame& frame = kind.frame;
    code.Line(1);
    EnemyFrame_ShadowStep(code, frame);
    EnemyFrame_Call(code, frame.everyStep);
    code.Line(2);
    // Only drawing and sight depend on the view; death, hits, states and animation go on outside
    // it.
    if (EnemyTemplate_InView(code)) {
        EnemyTemplate_QueueDraw(code);
        if (kind.looks) EnemyFrame_Sight(code, frame);
    }
    // The death check comes before the hit reaction, so a killing hit is acted on in the next step.
    code.Line(3);
    EnemyFrame_DeathCheck(code, frame);
    code.Line(4);
    if (code.Self(var::damaged)) {
        // Cleared before the reaction, so one raised flag gives one reaction.
        code.Self(var::damaged) = 0;
        EnemyFrame_Call(code, frame.hit);
    }
    EnemyFrame_Call(code, frame.beforeStates);
    code.Line(5);
    EnemyStepLocals locals;
    EnemyTemplate_RunState(code, frame.states, locals);
    code.Line(6);
    // Scaled by the frame time: a speed of 0.25 at a delta of 1.5 advances 0.375 of a frame.
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    EnemyFrame_Call(code, frame.afterAnimation);
    code.Line(7);
    // An act chosen here first runs in the next step, while one set by the hit reaction runs in
    // this one.
    if (locals.animationEnded) EnemyFrame_Call(code, frame.decide);
}

void SolyaFrame_HurtSound(GameCode& code) {
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
}

void SolyaFrame_Hurt(GameCode& code) {
    code.Script(scr_enemy_hurt);
    SolyaFrame_HurtSound(code);
    EnemyFrame_Bleed(code);
    EnemyFrame_NoticeByHit(code);
}

void SolyaFrame_HurtSpattered(GameCode& code) {
    code.Script(scr_enemy_hurt);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                code.Self(var::damage_direction_received), 4, 20, 1);
    SolyaFrame_HurtSound(code);
    EnemyFrame_NoticeByHit(code);
}

bool SolyaFrame_Enter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY) {
    const bool entered = EnemyTemplate_Show(code, locals);
    if (entered) {
        // Written only on entry, so an offset lasts until another state enters through here: the
        // whip hive's swing sets -33 and -8, and its wait puts back 0 and 0.
        code.Self(var::shadow_array, kShadowOffXEntry) = shadowX;
        code.Self(var::shadow_array, kShadowOffYEntry) = shadowY;
    }
    code.Self(var::shadow_use_ram) = 0;
    return entered;
}

void SolyaFrame_Wait(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    SolyaFrame_Enter(code, locals, 0, 0);
    EnemyTemplate_CountIdleTimer(code, locals);
}

bool SolyaFrame_FootstepDue(GameCode& code, double frame) {
    code.Line(12);
    if (code.Call(builtin::floor, code.Self(var::image_index)) != frame) {
        code.Self(var::step_sound) = 1;
        return false;
    }
    if (!code.Self(var::step_sound)) return false;
    code.Self(var::step_sound) = 0;
    return true;
}

void SolyaFrame_EndAsBody(GameCode& code) {
    if (code.Self(var::shadow_enemy))
        code.Script(scr_enemy_ghost_die);
    else
        code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

void SolyaFrame_ActWhenNear(GameCode& code, int32_t act, const Value& across, const Value& upDown) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        code.Self(var::current_act) = Value::Int64(kActIdle);
        code.Self(var::idle_timer) = kUnawareTimer;
        return;
    }
    // Set before the reach test, so a player out of reach still leaves a fresh wait before the
    // next look.
    code.Self(var::idle_timer) = kEnemyAwareTimer;
    Value px, py;
    // The position must be found first: px and py mean nothing when PlayerAt fails.
    if (EnemyTemplate_PlayerAt(code, px, py) && EnemyFrame_InReach(code, px, py, across, upDown))
        code.Self(var::current_act) = Value::Int64(act);
}

bool SolyaFrame_StrikeOrApproach(GameCode& code, const Value& px, const Value& py, int32_t strikeAct,
                                 const Value& across, const Value& upDown, const Value& beside,
                                 const Value& above, bool pathFinding) {
    code.Line(15);
    if (EnemyFrame_InReach(code, px, py, across, upDown)) {
        code.Self(var::current_act) = Value::Int64(strikeAct);
        EnemyTemplate_FacePlayer(code, px);
        return false;
    }
    code.Line(16);
    // 1 when the enemy is right of the player, -1 when left, 0 when level. With the player at 100,
    // the enemy at 200 and beside 60, the goal is 160; y grows downward, so subtracting above
    // raises it.
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    if (pathFinding) {
        EnemyTemplate_Approach(code, px + side * beside, py - above);
        return true;
    }
    code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                          px + side * beside, py - above);
    code.Self(var::current_act) = Value::Int64(kActWalk);
    return true;
}

} // namespace vornak::game
