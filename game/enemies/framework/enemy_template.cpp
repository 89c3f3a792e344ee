/*
 * Builds an enemy's starting variables and then runs its step as a fixed sequence around a table
 * of states keyed by current_act. Nearly all state lives on the instance behind GameCode; only the
 * frame speed and the animation-ended flag travel in EnemyStepLocals, from the state that ran to
 * the end of the same step. Idle and walk raise that flag when idle_timer runs out, and the step
 * then strolls, pauses or calls the type's decision, which sets up later steps. Set-up has to
 * store health and the sight period before the start copies are taken, because rising and looking
 * read those copies later.
 */
#include "game/enemies/framework/enemy_template.h"

#include <algorithm>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

// The idle timers are counted down by the global delta, so they are lengths of time and match a
// number of steps only while delta is 1.
constexpr double kSightIdleTimer = 10;
constexpr double kRisenIdleTimer = 30;
constexpr double kAfterAttackTimer = 10;
constexpr double kChaseFrameBonus = 0.1;
constexpr double kRisenHealthShare = 1.25;
// These two slots of shadow_array hold the offsets in use; shadow_off_x and shadow_off_y keep the
// resting values they are rebuilt from.
constexpr int32_t kShadowOffXEntry = 10;
constexpr int32_t kShadowOffYEntry = 11;

// The timers, the queued draw and the sight test run only in view, so an enemy off screen costs
// little and its cooldowns wait for the player.
void ViewBlock(GameCode& code, const EnemyKind& kind) {
    code.Line(3);
    const Value delta = code.Global(var::delta);
    // A timer may end slightly below zero (0.5 less a delta of 1 leaves -0.5) and then stays
    // there, so users should test for <= 0 and not for equality.
    for (const int32_t timer : kind.timers)
        if (code.Self(timer) > 0) code.Self(timer) -= delta;
    EnemyTemplate_QueueDraw(code);
    EnemyFrame_Sight(code, kind.frame);
}

// The hit lands after the death check, so a killing blow is acted on in the next step.
void HurtReaction(GameCode& code, const EnemyKind& kind) {
    code.Line(7);
    if (!code.Self(var::damaged)) return;
    // Cleared before the reaction so that one blow is answered once.
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_blood_create, x, y, kind.bloodCount, code.Self(var::damage_direction_received),
                kind.bloodSpeed, kind.bloodSpread, 1);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        // With the timer at 0, an idle or walking state run later in this step ends at once, so
        // the enemy can answer the blow without waiting out its pause.
        code.Self(var::idle_timer) = 0;
    }
    EnemyFrame_Call(code, kind.frame.hit);
}

// Acts only on a step whose state raised animationEnded. An enemy that has not noticed the player
// strolls and keeps the timer CountIdleTimer loaded; one that has gets the short pause instead.
// The timer is set before the decision runs, so a decision may replace it.
void DecisionHandOver(GameCode& code, const EnemyKind& kind, EnemyStepLocals& locals) {
    code.Line(16);
    if (!locals.animationEnded) return;
    locals.animationEnded = false;
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return;
    }
    code.Self(var::idle_timer) = kAfterAttackTimer;
    const Value act = code.Self(var::current_act);
    if (std::any_of(kind.attackActs.begin(), kind.attackActs.end(),
                    [&](int32_t a) { return act == Value(a); })) {
        // After an attack the enemy idles first and decides only when that pause ends: at a delta
        // of 1, the timer of 10 reaches 0 on the tenth idle step.
        code.Self(var::current_act) = Value::Int64(kActIdle);
        return;
    }
    if (EnemyTemplate_PlayerExists(code)) EnemyFrame_Call(code, kind.frame.decide);
}

} // namespace

bool EnemyTemplate_InView(GameCode& code) {
    if (code.Self(var::shadow_inview)) return true;
    // The script is asked only for shadow enemies; for others the flag alone decides.
    return code.Self(var::shadow_enemy) && code.Script(scr_inview);
}

