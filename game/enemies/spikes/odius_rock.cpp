#include "game/enemies/framework/spike_steps.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A rock spike of Odius's rock attack, raised by the ring spawner: after a short wait it grows out
// of the ground, hurts the player once on contact from frame 5, repeats its standing frames while
// its duration lasts and crumbles. From past frame 3 the player can break it.
namespace vornak::game {
namespace {

constexpr double kBreakableAbove = 3;
constexpr double kHurtsFrom = 5;
constexpr double kRockDamage = 20;
constexpr double kStandingLoopEnd = 12;
constexpr double kStandingLoopStart = 8;

} // namespace

void obj_boss_odius_rock_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_rock_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_odius_rock_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_rock_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::hp) = 50;
    code.Self(var::can_be_damaged) = Value::Bool(false);
    code.Self(var::can_hurt) = Value::Bool(true);
    code.Self(var::animation_speed) = 0.55;
    code.Self(var::duration) = 0;
    code.Self(var::spawn_delay) = 10;
    code.Line(3);
    code.Self(var::original) = Value::Bool(false);
    code.Self(var::master) = code.Self(var::id);
}

void obj_boss_odius_rock_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_rock_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    Spike_ShadowDrawAndHurt(code);
    code.Line(4);
    if (code.Self(var::image_index) > kBreakableAbove) code.Self(var::can_be_damaged) = Value::Bool(true);
    code.Line(5);
    const bool armed{code.Self(var::image_index) >= kHurtsFrom};
    if (Spike_HurtsOnContact(code, armed, kRockDamage) || code.Self(var::hp) <= 0) {
        code.Self(var::duration) = 0;
        code.Self(var::can_hurt) = Value::Bool(false);
    }
    code.Line(6);
    if (code.Self(var::spawn_delay) <= 0)
        code.Self(var::image_index) += code.Self(var::animation_speed) * delta;
    else
        code.Self(var::spawn_delay) -= delta;
    code.Line(7);
    code.Self(var::duration) -= delta;
    code.Line(8);
    if (code.Self(var::duration) > 0 && code.Self(var::image_index) >= kStandingLoopEnd &&
        code.Self(var::hp) > 0)
        code.Self(var::image_index) = kStandingLoopStart;
    code.Line(9);
    if (code.Call(builtin::floor, code.Self(var::image_index)) >= code.Self(var::image_number))
        code.Call(builtin::instance_destroy);
}

// Drawn by the draw queue at its place on the camera-aligned surface, unscaled and unflipped.
void obj_boss_odius_rock_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_rock_Draw_0", self, other);
    code.Line(1);
    const Value dx = code.Global(var::camera_draw_x), dy = code.Global(var::camera_draw_y);
    code.Line(2);
    code.Self(var::x) -= dx;
    code.Self(var::y) -= dy;
    code.Line(3);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
              code.Self(var::x), code.Self(var::y), 1, 1, 0, -1, code.Global(var::alpha_depth_value));
    code.Line(4);
    code.Self(var::x) += dx;
    code.Self(var::y) += dy;
}

} // namespace vornak::game
