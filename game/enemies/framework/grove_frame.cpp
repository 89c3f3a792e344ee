/*
 * Runs one step of a Grove enemy as a fixed sequence around its type's hooks and state table, and
 * supplies the set-up and the small helpers for states and decisions. GroveFrame_Step passes one
 * EnemyStepLocals to the running state, and the frame speed and end flag left in it drive the
 * animation and the decision. What must outlast the step, such as `current_act` and `damaged`,
 * lives in the instance's own variables.
 */
#include "game/enemies/framework/grove_frame.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

// A shadow enemy keeps the view flag it had when it rose, unless its type steps its shadow on.
bool ShadowAndView(GameCode& code, const EnemyFrame& frame) {
    code.Line(1);
    if (frame.shadowAlways || !code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
    EnemyFrame_Call(code, frame.everyStep);
    code.Line(2);
    // With `shadowAlways` the shadow step has run above, so its stored flag is read instead of
    // testing the view.
    if (!frame.shadowAlways) return EnemyTemplate_InView(code);
    const bool inView{code.Self(var::shadow_inview)};
    return inView;
}

void Hit(GameCode& code, const GroveKind& kind) {
    code.Line(4);
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    if (kind.bloodFirst)
        code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                    code.Self(var::damage_direction_received), 4, 20, 1);
    EnemyFrame_Call(code, kind.hitBeforeSound);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), code.Self(var::x),
                code.Self(var::y), code.Call(builtin::random_range, kind.hurtPitchLow, kind.hurtPitchHigh),
                0.9);
    EnemyFrame_Call(code, kind.frame.hit);
    // `bloodFirst` picks one of two bleeds, so a hit never makes both.
    if (!kind.bloodFirst) EnemyFrame_Bleed(code);
    EnemyFrame_NoticeByHit(code);
}

} // namespace

void GroveFrame_Create(GameCode& code, const EnemySetUp& setUp, bool pathFinding) {
    EnemyFrame_CreateStart(code, setUp, pathFinding);
    code.Self(var::uses_deactivation) = 1;
    EnemyTemplate_CreateCopies(code, setUp);
}

void GroveFrame_Step(GameCode& code, const GroveKind& kind) {
    const EnemyFrame& frame = kind.frame;
    if (ShadowAndView(code, frame)) {
        EnemyTemplate_QueueDraw(code);
        EnemyFrame_Sight(code, frame);
    }
    // The death check comes before the hit, so a killing hit is acted on in the next step.
    code.Line(3);
    EnemyFrame_DeathCheck(code, frame);
    if (code.Self(var::damaged)) Hit(code, kind);
    EnemyFrame_Call(code, frame.beforeStates);
    code.Line(5);
    // Made anew each step, so an ended animation is not carried into the next one.
    EnemyStepLocals locals;
    code.Line(6);
    EnemyTemplate_RunState(code, frame.states, locals);
    code.Line(7);
    // Advanced after the state, whose frame tests therefore see the old frame; speed 0.4 at delta
    // 2 adds 0.8.
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    EnemyFrame_Call(code, frame.afterAnimation);
    code.Line(8);
    if (!locals.animationEnded || frame.decide == nullptr) return;
    if (EnemyFrame_StrollOrAware(code)) frame.decide(code);
}

// On false the act is untouched, so the caller can go on to test another.
bool GroveFrame_RestAfter(GameCode& code, int32_t act) {
    if (code.Self(var::current_act) != act) return false;
    code.Self(var::current_act) = Value::Int64(kActIdle);
    return true;
}

void GroveFrame_Stand(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    EnemyFrame_ShowHeld(code, locals);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void GroveFrame_Walk(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, nullptr);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void GroveFrame_WalkPatrolFirst(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, nullptr, WalkOrder::kPatrolFirst);
    EnemyTemplate_CountIdleTimer(code, locals);
}

// With a width goal of 56 and the player at x 100, an enemy at 200 heads for 156 and one at 40 for
// 44; at equal x the side is 0 and the goal lies straight above.
void GroveFrame_HeadBeside(GameCode& code, const Value& px, const Value& py) {
    code.Line(31);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value side = code.Call(builtin::sign, x - px);
    code.Self(var::direction) =
        code.Call(builtin::point_direction, x, y, px + side * code.Self(var::attack_width_goal),
                  py - code.Self(var::attack_height_goal));
    code.Self(var::current_act) = Value::Int64(kActWalk);
}

bool GroveFrame_WallBetween(GameCode& code, const Value& px, const Value& py) {
    return code.Script(scr_collision_line_grid, code.Self(var::x), code.Self(var::y), px, py).at(0) == 0;
}

// A base of 180 with a rise of 0.5 is 90 degrees from up and gives 135; a base of 0 gives 45.
Value GroveFrame_Blow(GameCode& code, const GroveBlow& blow, const Value& base) {
    const Value direction = base - code.CallUncounted(builtin::angle_difference, base, 90) * blow.rise;
    return code.Script(scr_enemy_attack, blow.damage, blow.blockable, direction, blow.distance, blow.width,
                       blow.height);
}

void GroveFrame_FaceTheWayMoved(GameCode& code) {
    // Moving right makes the difference negative, so an `image_xscale` of -1 faces right.
    const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (side != 0) code.Self(var::image_xscale) = side;
}

} // namespace vornak::game
