#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// What flies with a height of its own: a drop that leaves a puddle (and may hatch an enemy)
// where it comes down, and a piece of debris that bounces, ever weaker, and once its spin has
// died away shrinks a little at each touch of the ground until it is gone.
namespace vornak::game {
namespace {

/// The puddle and the hatched enemy appear this far below the landing point.
constexpr double kLandingDrop = 4;
/// Left alone by a drop's `puddle_duration_multiplier`, and "no enemy" in its `enemy_object`.
constexpr double kNoMultiplier = -1;
/// The bounce factor a debris piece starts with.
constexpr double kDebrisBounceKept = 0.5;
/// A piece whose spin is down to this starts shrinking.
constexpr double kShrinkSpin = 3;
constexpr double kShrinkPerStep = 0.1;
/// Bounces with a weaker rise make no sound.
constexpr double kSilentRise = 1;

/// Thrown from the ground in a random direction at up to 4 pixels a step.
void Launch(const GameCode& code) {
    code.Self(var::z) = 1;
    code.Self(var::z_speed) = code.Call(builtin::random_range, 1, 3);
    code.Self(var::grav) = 0.75;
    const Value direction = code.Call(builtin::random_range, 0, 360);
    const Value speed = code.Call(builtin::random_range, 0, 4);
    code.Self(var::h_speed) = code.Call(builtin::lengthdir_x, speed, direction);
    code.Self(var::v_speed) = code.Call(builtin::lengthdir_y, speed, direction);
}

/// Moves on the ground plane and in height, and falls.
void Fly(const GameCode& code, const Value& delta) {
    code.Self(var::x) += code.Self(var::h_speed) * delta;
    code.Self(var::y) += code.Self(var::v_speed) * delta;
    code.Self(var::z) += code.Self(var::z_speed) * delta;
    code.Self(var::z_speed) -= code.Self(var::grav) * delta;
}

/// The sprite at its height above (x, y) under the draw key `key`.
void QueueDraw(const GameCode& code, const Value& key) {
    const Value scale = code.Self(var::scale);
    DrawQueue_AddSprite(code, key, code.Self(var::sprite_index), code.Self(var::image_index),
                        code.Self(var::x), code.Self(var::y) - code.Self(var::z), scale, scale,
                        code.Self(var::image_angle), kWhite, 1);
}

void Land(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y) + kLandingDrop;
    code.Line(6);
    const Value enemy = code.Self(var::enemy_object);
    if (enemy != kNoone) code.Call(builtin::instance_create_layer, x, y, "Enemy_instances", enemy);
    code.Line(7);
    const int32_t puddle =
        code.Call(builtin::instance_create_layer, x, y, "Instances", code.Self(var::puddle_object)).int32();
    code.On(puddle, var::image_angle) = code.Self(var::image_angle);
    code.Line(8);
    const Value multiplier = code.Self(var::puddle_duration_multiplier);
    if (multiplier != kNoMultiplier)
        code.On(puddle, var::duration) = code.On(puddle, var::duration) * multiplier;
    code.Line(9);
    const Value scale = code.Self(var::puddle_scale);
    code.On(puddle, var::scale) = code.On(puddle, var::scale) * scale;
    code.On(puddle, var::full_scale) = code.On(puddle, var::full_scale) * scale;
    code.Line(10);
    code.Call(builtin::instance_destroy);
    code.Line(11);
    code.Script(
        scr_audio_sfx_play_current_position,
        code.Call(builtin::choose, snd::snd_350, snd::snd_351, snd::snd_352, snd::snd_353, snd::snd_354),
        code.Call(builtin::random_range, 0.9, 1.1), code.Call(builtin::random_range, 0.55, 0.6));
}

// Differs from the script: a factor of 1 or more in size bounces as the piece's own 0.5. Keeping
// all its spin or more, a spinning piece would never start to shrink: an instance that never ends.
// Every smaller factor is kept as given, however long its piece then bounces.
Value BounceKept(const GameCode& code) {
    const Value factor = code.Self(var::bounce_speed_multiplier);
    return code.Call(builtin::abs, factor) < 1 ? factor : Value(kDebrisBounceKept);
}

void Bounce(GameCode& code, const Value& delta) {
    const Value kept = BounceKept(code);
    code.Line(6);
    code.Self(var::z) = 0;
    code.Line(7);
    code.Self(var::h_speed) = code.Self(var::h_speed) * kept;
    code.Self(var::v_speed) = code.Self(var::v_speed) * kept;
    code.Self(var::z_speed) = code.Self(var::z_speed) * -kept;
    code.Line(8);
    if (code.Call(builtin::abs, code.Self(var::z_speed)) > kSilentRise) {
        code.Script(scr_audio_sfx_play_current_position,
                    code.Call(builtin::choose, snd::snd_84, snd::snd_85, snd::snd_86, snd::snd_87),
                    code.Call(builtin::random_range, 0.95, 1.05), code.Call(builtin::random_range, 0.3, 0.5));
    }
    code.Line(9);
    code.Self(var::rotation_speed) = code.Self(var::rotation_speed) * kept;
    code.Line(10);
    if (code.Call(builtin::abs, code.Self(var::rotation_speed)) <= kShrinkSpin) {
        code.Self(var::scale) -= kShrinkPerStep * delta;
        code.Self(var::image_xscale) = code.Self(var::scale);
        code.Self(var::image_yscale) = code.Self(var::scale);
        if (code.Self(var::scale) <= 0) code.Call(builtin::instance_destroy);
    }
}

} // namespace

void obj_blood_drop_particle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_drop_particle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_blood_drop_particle_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_drop_particle_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_speed) = 0;
    Launch(code);
    code.Self(var::scale) = code.Call(builtin::random_range, 0.5, 1);
    code.Line(2);
    code.Self(var::enemy_object) = kNoone;
    code.Self(var::puddle_object) = obj::obj_blood_puddle;
    code.Self(var::puddle_duration_multiplier) = kNoMultiplier;
    code.Self(var::puddle_scale) = 1;
}

void obj_blood_drop_particle_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_drop_particle_Step_0", self, other);
    code.Line(1);
    Fly(code, code.Global(var::delta));
    code.Line(3);
    code.Self(var::image_angle) = code.Call(builtin::point_direction, 0, 0, code.Self(var::h_speed),
                                            code.Self(var::v_speed) * 0.5 - code.Self(var::z_speed));
    code.Line(4);
    QueueDraw(code, DrawQueue_Key(code.Self(var::y), code.Self(var::x)) + code.Self(var::z));
    code.Line(5);
    if (code.Self(var::z) < 0) Land(code);
}

void obj_debris_particle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debris_particle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_debris_particle_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debris_particle_Create_0", self, other);
    code.Line(1);
    code.Self(var::rotation_speed) = 20;
    code.Self(var::image_speed) = 0;
    code.Self(var::image_index) = code.Call(builtin::irandom, code.Self(var::image_number) - 1);
    Launch(code);
    code.Self(var::scale) = 1;
    code.Line(2);
    code.Self(var::bounce_speed_multiplier) = kDebrisBounceKept;
}

void obj_debris_particle_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debris_particle_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    Fly(code, delta);
    code.Line(3);
    code.Self(var::image_angle) += code.Self(var::rotation_speed) * delta;
    code.Line(4);
    QueueDraw(code, code.Self(var::y));
    code.Line(5);
    if (code.Self(var::z) < 0) Bounce(code, delta);
}

} // namespace vornak::game
