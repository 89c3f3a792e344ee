#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/gardens_guards/guard_projectiles.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The acid glob that the grey guard shoots and the puppet throws in rings: it flies low, fast at
// first and slowing to a cruise, steering at the player unless told not to, and bursts on the
// player, on a wall or under a blow, leaving a small acid pool unless told not to. Its phase is
// its sprite: flight, then the splash, after which it goes.
namespace vornak::game {
namespace {

constexpr int32_t kGlobFlight = spr::spr_1244;
constexpr int32_t kGlobSplash = spr::spr_1245;
constexpr int32_t kGlobBurstSound = snd::snd_194;
constexpr double kGlobFrameSpeed = 0.5;
constexpr double kGlobStartSpeed = 14;
constexpr double kGlobCruise = 5;
constexpr double kGlobSlowing = 0.3;
constexpr double kGlobTurnShare = 0.15;
constexpr double kGlobHalfSize = 4;
constexpr double kGlobRise = 16;
constexpr double kGlobPoolLife = 240;

// The turn is a share of the angle per step whatever the frame time; the flight and the slowing
// scale with it. With no player the glob flies straight and hits nothing; a ground point outside
// the collision grids counts as a wall, so a glob that misses bursts at the latest at the room's edge.
void Fly(GameCode& code) {
    code.Line(2);
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += kGlobFrameSpeed * delta;
    Value px, py;
    const bool player = EnemyTemplate_PlayerAt(code, px, py);
    code.Line(3);
    if (player && code.Self(var::seeking)) {
        const Value toPlayer =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
        code.Self(var::direction) -=
            code.CallUncounted(builtin::angle_difference, code.Self(var::direction), toPlayer) *
            kGlobTurnShare;
    }
    code.Line(4);
    const Value step = code.Self(var::my_speed) * delta, dir = code.Self(var::direction);
    code.Self(var::x) += code.Call(builtin::lengthdir_x, step, dir);
    code.Self(var::y) += code.Call(builtin::lengthdir_y, step, dir);
    code.Line(5);
    // A dodged, blocked or parried hit bursts the glob all the same.
    if (GuardProjectile_TouchesPlayer(code, kGlobHalfSize, kGlobHalfSize)) {
        code.Script(scr_player_hurt, code.Self(var::damage), 1, 1);
        code.Self(var::destroy) = 1;
    }
    code.Line(6);
    if (!code.Script(scr_place_free, code.Self(var::x), code.Self(var::y), 0)) code.Self(var::destroy) = 1;
    code.Line(7);
    if (code.Self(var::my_speed) > kGlobCruise)
        code.Self(var::my_speed) -= (code.Self(var::my_speed) - kGlobCruise) * kGlobSlowing * delta;
}

// The rest of the step still runs for the glob that goes.
void Splash(GameCode& code) {
    code.Line(8);
    code.Self(var::image_index) += kGlobFrameSpeed * code.Global(var::delta);
    if (EnemyTemplate_AnimationEnded(code)) code.Call(builtin::instance_destroy);
}

void Burst(GameCode& code) {
    code.Line(12);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, kGlobBurstSound, x, y, code.Call(builtin::random_range, 0.95, 1.05),
                code.Call(builtin::random_range, 0.85, 0.9));
    code.Line(13);
    code.Script(scr_blood_create, x, y - kGlobRise, 1, 270, 5, 24, 1);
    code.Line(14);
    code.Self(var::sprite_index) = kGlobSplash;
    code.Self(var::image_index) = 0;
    code.Line(15);
    if (!code.Self(var::acid)) return;
    const int32_t pool =
        code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_acid_blood_puddle).int32();
    code.On(pool, var::full_scale) = code.Call(builtin::random_range, 0.35, 0.4);
    code.On(pool, var::duration) = kGlobPoolLife;
}

} // namespace

void obj_enemy_greyguard_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_greyguard_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_greyguard_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_greyguard_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::destroy) = 0;
    code.Self(var::damage) = 15;
    code.Self(var::damage_boost) = 1;
    code.Self(var::my_speed) = kGlobStartSpeed;
    code.Self(var::acid) = 1;
    code.Self(var::seeking) = 1;
    code.Line(2);
    code.Call(builtin::event_inherited);
}

void obj_enemy_greyguard_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_greyguard_projectile_Step_0", self, other);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == kGlobFlight)
        Fly(code);
    else if (sprite == kGlobSplash)
        Splash(code);
    code.Line(9);
    code.Script(scr_shadow_step);
    code.Line(10);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_draw, DrawQueue_Key(y + 8, x), 0, code.Self(var::sprite_index),
                code.Self(var::image_index), x, y - kGlobRise);
    code.Line(11);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Self(var::destroy) = 1;
    }
    if (code.Self(var::destroy) && code.Self(var::sprite_index) != kGlobSplash) Burst(code);
}

} // namespace vornak::game