// A shadow enemy keeps no shadow: its view flag stays as the last shadow step left it.
void EnemyTemplate_ShadowUpkeep(GameCode& code) {
    if (!code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
}

// Rising counts only when the type has such a state, hence the kNoAct test first. While an
// ordinary enemy is dying its hp stays at or below 0, so repeated checks just set the same dying
// state again, which does not restart its animation.
void EnemyTemplate_DeathCheck(GameCode& code, int32_t dyingAct, int32_t resurrectAct) {
    if (code.Self(var::hp) > 0) return;
    const bool rising = resurrectAct != kNoAct && code.Self(var::current_act) == Value(resurrectAct);
    if (!code.Self(var::shadow_enemy) && !rising) {
        EnemyTemplate_StartDying(code, dyingAct);
        return;
    }
    code.Call(builtin::instance_destroy);
    // instance_destroy does not end the running event, so this call still executes for the enemy.
    code.Script(scr_enemy_ghost_die);
}

void EnemyTemplate_StartDying(GameCode& code, int32_t dyingAct) {
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::current_act) = Value::Int64(dyingAct);
}

void EnemyTemplate_CountIdleTimer(GameCode& code, EnemyStepLocals& locals) {
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) <= 0) {
        // Reloaded at once so that the timer does not fire again on the next step. update_distance
        // is also the countdown LookDue uses, so the value varies while the player is unnoticed.
        code.Self(var::idle_timer) = code.Self(var::update_distance);
        locals.animationEnded = true;
    }
}

// Unlike EnemyTemplate_Enter, this leaves the shadow's offsets and its live-shadow flag alone. The
// act number indexes both the sprite and the speed table, so the two must have an entry for it.
bool EnemyTemplate_Show(GameCode& code, EnemyStepLocals& locals) {
    const int32_t act = code.Self(var::current_act).Get().int32();
    const bool entered = !code.Script(scr_change_sprite, code.Self(var::sprite, act));
    locals.frameSpeed = code.Self(var::anim_speed, act);
    return entered;
}

bool EnemyTemplate_Blocks(GameCode& code, int32_t swingAct, double swingGuardFrame) {
    // Equal values still block; only a greater damage_block breaks the guard.
    if (code.Self(var::damage_block) > code.Self(var::block_resistance)) return false;
    // With a swingGuardFrame of 3 the swing is open at image_index 3.0 and can block from just
    // above it, such as 3.2.
    if (code.Self(var::current_act) == swingAct && !(code.Self(var::image_index) > swingGuardFrame))
        return false;
    // Has to precede the read of the player's facing below, which needs an instance to read from.
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return false;
    return code.On(obj::obj_player, var::image_xscale) == code.Self(var::image_xscale);
}

void EnemyTemplate_GuardedBlow(GameCode& code, int32_t swingAct, double swingGuardFrame, int32_t blockAct) {
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = 0;
    }
    if (EnemyTemplate_Blocks(code, swingAct, swingGuardFrame)) {
        // Returning here skips the sound, the blood and the hurt routine, so a block leaves no
        // trace but the new state and the noticed player.
        code.Self(var::damage_received) = 0;
        code.Self(var::current_act) = Value::Int64(blockAct);
        return;
    }
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    if (!code.Self(var::shadow_enemy))
        code.Script(scr_blood_create, x, y, 4, code.Self(var::damage_dir), 4, 24, 1);
    code.Script(scr_enemy_hurt);
}

// The order matters: CreateCopies reads back hp and update_distance, which the init call must have
// set by then.
void EnemyTemplate_CreateStart(GameCode& code, const EnemySetUp& setUp) {
    EnemyTemplate_CreateInit(code, setUp);
    EnemyTemplate_CreatePathAndFlags(code);
    code.Self(var::give_xp) = setUp.giveXp;
    EnemyTemplate_CreateCopies(code, setUp);
}

void EnemyTemplate_CreatePathAndFlags(GameCode& code) {
    code.Line(3);
    code.Script(scr_path_init, 0, 0, 0);
    code.Line(4);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::wandering_allowed) = 1;
}

void EnemyTemplate_CreateInit(GameCode& code, const EnemySetUp& setUp) {
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, setUp.hp, setUp.updateDistance, setUp.attackDistance, setUp.goHomeDistance,
                setUp.viewSize);
}

