/*
 * Building blocks that enemy states share for walking, recoil, death and attacks. An attack goes
 * through Morphosis_StartAttack, which sets the state and the attack number, then
 * Morphosis_ShowAttack, which arms the attack flag on entry, then Morphosis_ActionDue, which
 * spends that flag on the attack's frame. The last two read the arrays filled by
 * Morphosis_CreateAttacks, so that has to run first.
 */
#include "game/enemies/grove_morphosis/morphosis_steps.h"

#include "game/enemies/framework/enemy_sound.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kMorphosisAfterRecoilTimer = 60;
constexpr double kMorphosisCooldownLow = 90, kMorphosisCooldownHigh = 120;
constexpr double kMorphosisLobAhead = 20, kMorphosisLobUp = 10;

} // namespace

void Morphosis_CreateAttacks(GameCode& code, std::span<const MorphosisAttack> attacks) {
    code.Line(8);
    // The position in the span becomes the attack number that later calls take, so reordering the
    // list renumbers the attacks.
    for (size_t i = 0; i < attacks.size(); ++i) {
        const auto attack = static_cast<int32_t>(i);
        code.Self(var::attack_sprite, attack) = attacks[i].sprite;
        code.Self(var::attack_anim_speed, attack) = attacks[i].speed;
        code.Self(var::attack_image, attack) = attacks[i].frame;
    }
}

void Morphosis_Sound(GameCode& code, const Value& sound) {
    Enemy_Sound(code, sound, 0.9);
}

void Morphosis_CryIfDead(GameCode& code, double sound) {
    if (code.Self(var::hp) <= 0) Morphosis_Sound(code, sound);
}

void Morphosis_CountDown(GameCode& code, int32_t slot) {
    code.Self(slot) = code.Call(builtin::max, 0, code.Self(slot) - code.Global(var::delta));
}

bool Morphosis_FootstepDue(GameCode& code, std::initializer_list<double> frames) {
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    bool due = false;
    // A footstep is due only when the whole frame changes: at index 3.0, 3.2 and 3.4, one on frame
    // 3 is reported once. A frame jumped over is missed, and a walk that starts with the stored
    // frame at 0 gives none for frame 0 until the cycle wraps.
    if (code.Call(builtin::floor, code.Self(var::previous_walk_frame)) != frame)
        for (const double footstep : frames)
            due = due || frame == footstep;
    code.Self(var::previous_walk_frame) = frame;
    return due;
}

// The walk cycle counts from its first frame each time the walk begins.
void Morphosis_Walk(GameCode& code, EnemyStepLocals& locals, void (*footstep)(GameCode& code)) {
    const int32_t act = code.Self(var::current_act).Get().int32();
    // Has to come before EnemyFrame_WalkOn, while sprite_index may still be the one left by the
    // previous state.
    if (code.Self(var::sprite_index) != code.Self(var::sprite, act)) code.Self(var::previous_walk_frame) = 0;
    EnemyFrame_WalkOn(code, locals, footstep);
    code.Self(var::shadow_use_ram) = 0;
    EnemyTemplate_CountIdleTimer(code, locals);
}

void Morphosis_Recoil(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    EnemyFrame_ShowHeld(code, locals);
    EnemyFrame_AfterAnimation(code, kMorphosisStand, kMorphosisAfterRecoilTimer);
}

void Morphosis_DyingThenRise(GameCode& code, EnemyStepLocals& locals, int32_t risingAct) {
    code.Line(23);
    EnemyFrame_ShowHeld(code, locals);
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, risingAct);
}

bool Morphosis_ShowAttack(GameCode& code, EnemyStepLocals& locals, int32_t attack) {
    code.Line(21);
    // A false result from the script marks the entry step; arming the flag only then allows one
    // action per showing.
    const bool entered = !code.Script(scr_change_sprite, code.Self(var::attack_sprite, attack));
    if (entered) code.Self(var::attack) = 1;
    locals.frameSpeed = code.Self(var::attack_anim_speed, attack);
    code.Self(var::shadow_use_ram) = 0;
    return entered;
}

bool Morphosis_ActionDue(GameCode& code, int32_t attack) {
    // The frame must match exactly: an index going from 3.9 to 5.1 passes frame 4 without acting,
    // and the flag stays armed.
    if (!(code.Self(var::attack) == 1) ||
        code.Call(builtin::floor, code.Self(var::image_index)) != code.Self(var::attack_image, attack))
        return false;
    code.Self(var::attack) = 0;
    return true;
}

void Morphosis_StartAttack(GameCode& code, int32_t attackAct, int32_t attack, const Value& sound) {
    code.Self(var::current_act) = Value::Int64(attackAct);
    code.Self(var::current_attack) = Value::Int64(attack);
    Morphosis_Sound(code, sound);
}

void Morphosis_Lob(GameCode& code, int32_t object, int32_t cooldownSlot) {
    code.Line(22);
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py)) {
        // At image_xscale 1 the lob starts 20 px to the left, at -1 to the right.
        const Value x = code.Self(var::x) - kMorphosisLobAhead * code.Self(var::image_xscale);
        const Value y = code.Self(var::y) - kMorphosisLobUp;
        const int32_t lob =
            code.Call(builtin::instance_create_layer, x, y, "Enemy_instances", object).int32();
        code.On(lob, var::direction) =
            code.Call(builtin::point_direction, code.On(lob, var::x), code.On(lob, var::y), px, py);
    }
    // The cooldown restarts even when there is no player and nothing was thrown.
    Morphosis_RestartCooldown(code, cooldownSlot);
}

void Morphosis_RestartCooldown(GameCode& code, int32_t cooldownSlot) {
    code.Self(cooldownSlot) =
        code.Call(builtin::irandom_range, kMorphosisCooldownLow, kMorphosisCooldownHigh);
}

void Morphosis_Approach(GameCode& code, const Value& px, const Value& py) {
    GroveFrame_HeadBeside(code, px, py);
    // px and py serve the heading and the wall test, while the path goes to the player's own grid
    // cell, so this relies on a player existing.
    if (GroveFrame_WallBetween(code, px, py))
        code.Script(scr_enemy_path_init, code.On(obj::obj_player, var::grid_pos_x),
                    code.On(obj::obj_player, var::grid_pos_y));
    else
        code.Script(scr_enemy_path_end);
}

} // namespace vornak::game
