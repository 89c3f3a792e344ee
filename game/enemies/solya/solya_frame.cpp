#include "game/enemies/solya/solya_frame.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kResistanceImmune = 1;
constexpr int32_t kResistanceDoubled = 3;
constexpr int32_t kShadowOffXEntry = 10;
constexpr int32_t kShadowOffYEntry = 11;
constexpr double kUnawareTimer = 30;

void DeathCheck(GameCode& code, const SolyaKind& kind) {
    code.Line(3);
    if (kind.endsAsGhost) {
        EnemyTemplate_DeathCheck(code, kind.dyingAct, kind.risingAct);
        return;
    }
    if (code.Self(var::hp) <= 0) EnemyTemplate_StartDying(code, kind.dyingAct);
}

} // namespace

void SolyaFrame_CreateStart(GameCode& code, const EnemySetUp& setUp, bool pathFinding) {
    EnemyTemplate_CreateInit(code, setUp);
    code.Line(3);
    if (pathFinding) code.Script(scr_path_init, 0, 0, 0);
    code.Line(4);
    code.Self(var::give_xp) = setUp.giveXp;
}

void SolyaFrame_CreateResistances(GameCode& code) {
    code.Self(var::resistance, kResistanceImmune) = 1;
    code.Self(var::resistance, kResistanceDoubled) = -1;
}

void SolyaFrame_CreateAttackBox(GameCode& code, const SolyaAttackBox& box) {
    code.Line(8);
    code.Self(var::attack_width) = box.width;
    code.Self(var::attack_height) = box.height;
    code.Self(var::attack_width_hitbox) = box.hitboxWidth;
    code.Self(var::attack_height_hitbox) = box.hitboxHeight;
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * box.goalWidthShare;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * box.goalHeightShare;
    code.Self(var::attack_damage) = box.damage;
    code.Self(var::attack_image) = box.frame;
}

void SolyaFrame_Step(GameCode& code, const SolyaKind& kind) {
    code.Line(1);
    if (kind.shadowAsCopy)
        code.Script(scr_shadow_step);
    else
        EnemyTemplate_ShadowUpkeep(code);
    code.Line(2);
    if (EnemyTemplate_InView(code)) {
        EnemyTemplate_QueueDraw(code);
        if (kind.looks && EnemyTemplate_Sight(code) && kind.noticed != nullptr) kind.noticed(code);
    }
    // The death check comes before the hit reaction, so a killing hit is acted on in the next step.
    DeathCheck(code, kind);
    code.Line(4);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        kind.hit(code);
    }
    code.Line(5);
    EnemyStepLocals locals;
    EnemyTemplate_RunState(code, kind.states, locals);
    code.Line(6);
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    code.Line(7);
    if (!locals.animationEnded) return;
    kind.decide(code);
}

void SolyaFrame_Sound(GameCode& code, const Value& sound, double gain) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), gain);
}

void SolyaFrame_HurtSound(GameCode& code) {
    SolyaFrame_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
}

void SolyaFrame_Bleed(GameCode& code) {
    if (code.Self(var::shadow_enemy)) return;
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4, code.Self(var::damage_dir), 4, 24,
                1);
}

void SolyaFrame_NoticeByHit(GameCode& code) {
    if (code.Self(var::seen_player)) return;
    code.Self(var::seen_player) = 1;
    code.Self(var::idle_timer) = 0;
}

void SolyaFrame_Hurt(GameCode& code) {
    code.Script(scr_enemy_hurt);
    SolyaFrame_HurtSound(code);
    SolyaFrame_Bleed(code);
    SolyaFrame_NoticeByHit(code);
}

void SolyaFrame_HurtSpattered(GameCode& code) {
    code.Script(scr_enemy_hurt);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                code.Self(var::damage_direction_received), 4, 20, 1);
    SolyaFrame_HurtSound(code);
    SolyaFrame_NoticeByHit(code);
}

