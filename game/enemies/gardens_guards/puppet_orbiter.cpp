#include "game/enemies/gardens_guards/guard_projectiles.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The projectile a puppet summons in fours: it appears where it was made, then circles its puppet
// (its master) on a spiral widening from 8 towards 48 pixels, hurts the player it touches and
// bursts; it also bursts when its puppet dies or is gone. Its phase is its sprite.
namespace vornak::game {
namespace {

constexpr double kOrbiterFrameAdvance = 0.5;
constexpr double kOrbiterEasing = 0.25;
constexpr double kOrbiterWidest = 48;
/// Steps, at delta 1, in which the orbit closes the whole of its gap to the widest.
constexpr double kOrbiterWideningSteps = 24;
constexpr double kOrbiterContactDamage = 20;
constexpr double kOrbiterDrawLift = 16;
/// The hit rectangle's edges about its position, its top below its bottom as thrown.
constexpr double kOrbiterHitLeft = -8, kOrbiterHitTop = -8, kOrbiterHitRight = 8, kOrbiterHitBottom = -16;

bool OrbiterAnimationDone(GameCode& code) {
    code.Self(var::image_index) += kOrbiterFrameAdvance * code.Global(var::delta);
    return code.Call(builtin::floor, code.Self(var::image_index)) >= code.Self(var::image_number) - 1;
}

void OrbiterAppear(GameCode& code) {
    if (!OrbiterAnimationDone(code)) return;
    code.Self(var::hp) = 1;
    code.Self(var::sprite_index) = spr::spr_1244;
}

// It eases towards its point on the orbit; a player touched is hurt once, and before that a
// puppet gone or dying ends it.
void OrbiterOrbit(GameCode& code) {
    OrbiterAnimationDone(code);
    const Value master = code.Self(var::master);
    if (!code.Call(builtin::instance_exists, master)) {
        code.Self(var::destroy) = 1;
        return;
    }
    const Value delta = code.Global(var::delta);
    const Value distance = code.Self(var::current_distance), angle = code.Self(var::current_direction);
    code.Self(var::x) += (code.On(master.int32(), var::x) + code.Call(builtin::lengthdir_x, distance, angle) -
                          code.Self(var::x)) *
                         kOrbiterEasing * delta;
    code.Self(var::y) += (code.On(master.int32(), var::y) + code.Call(builtin::lengthdir_y, distance, angle) -
                          code.Self(var::y)) *
                         kOrbiterEasing * delta;
    if (code.Self(var::hp) <= 0) code.Self(var::destroy) = 1;
    if (GuardProjectile_EdgesTouchPlayer(code, kOrbiterHitLeft, kOrbiterHitTop, kOrbiterHitRight,
                                         kOrbiterHitBottom)) {
        code.Self(var::destroy) = 1;
        code.Script(scr_player_hurt, kOrbiterContactDamage, 1);
    } else if (code.On(master.int32(), var::hp) <= 0) {
        code.Self(var::destroy) = 1;
    }
}

// The burst played out, it gives its place in its puppet's count back.
void OrbiterBurst(GameCode& code) {
    if (!OrbiterAnimationDone(code)) return;
    const Value master = code.Self(var::master);
    if (code.Call(builtin::instance_exists, master)) code.On(master.int32(), var::projectiles) -= 1;
    code.Call(builtin::instance_destroy);
}

void OrbiterStartBurst(GameCode& code) {
    code.Line(5);
    if (code.Self(var::destroy) != 1 || code.Self(var::sprite_index) == spr::spr_1245) return;
    code.Script(scr_audio_sfx_play, snd::snd_194, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.95, 1.05), code.Call(builtin::random_range, 0.85, 0.9));
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 1, 270, 5, 24, 1);
    code.Self(var::sprite_index) = spr::spr_1245;
    code.Self(var::image_index) = 0;
}

} // namespace

void obj_enemy_puppet_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_puppet_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::master) = code.Self(var::id);
    code.Self(var::current_direction) = 0;
    code.Self(var::current_distance) = 8;
    code.Self(var::hp) = 1;
    code.Self(var::destroy) = 0;
    code.Line(2);
    code.Call(builtin::event_inherited);
}

void obj_enemy_puppet_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_projectile_Step_0", self, other);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == spr::spr_1246)
        OrbiterAppear(code);
    else if (sprite == spr::spr_1244)
        OrbiterOrbit(code);
    else if (sprite == spr::spr_1245)
        OrbiterBurst(code);
    code.Line(2);
    code.Script(scr_shadow_step);
    code.Line(3);
    code.Script(scr_draw, code.Self(var::y) + kOrbiterDrawLift, 0, code.Self(var::sprite_index),
                code.Self(var::image_index), code.Self(var::x), code.Self(var::y) - kOrbiterDrawLift);
    code.Line(4);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
    }
    OrbiterStartBurst(code);
    code.Line(6);
    const Value delta = code.Global(var::delta);
    code.Self(var::current_direction) += delta;
    if (code.Self(var::current_distance) < kOrbiterWidest)
        code.Self(var::current_distance) +=
            (kOrbiterWidest - code.Self(var::current_distance)) / (kOrbiterWideningSteps / delta);
}

} // namespace vornak::game
