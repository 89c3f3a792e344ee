#include "game/enemies/gardens_guards/iron_claw_attacks.h"

#include "game/enemies/gardens_guards/guard_blow.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// None of the attacks moves the operator; each cooldown starts with its attack. Every hit tests
// "at or past" its frame and is armed by a flag, so it lands once whatever the frame time.
namespace vornak::game {
namespace {

constexpr GuardBlow kClawStrike{20, 1, 160, 20, 80, 100, 35};
constexpr double kClawFrame = 8;
constexpr GuardBlow kComboHits[] = {
    {20, 1, 100, 80, 100, 35, 90}, {20, 1, 115, 65, 100, 115, 80}, {20, 1, 170, 10, 106, 30, 75}};
constexpr double kComboFrames[] = {15, 21, 22};
/// Tried right after the second combo hit when that one came to nothing.
constexpr GuardBlow kComboCloseBox{15, 1, 138, 42, 125, 44, 50};

constexpr double kVolleyCooldown = 300;
constexpr double kShellForward = 10;
constexpr double kShellSpread = 16;
constexpr int32_t kShellSound = snd::snd_340;

constexpr double kStompCooldown = 90;
constexpr double kStompFrame = 9;
constexpr double kStompForward = 20;
constexpr double kStompReach = 80;
constexpr double kStompDamage = 15;
constexpr int32_t kStompEffect = spr::spr_1659;

void EndWithAnimation(GameCode& code, EnemyStepLocals& locals) {
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// Each shell aims at the player of its own step, scattered up to 16 px on each axis; with no
// player it lands where the operator stands.
void FireShell(GameCode& code) {
    code.Self(var::attack) = 0;
    code.Self(var::fire_amount) -= 1;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const int32_t shell =
        code.Call(builtin::instance_create_layer,
                  x + code.Call(builtin::sign, code.Self(var::image_xscale)) * kShellForward, y,
                  "Enemy_instances", obj::obj_enemy_ironclawoperator_projectile)
            .int32();
    Value px = x, py = y;
    if (EnemyTemplate_PlayerAt(code, px, py)) {
        px = px + code.Call(builtin::random_range, -kShellSpread, kShellSpread);
        py = py + code.Call(builtin::random_range, -kShellSpread, kShellSpread);
    }
    code.On(shell, var::target_x) = px;
    code.On(shell, var::target_y) = py;
    code.Script(scr_audio_sfx_play_current_position, kShellSound, code.Call(builtin::random_range, 0.9, 1.1),
                1);
}

} // namespace

void IronClaw_Strike(GameCode& code, EnemyStepLocals& locals) {
    code.Line(1);
    if (EnemyTemplate_Enter(code, locals, -12, -3)) code.Self(var::attack) = 1;
    code.Line(2);
    if (code.Self(var::attack) && code.Self(var::image_index) >= kClawFrame) {
        code.Self(var::attack) = 0;
        GuardBlow_Land(code, kClawStrike);
    }
    EndWithAnimation(code, locals);
}

// The three hits are tested one after another on the frame the step began with; the animation
// cannot pass two of them in one step, so each comes on a step of its own.
void IronClaw_Combo(GameCode& code, EnemyStepLocals& locals) {
    code.Line(1);
    if (EnemyTemplate_Enter(code, locals, -12, -3)) code.Self(var::attack_state) = 0;
    for (int32_t hit = 0; hit < 3; ++hit) {
        code.Line(2 + hit);
        if (code.Self(var::attack_state) != hit || code.Self(var::image_index) < kComboFrames[hit]) continue;
        const Value result = GuardBlow_Land(code, kComboHits[hit]);
        code.Self(var::attack_state) += 1;
        if (hit == 1 && result == 0) GuardBlow_Land(code, kComboCloseBox);
    }
    EndWithAnimation(code, locals);
}

// The animation loops over the firing frames until every shell of the volley is away.
void IronClaw_Volley(GameCode& code, EnemyStepLocals& locals) {
    code.Line(1);
    if (EnemyTemplate_Enter(code, locals, 0, 0)) {
        code.Self(var::attack) = 1;
        code.Self(var::fire_amount) = code.Call(builtin::irandom_range, 5, 7);
        code.Self(var::fire_timer) = kVolleyCooldown;
    }
    code.Line(2);
    if (code.Self(var::attack) && code.Self(var::image_index) >= code.Self(var::fire_image_start))
        FireShell(code);
    code.Line(3);
    if (code.Self(var::image_index) >= code.Self(var::fire_image_end) && code.Self(var::fire_amount) > 0) {
        code.Self(var::attack) = 1;
        code.Self(var::image_index) = code.Self(var::fire_image_start);
    }
    code.Line(4);
    if (code.Self(var::fire_amount) <= 0) EndWithAnimation(code, locals);
}

// The stomp hurts a player near the operator's box directly, not through its hit box.
void IronClaw_Stomp(GameCode& code, EnemyStepLocals& locals) {
    code.Line(1);
    if (EnemyTemplate_Enter(code, locals, 0, 0)) {
        code.Self(var::attack) = 1;
        code.Self(var::stomp_timer) = kStompCooldown;
    }
    code.Line(2);
    if (code.Self(var::attack) && code.Self(var::image_index) > kStompFrame) {
        code.Self(var::attack) = 0;
        const double forward = code.Self(var::image_xscale) == -1 ? kStompForward : -kStompForward;
        const Value x = code.Self(var::x), y = code.Self(var::y);
        code.Script(scr_effect_create, x + forward, y - 1, kStompEffect, 0, 999, 0.5, 1);
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py) &&
            code.Call(builtin::distance_to_point, px, py) < kStompReach)
            code.Script(scr_player_hurt, kStompDamage);
    }
    EndWithAnimation(code, locals);
}

} // namespace vornak::game