void EnemyTemplate_CreateCopies(GameCode& code, const EnemySetUp& setUp) {
    EnemyTemplate_CreateStartValues(code);
    code.Line(6);
    code.Self(var::current_act) = Value::Int64(kActIdle);
    code.Self(var::move_speed) = setUp.moveSpeed;
}

void EnemyTemplate_CreateStartValues(GameCode& code) {
    code.Line(5);
    // RiseOrEnd computes the risen health from original_hp, and Sight restarts its countdown from
    // original_update_distance, since both live values change during play.
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Self(var::idle_timer) = code.Self(var::update_distance);
}

void EnemyTemplate_CreateStates(GameCode& code, std::span<const double> sprites,
                                std::span<const double> speeds) {
    code.Line(7);
    // The position in the span is the state number, so entries must follow the numbering of the
    // acts. The two spans are walked separately and may differ in length.
    for (size_t i = 0; i < sprites.size(); ++i)
        code.Self(var::sprite, static_cast<int32_t>(i)) = sprites[i];
    for (size_t i = 0; i < speeds.size(); ++i)
        code.Self(var::anim_speed, static_cast<int32_t>(i)) = speeds[i];
}

void EnemyTemplate_CreateShadow(GameCode& code, double offX, double offY) {
    code.Line(9);
    code.Self(var::shadow_off_x) = offX;
    code.Self(var::shadow_off_y) = offY;
    // Fills the live slots too, so the shadow is placed correctly before any state is entered.
    code.Self(var::shadow_array, kShadowOffXEntry) = code.Self(var::shadow_off_x);
    code.Self(var::shadow_array, kShadowOffYEntry) = code.Self(var::shadow_off_y);
}

void EnemyTemplate_CreateSounds(GameCode& code, std::span<const EnemyFrameSound> sounds) {
    code.Line(10);
    for (const EnemyFrameSound& s : sounds)
        code.Script(scr_enemy_add_sound, s.sound, s.sprite, s.frame, s.gain, s.pitch);
}

// The view block and the death check come before the state runs, so a death found here already
// selects the dying state for this step. The hooks in kind.frame are called at fixed points
// between these parts, and one that changes current_act before RunState affects this step, while a
// later one affects the next.
void EnemyTemplate_Step(GameCode& code, const EnemyKind& kind) {
    code.Line(1);
    EnemyFrame_ShadowStep(code, kind.frame);
    EnemyFrame_Call(code, kind.frame.everyStep);
    code.Line(2);
    if (EnemyTemplate_InView(code)) ViewBlock(code, kind);
    code.Line(6);
    EnemyFrame_DeathCheck(code, kind.frame);
    HurtReaction(code, kind);
    EnemyFrame_Call(code, kind.frame.beforeStates);
    code.Line(8);
    EnemyStepLocals locals;
    code.Line(9);
    EnemyTemplate_RunState(code, kind.frame.states, locals);
    code.Line(15);
    // Advanced after the state, so states test the frame that was reached on the previous step. A
    // speed of 0.2 at a delta of 1.5 adds 0.3 frames.
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    EnemyFrame_Call(code, kind.frame.afterAnimation);
    DecisionHandOver(code, kind, locals);
    code.Line(18);
    code.Script(scr_enemy_sounds_step);
}

bool EnemyTemplate_Enter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY) {
    code.Line(10);
    const int32_t act = code.Self(var::current_act).Get().int32();
    const bool entered = !code.Script(scr_change_sprite, code.Self(var::sprite, act));
    if (entered) {
        // Offsets are added to the resting values, not to the live ones, so they do not pile up
        // from state to state: resting 2 with a state offset of 3 gives 5, and the next state with
        // 0 gives 2 again.
        code.Self(var::shadow_array, kShadowOffXEntry) = code.Self(var::shadow_off_x) + shadowX;
        code.Self(var::shadow_array, kShadowOffYEntry) = code.Self(var::shadow_off_y) + shadowY;
    }
    locals.frameSpeed = code.Self(var::anim_speed, act);
    code.Self(var::shadow_use_ram) = 0;
    return entered;
}

