#include "game/bosses/bibe/stage_missiles.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The ranged minion's bone ball, which arcs over the floor above its black shadow and bursts
// where it comes down, and its burst, which hurts a player close by once, block or roll.
namespace vornak::game {
namespace {

constexpr double kBoneGravity = 0.75;
constexpr double kShadowFadePerPixel = 0.001, kShadowLargest = 0.75;
constexpr double kBurstSpeed = 0.75;
constexpr double kBurstDamage = 15, kBurstRadius = 20;
/// What the burst is measured against when there is no player: nothing is that close.
constexpr double kBurstNoPlayer = 1000;

// Both requests are queued before the landing test, so the ball is drawn in its landing step.
void QueueBallAndShadow(GameCode& code) {
    const Value hs = code.Self(var::h_speed), vs = code.Self(var::v_speed), z = code.Self(var::z);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value sprite = code.Self(var::sprite_index), image = code.Self(var::image_index);
    const Value shade =
        code.Call(builtin::clamp, 1 - code.Call(builtin::max, 0, z * kShadowFadePerPixel), 0, kShadowLargest);
    code.Line(3);
    code.Script(scr_draw, y - 1, 0, sprite, image, x, y, code.Self(var::image_xscale) * shade,
                code.Self(var::image_yscale) * shade, code.Call(builtin::point_direction, 0, 0, hs, vs),
                kBlack, 1);
    code.Line(4);
    const Value scale = code.Self(var::scale);
    code.Script(scr_draw, y, 0, sprite, image, x, y - z, scale, scale, code.Self(var::image_angle), kWhite,
                1);
}

void Land(GameCode& code) {
    code.Call(builtin::instance_destroy);
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Instances",
              obj::obj_bloob_explosion);
    code.Script(
        scr_audio_sfx_play_current_position,
        code.Call(builtin::choose, snd::snd_350, snd::snd_351, snd::snd_352, snd::snd_353, snd::snd_354),
        code.Call(builtin::random_range, 0.9, 1.1), code.Call(builtin::random_range, 0.4, 0.5));
}

} // namespace

void obj_bloob_bone_ball_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bloob_bone_ball_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// A ball nobody throws falls from where it is made in a random small hop.
void obj_bloob_bone_ball_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bloob_bone_ball_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_speed) = 0;
    code.Self(var::z) = 1;
    code.Self(var::z_speed) = code.Call(builtin::random_range, 1, 3);
    code.Self(var::grav) = kBoneGravity;
    code.Self(var::scale) = 1;
    const Value heading = code.Call(builtin::random, 360), pace = code.Call(builtin::random, 4);
    code.Self(var::h_speed) = code.Call(builtin::lengthdir_x, pace, heading);
    code.Self(var::v_speed) = code.Call(builtin::lengthdir_y, pace, heading);
}

void obj_bloob_bone_ball_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bloob_bone_ball_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    code.Self(var::x) += code.Self(var::h_speed) * delta;
    code.Self(var::y) += code.Self(var::v_speed) * delta;
    code.Self(var::z) += code.Self(var::z_speed) * delta;
    code.Self(var::z_speed) -= code.Self(var::grav) * delta;
    code.Line(2);
    code.Self(var::image_angle) = code.Call(builtin::point_direction, 0, 0, code.Self(var::h_speed),
                                            code.Self(var::v_speed) * 0.5 - code.Self(var::z_speed));
    QueueBallAndShadow(code);
    code.Line(5);
    if (code.Self(var::z) < 0) {
        Land(code);
    } else if (StageMissile_Outside(code)) {
        code.Call(builtin::instance_destroy);
    }
}

void obj_bloob_explosion_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bloob_explosion_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_bloob_explosion_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bloob_explosion_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_speed) = 0;
    code.Self(var::animation_speed) = kBurstSpeed;
    code.Self(var::attack_damage) = kBurstDamage;
    code.Self(var::damage_boost) = 1;
    code.Self(var::explosion_radius) = kBurstRadius;
    code.Self(var::exploded) = 0;
}

// The burst is dealt in its first step only; in its last step the damage test comes after the
// destroy test and finds the burst spent.
void obj_bloob_explosion_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bloob_explosion_Step_0", self, other);
    code.Line(1);
    StageMissile_DrawWhite(code, code.Self(var::y));
    code.Line(2);
    if (StageMissile_PlayedOutOrLanded(code) || StageMissile_Outside(code))
        code.Call(builtin::instance_destroy);
    code.Line(4);
    if (code.Self(var::exploded)) return;
    code.Self(var::exploded) = 1;
    const Value reach = code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y),
                                    obj::obj_player, kBurstNoPlayer);
    if (reach < code.Self(var::explosion_radius))
        code.Script(scr_player_hurt, code.Self(var::attack_damage), 0, 0);
}

} // namespace vornak::game
