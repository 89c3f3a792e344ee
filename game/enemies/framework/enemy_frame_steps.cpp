/*
 * Shared building blocks for an enemy's set-up, hits, stand and walk states, and decisions. They
 * keep nothing of their own: everything passes through the instance's variables, chiefly
 * seen_player, idle_timer, my_path and current_act. A hit sets seen_player, and that flag moves
 * the later decision from strolling to the aware branch.
 */
#include "game/enemies/framework/enemy_frame_steps.h"

#include "game/registry/game_functions.h"

namespace vornak::game {

void EnemyFrame_CreateStart(GameCode& code, const EnemySetUp& setUp, bool pathFinding) {
    EnemyTemplate_CreateInit(code, setUp);
    code.Line(3);
    if (pathFinding) code.Script(scr_path_init, 0, 0, 0);
    code.Line(4);
    // Has to follow the parent's set-up, which writes 50 here, and precede the parent's Alarm 9,
    // which multiplies the value by the level's factor.
    code.Self(var::give_xp) = setUp.giveXp;
}

void EnemyFrame_Bleed(GameCode& code) {
    if (code.Self(var::shadow_enemy)) return;
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4, code.Self(var::damage_dir), 4, 24,
                1);
}

void EnemyFrame_NoticeByHit(GameCode& code) {
    // An enemy that is already aware keeps its running timer, so repeated hits do not bring its
    // next decision forward.
    if (code.Self(var::seen_player)) return;
    code.Self(var::seen_player) = 1;
    code.Self(var::idle_timer) = 0;
}

bool EnemyFrame_ShowHeld(GameCode& code, EnemyStepLocals& locals) {
    const bool entered = EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 0;
    return entered;
}

void EnemyFrame_Stand(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    EnemyTemplate_CountIdleTimer(code, locals);
}

void EnemyFrame_WalkOn(GameCode& code, EnemyStepLocals& locals, void (*footstep)(GameCode& code),
                       WalkOrder order) {
    code.Line(11);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    if (footstep != nullptr) footstep(code);
    if (order == WalkOrder::kPatrolFirst) code.Script(scr_enemy_patrol_path);
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    if (order == WalkOrder::kPathFirst) code.Script(scr_enemy_patrol_path);
    // Both glide scripts must return true before the plain move runs; when the first returns
    // false, the second is not called.
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall)) {
        code.Script(scr_moveto, code.Self(var::move_speed) * code.Global(var::delta),
                    code.Self(var::direction));
        // The sign is previous minus current: going from x 100 to 103 gives -1, so a positive
        // image_xscale faces left. A purely vertical move gives 0 and keeps the old facing.
        const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
        if (side != 0) code.Self(var::image_xscale) = side;
    }
    // my_path is read afresh, so a path ended or begun by the scripts above counts. Renewing the
    // timer on each such step keeps the walk going while a path is held.
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
}

void EnemyFrame_RiseOrEnd(GameCode& code, int32_t risingAct) {
    code.Line(14);
    code.Script(scr_enemy_create_dead_body);
    EnemyTemplate_RiseOrEnd(code, risingAct);
}

void EnemyFrame_AfterAnimation(GameCode& code, int32_t act, double idleTimer) {
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(act);
    code.Self(var::idle_timer) = idleTimer;
}

bool EnemyFrame_StrollOrFindPlayer(GameCode& code, Value& px, Value& py) {
    if (!EnemyFrame_StrollOrAware(code)) return false;
    const EnemyPoint player = EnemyTemplate_Player(code);
    px = player.x;
    py = player.y;
    return true;
}

bool EnemyFrame_StrollOrAware(GameCode& code) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return false;
    }
    if (!EnemyTemplate_PlayerExists(code)) return false;
    code.Self(var::idle_timer) = kEnemyAwareTimer;
    return true;
}

} // namespace vornak::game