void EnemyTemplate_Idle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(11);
    EnemyTemplate_Enter(code, locals, 0, 0);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void EnemyTemplate_Walk(GameCode& code, EnemyStepLocals& locals) {
    EnemyTemplate_ChaseWalk(code, locals, 0);
}

void EnemyTemplate_ChaseWalk(GameCode& code, EnemyStepLocals& locals, double chaseBonus) {
    code.Line(12);
    EnemyTemplate_Enter(code, locals, 0, 0);
    Value speed = code.Self(var::move_speed);
    // A bonus of 0 means a plain walk, so the quicker legs are skipped as well; the leg bonus is
    // fixed and does not grow with chaseBonus.
    if (chaseBonus != 0 && code.Self(var::seen_player)) {
        locals.frameSpeed += kChaseFrameBonus;
        speed += chaseBonus;
    }
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    EnemyTemplate_GlideOn(code, speed);
    // The path is tested again because the calls above may have ended it or begun one. Setting the
    // timer on every step with a path keeps the walk from timing out: 20 less one delta stays well
    // above 0 until the path is gone.
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
    EnemyTemplate_CountIdleTimer(code, locals);
}

void EnemyTemplate_GlideOn(GameCode& code) {
    EnemyTemplate_GlideOn(code, code.Self(var::move_speed));
}

void EnemyTemplate_GlideOn(GameCode& code, const Value& speed) {
    // The wall test is not run when the first one fails, and either failure skips both the move
    // and the turn.
    if (!code.Script(scr_enemy_glide_enemy) || !code.Script(scr_enemy_glide_wall)) return;
    code.Script(scr_moveto, speed * code.Global(var::delta), code.Self(var::direction));
    // Moving left makes xprevious - x positive, giving 1, the scale for facing left. A purely
    // vertical move gives 0 and keeps the facing.
    const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (side != 0) code.Self(var::image_xscale) = side;
}

// The corpse keeps the enemy's resting shadow, not the last frame's.
void EnemyTemplate_Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(13);
    EnemyTemplate_Enter(code, locals, 0, 0);
    if (code.Self(var::image_index) < code.Self(var::image_number) - 1) return;
    // Read from the enemy while it is still the one being worked on; the corpse gets them before
    // the enemy is destroyed.
    const Value offX = code.Self(var::shadow_off_x), offY = code.Self(var::shadow_off_y);
    const int32_t corpse = code.Script(scr_enemy_create_dead_body).int32();
    code.On(corpse, var::shadow_array, kShadowOffXEntry) = offX;
    code.On(corpse, var::shadow_array, kShadowOffYEntry) = offY;
    code.Call(builtin::instance_destroy);
}

// The corpse is returned so that the caller can adjust it, but by then the enemy has either
// entered risingAct or been destroyed.
Value EnemyTemplate_DyingMayRise(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY,
                                 int32_t risingAct) {
    code.Line(13);
    EnemyTemplate_Enter(code, locals, shadowX, shadowY);
    if (!EnemyTemplate_AnimationEnded(code)) return kNoone;
    const Value corpse = code.Script(scr_enemy_create_dead_body);
    EnemyTemplate_RiseOrEnd(code, risingAct);
    return corpse;
}

void EnemyTemplate_RiseOrEnd(GameCode& code, int32_t risingAct) {
    if (!code.Script(scr_enemy_ghost_chance)) {
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Self(var::current_act) = Value::Int64(risingAct);
    code.Self(var::can_be_damaged) = 0;
    // A start of 80 gives 100. Being above 0 again also keeps the next death check from ending the
    // rise.
    code.Self(var::hp) = code.Self(var::original_hp) * kRisenHealthShare;
    code.Self(var::y) -= 1;
    code.Script(scr_shadow_destroy);
}

// The death animation plays backwards at its own pace, whatever the frame time.
void EnemyTemplate_Resurrect(GameCode& code, EnemyStepLocals& locals) {
    code.Line(14);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::resurrect_timer) -= code.Global(var::delta);
    // Nothing moves until the timer runs out. No sprite is put on here, so the dying sprite left
    // at its last frame is the one wound back: from frame 7 at a speed of 0.25 it takes 28 steps.
    // From the first of these the enemy can be hit and counts as a shadow, so its next death is
    // final.
    if (code.Self(var::resurrect_timer) <= 0) {
        code.Self(var::can_be_damaged) = 1;
        code.Self(var::shadow_enemy) = 1;
        // Stops the step's own advance from working against the rewind below.
        locals.frameSpeed = 0;
        const int32_t act = code.Self(var::current_act).Get().int32();
        code.Self(var::image_index) -= code.Self(var::anim_speed, act);
    }
    if (code.Self(var::image_index) <= 0) {
        code.Self(var::current_act) = Value::Int64(kActIdle);
        code.Self(var::idle_timer) = kRisenIdleTimer;
    }
}