bool SolyaFrame_Enter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY) {
    const bool entered = EnemyTemplate_Show(code, locals);
    if (entered) {
        code.Self(var::shadow_array, kShadowOffXEntry) = shadowX;
        code.Self(var::shadow_array, kShadowOffYEntry) = shadowY;
    }
    code.Self(var::shadow_use_ram) = 0;
    return entered;
}

bool SolyaFrame_ShowHeld(GameCode& code, EnemyStepLocals& locals) {
    const bool entered = EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 0;
    return entered;
}

void SolyaFrame_Wait(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    SolyaFrame_Enter(code, locals, 0, 0);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void SolyaFrame_Stand(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    EnemyTemplate_CountIdleTimer(code, locals);
}

void SolyaFrame_WalkOn(GameCode& code, EnemyStepLocals& locals, void (*footstep)(GameCode& code)) {
    code.Line(11);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    if (footstep != nullptr) footstep(code);
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall)) {
        code.Script(scr_moveto, code.Self(var::move_speed) * code.Global(var::delta),
                    code.Self(var::direction));
        const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
        if (side != 0) code.Self(var::image_xscale) = side;
    }
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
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

bool SolyaFrame_StrikeDue(GameCode& code, double frame) {
    if (!code.Self(var::attack) || code.Call(builtin::floor, code.Self(var::image_index)) != frame)
        return false;
    code.Self(var::attack) = 0;
    return true;
}

Value SolyaFrame_Strike(GameCode& code, const SolyaStrike& strike) {
    code.Line(13);
    const bool facingLeft{code.Self(var::image_xscale) == 1};
    code.Self(var::attack_dir) = facingLeft ? strike.leftDirection : 180 - strike.leftDirection;
    return code.Script(scr_enemy_attack, strike.damage, 1, code.Self(var::attack_dir), strike.distance,
                       strike.width, strike.height);
}

void SolyaFrame_RiseOrEnd(GameCode& code, int32_t risingAct) {
    code.Line(14);
    code.Script(scr_enemy_create_dead_body);
    EnemyTemplate_RiseOrEnd(code, risingAct);
}

void SolyaFrame_EndAsBody(GameCode& code) {
    if (code.Self(var::shadow_enemy))
        code.Script(scr_enemy_ghost_die);
    else
        code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

void SolyaFrame_AfterAnimation(GameCode& code, int32_t act, double idleTimer) {
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(act);
    code.Self(var::idle_timer) = idleTimer;
}

bool SolyaFrame_StrollOrFindPlayer(GameCode& code, Value& px, Value& py) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return false;
    }
    if (!EnemyTemplate_PlayerAt(code, px, py)) return false;
    code.Self(var::idle_timer) = kSolyaAwareTimer;
    return true;
}

void SolyaFrame_ActWhenNear(GameCode& code, int32_t act, const Value& across, const Value& upDown) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        code.Self(var::current_act) = Value::Int64(kActIdle);
        code.Self(var::idle_timer) = kUnawareTimer;
        return;
    }
    code.Self(var::idle_timer) = kSolyaAwareTimer;
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py) && SolyaFrame_InReach(code, px, py, across, upDown))
        code.Self(var::current_act) = Value::Int64(act);
}

bool SolyaFrame_InReach(GameCode& code, const Value& px, const Value& py, const Value& across,
                        const Value& upDown) {
    return code.Call(builtin::abs, px - code.Self(var::x)) <= across &&
           code.Call(builtin::abs, py - code.Self(var::y)) <= upDown;
}

bool SolyaFrame_StrikeOrApproach(GameCode& code, const Value& px, const Value& py, int32_t strikeAct,
                                 const Value& across, const Value& upDown, const Value& beside,
                                 const Value& above, bool pathFinding) {
    code.Line(15);
    if (SolyaFrame_InReach(code, px, py, across, upDown)) {
        code.Self(var::current_act) = Value::Int64(strikeAct);
        EnemyTemplate_FacePlayer(code, px);
        return false;
    }
    code.Line(16);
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
