/*
 * Moves three kinds of poison objects, each driven by its own Step from fields that its Create
 * sets. The shot tests contact, moves, then slows, and leaves a pool through the shared helper
 * whichever way it ends. The shell keeps a floor position in x and y and a separate height z, and
 * lands once z drops below 0. Landing creates the explosion as an object of its own, which deals
 * its damage and then only plays out its animation. Movement, timers and frames are scaled by the
 * global delta.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Putrus's ranged poison: the straight shot slides along the floor, slows down and ends as a
// puddle where it hits or runs out of speed; the mortar shell arcs over everything and bursts
// where it lands into a stain, a large puddle and an explosion that no block or roll escapes.
// None of them tests walls, and none can be hit by the player.
namespace vornak::game {
namespace {

constexpr double kShotHurtPause = 30;
constexpr double kParryTurn = 180;
constexpr double kParrySpread = 30;
constexpr double kParrySlowing = 0.8;
constexpr double kShadowHeightShare = 0.001;
constexpr double kShadowLargest = 0.75;
constexpr double kStainBelow = 4;

void PoisonPool(const GameCode& code, double size, double duration) {
    code.Script(scr_poison_pool_create, code.Self(var::x), code.Self(var::y), size, duration);
}

// Runs before the movement in Step, so a parry's new course already applies to the move of the
// same step.
void ShotContact(GameCode& code) {
    code.Line(3);
    if (!(code.Self(var::hurt_timer) <= 0 &&
          code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)))
        return;
    // A result of -1 is taken as a parry: the shot turns back within 30 degrees of its reverse
    // course and keeps 80% of its speed. Flying at direction 0 with speed 14, it leaves at 150 to
    // 210 degrees with speed 11.2. Any other result ends the shot.
    if (code.Script(scr_player_hurt, code.Self(var::damage), 1) == -1) {
        code.Self(var::direction) +=
            code.Call(builtin::random_range, -kParrySpread, kParrySpread) + kParryTurn;
        code.Self(var::spd) = code.Self(var::spd) * kParrySlowing;
    } else {
        // GameMaker lets the running event finish after instance_destroy, so the pool can still
        // read x and y.
        code.Call(builtin::instance_destroy);
        PoisonPool(code, 0.4, 60);
    }
    // Keeps a parried shot from hitting again while it still overlaps the player. With the values
    // set in Create, the shot runs out of speed before this pause does.
    code.Self(var::hurt_timer) = kShotHurtPause;
}

void MortarLanding(const GameCode& code) {
    const int32_t stain =
        code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y) + kStainBelow,
                  "Instances", code.Self(var::puddle_object))
            .int32();
    // The stain's own Create has already run inside instance_create_layer, so the two scales below
    // multiply the values it chose, and the angle is that of the shell's last step.
    code.On(stain, var::image_angle) = code.Self(var::image_angle);
    code.On(stain, var::scale) = code.On(stain, var::scale) * code.Self(var::puddle_scale);
    code.On(stain, var::full_scale) = code.On(stain, var::full_scale) * code.Self(var::puddle_scale);
    code.Call(builtin::instance_destroy);
    PoisonPool(code, 0.6, 500);
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Instances",
              obj::obj_poison_explosion);
}

} // namespace

void obj_poison_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The hit parent's children are what the player's swings and bullets test: a shot says it
// cannot be damaged, so the player's hit code never takes it for an enemy.
void obj_poison_projectile_Create_0(CInstance* self, CInstance* other) {
    // The inherited Create is not called, so the fields that Step reads must be set here. The
    // direction is not among them: it is left to whoever creates the shot, and stays at 0, to the
    // right, otherwise.
    GameCode code("wzl_Object_obj_poison_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::spd) = 14;
    code.Self(var::damage) = 15;
    code.Self(var::damage_boost) = 1;
    code.Self(var::frict) = 1;
    code.Self(var::min_speed) = 3;
    code.Self(var::hurt_timer) = 0;
    code.Self(var::can_be_damaged) = 0;
}

void obj_poison_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_projectile_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    code.Self(var::image_angle) = code.Self(var::direction);
    code.Line(2);
    DrawQueue_AddSelf(code, DrawQueue_Key(code.Self(var::y), code.Self(var::x)));
    ShotContact(code);
    code.Line(4);
    if (code.Self(var::hurt_timer) > 0) code.Self(var::hurt_timer) -= delta;
    code.Line(5);
    code.Self(var::x) +=
        code.Call(builtin::lengthdir_x, code.Self(var::spd) * delta, code.Self(var::direction));
    code.Self(var::y) +=
        code.Call(builtin::lengthdir_y, code.Self(var::spd) * delta, code.Self(var::direction));
    code.Line(6);
    // Slowing comes after the move, so the full starting speed is used once. From 14 with friction
    // 1 and delta 1, the shot moves 14, 13 and so on down to 4, then reaches the minimum of 3: 11
    // steps and 99 pixels.
    code.Self(var::spd) -= code.Self(var::frict) * delta;
    code.Line(7);
    if (code.Self(var::spd) <= code.Self(var::min_speed)) {
        code.Call(builtin::instance_destroy);
        PoisonPool(code, 0.6, 150);
    }
}

void obj_poison_mortar_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_mortar_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_poison_mortar_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_mortar_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_speed) = 0;
    // Starts above the floor, since landing is a height below 0. At delta 1, an upward speed of 3
    // peaks at 8.5 and lands in step 10; a speed of 1 lands in step 5.
    code.Self(var::z) = 1;
    code.Self(var::z_speed) = code.Call(builtin::random_range, 1, 3);
    code.Self(var::grav) = 0.75;
    code.Self(var::scale) = code.Call(builtin::random_range, 0.5, 1);
    // A random direction and a length of up to 4 give the drift over the floor; drawing the two
    // speeds separately would favour the diagonals.
    const Value direction = code.Call(builtin::random, 360);
    const Value length = code.Call(builtin::random, 4);
    code.Self(var::h_speed) = code.Call(builtin::lengthdir_x, length, direction);
    code.Self(var::v_speed) = code.Call(builtin::lengthdir_y, length, direction);
    // Read only on landing, so a creator can still replace the stain object and its scale while
    // the shell is in the air.
    code.Self(var::puddle_object) = obj::obj_blood_puddle;
    code.Self(var::puddle_duration_multiplier) = -1;
    code.Self(var::puddle_scale) = 1;
    code.Self(var::can_be_damaged) = 0;
}

void obj_poison_mortar_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_mortar_projectile_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    code.Self(var::x) += code.Self(var::h_speed) * delta;
    code.Self(var::y) += code.Self(var::v_speed) * delta;
    code.Line(2);
    code.Self(var::z) += code.Self(var::z_speed) * delta;
    code.Self(var::z_speed) -= code.Self(var::grav) * delta;
    code.Line(3);
    // Points the sprite along its apparent path: rising counts as up the screen, which is negative
    // y, and the floor's vertical drift counts half. With h_speed 2 and v_speed 0, a z_speed of 2
    // gives 45 degrees and -2 gives 315.
    code.Self(var::image_angle) = code.Call(builtin::point_direction, 0, 0, code.Self(var::h_speed),
                                            code.Self(var::v_speed) * 0.5 - code.Self(var::z_speed));
    code.Line(4);
    // The shadow shrinks with height, but the cap hides this up to z 250. At 400 the factor is
    // 0.6, and from 1000 on it is 0. The inner max keeps a height below 0 from counting.
    const Value shadow =
        code.Call(builtin::clamp, 1 - code.Call(builtin::max, 0, code.Self(var::z) * kShadowHeightShare), 0,
                  kShadowLargest);
    code.Line(5);
    code.Script(scr_draw, code.Self(var::y) - 1, 0, code.Self(var::sprite_index), code.Self(var::image_index),
                code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale) * shadow,
                code.Self(var::image_yscale) * shadow,
                code.Call(builtin::point_direction, 0, 0, code.Self(var::h_speed), code.Self(var::v_speed)),
                kBlack, 1);
    code.Line(6);
    // Queued by the floor position y although drawn z higher, so its place in the drawing order
    // does not change with height.
    code.Script(scr_draw, code.Self(var::y), 0, code.Self(var::sprite_index), code.Self(var::image_index),
                code.Self(var::x), code.Self(var::y) - code.Self(var::z), code.Self(var::scale),
                code.Self(var::scale), code.Self(var::image_angle), kWhite, 1);
    code.Line(7);
    // Comes last, so the shell is still drawn in the step in which it lands.
    if (code.Self(var::z) < 0) MortarLanding(code);
}

void obj_poison_explosion_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_explosion_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_poison_explosion_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_explosion_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_speed) = 0;
    code.Self(var::animation_speed) = 0.75;
    code.Self(var::attack_damage) = 20;
    code.Self(var::damage_boost) = 1;
    code.Self(var::explosion_radius) = 30;
    code.Self(var::exploded) = 0;
}

// The blast is dealt in the first step only, measured from point to point.
void obj_poison_explosion_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_explosion_Step_0", self, other);
    code.Line(1);
    code.Script(scr_draw, code.Self(var::y), 0, code.Self(var::sprite_index), code.Self(var::image_index),
                code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale),
                code.Self(var::image_yscale), code.Self(var::image_angle), kWhite, 1);
    code.Line(2);
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    code.Line(3);
    // The index has to pass the frame count, not just reach it: at 0.75 a step and delta 1, an
    // 8-frame sprite is removed in step 11, at 8.25.
    if (code.Self(var::image_index) > code.Call(builtin::sprite_get_number, code.Self(var::sprite_index)))
        code.Call(builtin::instance_destroy);
    code.Line(4);
    if (code.Self(var::exploded)) return;
    // Set before the distance test, so a miss uses up the blast too, and walking into the cloud
    // later does no harm.
    code.Self(var::exploded) = 1;
    // The 1000 is the distance taken without a player, far outside the radius of 30. The
    // comparison is strict: 29 pixels away is hit, exactly 30 is not.
    if (code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y), obj::obj_player, 1000) <
        code.Self(var::explosion_radius))
        code.Script(scr_player_hurt, code.Self(var::attack_damage), 0, 0);
}

} // namespace vornak::game