// Reads the player without checking, so call it only while one exists. The heading goes to (tx,
// ty), but a path leads to the player's own grid cell.
void EnemyTemplate_Approach(GameCode& code, const Value& tx, const Value& ty) {
    code.Line(17);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::direction) = code.Call(builtin::point_direction, x, y, tx, ty);
    code.Self(var::current_act) = Value::Int64(kActWalk);
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    const Value line = code.Script(scr_collision_line_grid, x, y, px, py);
    // With a clear line the old path is ended, or the walk would go on following it instead of the
    // new heading.
    if (line.at(0) == 0)
        code.Script(scr_enemy_path_init, code.On(obj::obj_player, var::grid_pos_x),
                    code.On(obj::obj_player, var::grid_pos_y));
    else
        code.Script(scr_enemy_path_end);
}

void EnemyTemplate_RunState(GameCode& code, std::span<const EnemyState> states, EnemyStepLocals& locals) {
    // Copied once, so a state that changes current_act hands over on the next step and no second
    // state runs in this one.
    const Value act = code.Self(var::current_act);
    const auto state =
        std::find_if(states.begin(), states.end(), [&](const EnemyState& s) { return act == Value(s.act); });
    if (state != states.end()) state->run(code, locals);
}

void EnemyTemplate_QueueDraw(GameCode& code) {
    code.Line(4);
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
}

// Each call takes time off the countdown, so call it once a step.
bool EnemyTemplate_LookDue(GameCode& code) {
    code.Line(5);
    if (code.Self(var::seen_player)) return false;
    code.Self(var::update_distance) -= code.Global(var::delta);
    return code.Self(var::update_distance) <= 0;
}

bool EnemyTemplate_Look(GameCode& code) {
    return static_cast<bool>(code.Script(scr_enemy_see_player, code.Self(var::attack_distance),
                                         code.Self(var::view_size), code.Self(var::direction)));
}

bool EnemyTemplate_Sight(GameCode& code, bool setsIdleTimer) {
    if (!EnemyTemplate_LookDue(code)) return false;
    const bool seen = EnemyTemplate_Look(code);
    if (seen) {
        code.Self(var::seen_player) = 1;
        if (setsIdleTimer) code.Self(var::idle_timer) = kSightIdleTimer;
    }
    // Restarted whether or not the player was seen; otherwise a failed look would be repeated on
    // every step.
    code.Self(var::update_distance) = code.Self(var::original_update_distance);
    return seen;
}

void EnemyTemplate_FacePlayer(GameCode& code, const Value& px) {
    code.Line(19);
    // With the enemy at 100 and the player at 60 the sign is 1, which faces left.
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    if (side != 0) code.Self(var::image_xscale) = side;
}

// On false, px and py keep whatever the caller put in them.
bool EnemyTemplate_PlayerAt(GameCode& code, Value& px, Value& py) {
    if (!EnemyTemplate_PlayerExists(code)) return false;
    const EnemyPoint player = EnemyTemplate_Player(code);
    px = player.x;
    py = player.y;
    return true;
}

EnemyPoint EnemyTemplate_Player(GameCode& code) {
    return {code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y)};
}

bool EnemyTemplate_PlayerExists(GameCode& code) {
    return static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player));
}

bool EnemyTemplate_AnimationEnded(GameCode& code) {
    // Frames count from 0, so a sprite of 8 images ends at 7. Waiting for 8 could miss the end,
    // because image_index wraps round to the start.
    return code.Self(var::image_index) >= code.Self(var::image_number) - 1;
}

} // namespace vornak::game
