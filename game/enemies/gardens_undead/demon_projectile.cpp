#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// A demon's shield orb: it appears where its demon stands, eases out onto a widening circle round
// it, hurts the player on contact and bursts when struck, when it touches, or when its demon
// fades, dies or is gone. A homing orb instead fires a seeking shot when its countdown runs out or
// its demon fades or dies. Its phase is its sprite; a burst that ends takes it off its demon's count.
namespace vornak::game {
namespace {

constexpr int32_t kOrbAppear = spr::spr_1246;
constexpr int32_t kOrbCircling = spr::spr_1244;
constexpr int32_t kOrbBursting = spr::spr_1245;
constexpr int32_t kOrbBurstSound = snd::snd_194;
constexpr double kOrbRadius = 64;
/// The radius closes this many parts of its gap a step at a delta of 1.
constexpr double kOrbWidening = 24;
constexpr double kOrbEasing = 0.25;
constexpr double kOrbContactDamage = 5;
constexpr double kOrbFeet = 16;
constexpr double kShotSpeed = 20;

void OrbAppear(GameCode& code) {
    code.Self(var::image_index) += 0.25 * code.Global(var::delta);
    if (EnemyTemplate_AnimationEnded(code)) {
        // Blows taken while it formed are undone.
        code.Self(var::hp) = 1;
        code.Self(var::sprite_index) = kOrbCircling;
    }
}

// An ignored contact (the player's grace frames) lets it touch again later.
void OrbCircle(GameCode& code) {
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += 0.5 * delta;
    const int32_t master = code.Self(var::master).Get().int32();
    if (!code.Call(builtin::instance_exists, master)) {
        code.Self(var::destroy) = 1;
        return;
    }
    const Value distance = code.Self(var::current_distance), angle = code.Self(var::current_direction);
    const Value ringX = code.On(master, var::x) + code.Call(builtin::lengthdir_x, distance, angle);
    const Value ringY = code.On(master, var::y) + code.Call(builtin::lengthdir_y, distance, angle);
    code.Self(var::x) += (ringX - code.Self(var::x)) * (kOrbEasing * delta);
    code.Self(var::y) += (ringY - code.Self(var::y)) * (kOrbEasing * delta);
    if (code.Self(var::hp) <= 0) code.Self(var::destroy) = 1;
    if (code.Self(var::homing) == 1) {
        code.Self(var::shoot_timer) -= delta;
        if (code.Self(var::shoot_timer) <= 0) code.Self(var::shoot) = 1;
    }
    if (code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y) + kOrbFeet, obj::obj_player) &&
        code.Script(scr_player_hurt, kOrbContactDamage)) {
        code.Self(var::destroy) = 1;
        return;
    }
    if (code.On(master, var::demon_visible) == 0 || code.On(master, var::hp) <= 0) {
        if (code.Self(var::homing)) code.Self(var::shoot) = 1;
        code.Self(var::destroy) = 1;
    }
}

// The rest of the step still runs for the orb that goes.
void OrbBurst(GameCode& code) {
    code.Self(var::image_index) += 0.5 * code.Global(var::delta);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    const int32_t master = code.Self(var::master).Get().int32();
    if (code.Call(builtin::instance_exists, master)) code.On(master, var::shield_active) -= 1;
    code.Call(builtin::instance_destroy);
}

// With no player to aim at, the shot flies outward along the orb's place on its circle.
void OrbFire(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const int32_t shot = code.Call(builtin::instance_create_layer, x, y, "Enemy_instances",
                                   obj::obj_enemy_greyguard_projectile)
                             .int32();
    Value px, py;
    code.On(shot, var::direction) = EnemyTemplate_PlayerAt(code, px, py)
                                        ? code.Call(builtin::point_direction, x, y, px, py)
                                        : code.Self(var::current_direction).Get();
    code.On(shot, var::my_speed) = kShotSpeed;
    code.On(shot, var::seeking) = 1;
    code.On(shot, var::acid) = 0;
    code.Call(builtin::instance_destroy);
}

void OrbStartBurst(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value pitch = code.Call(builtin::random_range, 0.95, 1.05);
    code.Script(scr_audio_sfx_play, kOrbBurstSound, x, y, pitch, code.Call(builtin::random_range, 0.85, 0.9));
    code.Script(scr_blood_create, x, y, 1, 270, 5, 24, 1);
    code.Self(var::sprite_index) = kOrbBursting;
    code.Self(var::image_index) = 0;
}

// The circle turns and widens from the first step, while the orb still forms where it was made.
void OrbWiden(GameCode& code) {
    const Value delta = code.Global(var::delta);
    code.Self(var::current_direction) += delta;
    if (code.Self(var::current_distance) < kOrbRadius)
        code.Self(var::current_distance) +=
            (kOrbRadius - code.Self(var::current_distance)) / (kOrbWidening / delta);
}

} // namespace

void obj_enemy_demon_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_demon_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its own values first: the parent's set-up that follows leaves them as they are.
void obj_enemy_demon_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_demon_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::master) = code.Self(var::id);
    code.Self(var::current_direction) = 0;
    code.Self(var::current_distance) = 0;
    code.Self(var::hp) = 1;
    code.Self(var::destroy) = 0;
    code.Self(var::shoot) = 0;
    code.Self(var::shoot_timer) = 0;
    code.Self(var::homing) = 0;
    code.Line(2);
    code.Call(builtin::event_inherited);
}

// A shot asked for in the same step as a burst wins: the orb fires and goes without bursting.
void obj_enemy_demon_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_demon_projectile_Step_0", self, other);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == kOrbAppear)
        OrbAppear(code);
    else if (sprite == kOrbCircling)
        OrbCircle(code);
    else if (sprite == kOrbBursting)
        OrbBurst(code);
    code.Line(2);
    if (code.Self(var::shoot)) {
        OrbFire(code);
        return;
    }
    code.Line(3);
    code.Script(scr_shadow_step);
    code.Line(4);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_draw, DrawQueue_Key(y + kOrbFeet, x), 0, code.Self(var::sprite_index),
                code.Self(var::image_index), x, y - kOrbFeet);
    code.Line(5);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
    }
    code.Line(6);
    if (code.Self(var::destroy) == 1 && code.Self(var::sprite_index) != kOrbBursting) OrbStartBurst(code);
    code.Line(7);
    OrbWiden(code);
}

} // namespace vornak::game
