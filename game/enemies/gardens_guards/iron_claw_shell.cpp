#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/gardens_guards/guard_projectiles.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The iron-claw operator's lobbed shell: a height above its ground point rises and falls under a
// pull with a capped fall, while the ground point closes on its landing point. It blows up on
// landing, or low over the player's hit box, in a 64 px blast that also strikes props, and goes
// when the blast has played.
namespace vornak::game {
namespace {

constexpr int32_t kShellBlast = spr::spr_1478;
constexpr int32_t kBlastEffect = spr::spr_1659;
constexpr double kShellStartHeight = 88;
constexpr double kShellStartRise = 8;
constexpr double kShellPull = 0.45;
constexpr double kShellFastestFall = -14;
constexpr double kShellHoming = 0.05;
constexpr double kShellLowEnough = 12;
constexpr double kShellHalfWidth = 8;
constexpr double kShellHalfHeight = 6;
constexpr double kShellFrameSpeed = 0.25;
constexpr double kBlastSize = 64;
constexpr double kBlastDamage = 35;
constexpr double kFlying = 0, kDue = 1, kExploded = 2;

// The height changes by the whole vertical speed each step; the homing move is rounded to whole
// pixels before the frame time scales it, so within 10 px of the landing point an axis stays put.
void Fly(GameCode& code, const Value& delta) {
    code.Line(3);
    code.Self(var::z) += code.Self(var::zspeed);
    code.Self(var::x) +=
        code.Call(builtin::round, (code.Self(var::target_x) - code.Self(var::x)) * kShellHoming) * delta;
    code.Self(var::y) +=
        code.Call(builtin::round, (code.Self(var::target_y) - code.Self(var::y)) * kShellHoming) * delta;
    code.Self(var::image_angle) =
        code.Call(builtin::point_direction, code.Self(var::xprevious),
                  code.Self(var::yprevious) + code.Self(var::zspeed), code.Self(var::x), code.Self(var::y)) +
        90;
    if (code.Self(var::z) <= kShellLowEnough && code.Self(var::hit) == kFlying &&
        GuardProjectile_TouchesPlayer(code, kShellHalfWidth, kShellHalfHeight))
        code.Self(var::hit) = kDue;
}

void Explode(GameCode& code) {
    code.Line(5);
    code.Self(var::hit) = kExploded;
    code.Self(var::sprite_index) = kShellBlast;
    code.Self(var::image_index) = 0;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_349, snd::snd_343), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 1);
    code.Script(scr_effect_create, x, y, kBlastEffect, 0, 999, 0.5, 1);
    code.Script(scr_enemy_attack, kBlastDamage, 1, 0, 0, kBlastSize, kBlastSize, 1);
}

} // namespace

void obj_enemy_ironclawoperator_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ironclawoperator_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_ironclawoperator_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ironclawoperator_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::damage_boost) = 1;
    code.Self(var::hit) = kFlying;
    code.Self(var::z) = kShellStartHeight;
    code.Self(var::zspeed) = kShellStartRise;
    code.Self(var::target_x) = 0;
    code.Self(var::target_y) = 0;
    code.Line(2);
    code.Call(builtin::event_inherited);
    code.Line(3);
    code.Script(scr_shadow_create);
}

void obj_enemy_ironclawoperator_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ironclawoperator_projectile_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    if (code.Self(var::zspeed) > kShellFastestFall) code.Self(var::zspeed) -= kShellPull * delta;
    code.Line(2);
    if (code.Self(var::sprite_index) == kShellBlast) {
        code.Self(var::image_index) += delta;
        if (EnemyTemplate_AnimationEnded(code)) code.Call(builtin::instance_destroy);
    }
    if (code.Self(var::z) > 0)
        Fly(code, delta);
    else if (code.Self(var::hit) == kFlying)
        code.Self(var::hit) = kDue;
    if (code.Self(var::hit) == kDue) Explode(code);
    code.Line(6);
    code.Self(var::image_index) += kShellFrameSpeed * delta;
    code.Line(7);
    code.Script(scr_shadow_step);
    code.Line(8);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_draw, DrawQueue_Key(y, x), 0, code.Self(var::sprite_index), code.Self(var::image_index),
                x, y - code.Self(var::z), code.Self(var::image_xscale), code.Self(var::image_yscale),
                code.Self(var::image_angle), code.Self(var::image_blend), code.Self(var::image_alpha));
}

} // namespace vornak::game
