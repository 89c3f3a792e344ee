/*
 * Runs one spike from its creation to its removal, paced by image_index. Create sets the starting
 * state, and Step queues the drawing and moves two flags through a fixed sequence: can_hurt leads
 * to Arm, which clears it and sets deal_damage, and a later step runs Strike, which clears that in
 * turn. The animation then plays on until Step destroys the instance.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// A spike of the player's spike special: it waits, rises, strikes what stands on its point once,
// and sinks again.
namespace vornak::game {
namespace {

constexpr double kDamageableFrame = 3;
constexpr double kStrikeFrame = 5;
constexpr double kHoldFrom = 12;
constexpr double kHoldTo = 8;
constexpr double kFullImageSteps = 10;

/// Arms the strike once the spike is up, with the enemies' full-image boxes on (or kept on) for it.
void Arm(GameCode& code) {
    code.Self(var::deal_damage) = Value::Bool(true);
    bool widened = false;
    code.With(obj::obj_enemy_mask_handler, [&] {
        // An alarm of 0 or more is still counting, so the boxes are already widened and only need
        // more time; a melee swing leaves just 2 steps on it. With no handler instance the flag
        // stays false and the script is called.
        widened = code.Self(var::alarm, 0) >= 0;
        if (widened) code.Self(var::alarm, 0) = kFullImageSteps;
    });
    if (!widened) code.Script(scr_enemy_mask_fullimage, kFullImageSteps);
    code.Self(var::can_hurt) = Value::Bool(false);
}

/// The one strike: everything whose box holds the spike's point.
void Strike(const GameCode& code) {
    const Value struck = code.Call(builtin::ds_list_create);
    code.Call(builtin::instance_position_list, code.Self(var::x), code.Self(var::y),
              obj::obj_enemy_hit_parent, struck, 0);
    code.Script(scr_player_damage_enemy, code.Self(var::damage), 1, struck, 0, 1);
    // A ds_list is not freed with the instance, so each strike has to destroy the one it created.
    code.Call(builtin::ds_list_destroy, struck);
    // Zero makes the hold test in Step fail, so the spike goes on to sink.
    code.Self(var::duration) = 0;
    code.Self(var::deal_damage) = Value::Bool(false);
}

} // namespace

void obj_player_spike_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spike_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_player_spike_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spike_Create_0", self, other);
    code.Line(1);
    // The parent's Create runs first so that the values set below win over its own.
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::original) = 0;
    code.Self(var::master) = code.Self(var::id);
    code.Self(var::hp) = 10;
    code.Self(var::can_be_damaged) = Value::Bool(false);
    code.Self(var::can_hurt) = Value::Bool(true);
    code.Self(var::animation_speed) = 0.55;
    code.Self(var::deal_damage) = Value::Bool(false);
    code.Self(var::duration) = 0;
    code.Self(var::spawn_delay) = 10;
    Value damage = code.Call(builtin::array_create, 6, 0);
    damage.set(0, Value(10));
    damage.set(5, Value(10));
    code.Self(var::damage) = damage;
}

void obj_player_spike_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spike_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), Value::Bool(true));
    code.Line(2);
    if (code.Self(var::image_index) > kDamageableFrame) code.Self(var::can_be_damaged) = Value::Bool(true);
    code.Line(3);
    // The else keeps Arm and Strike out of the same step, so the strike comes after the boxes were
    // asked to widen.
    if (code.Self(var::can_hurt) && code.Self(var::image_index) >= kStrikeFrame)
        Arm(code);
    else if (code.Self(var::deal_damage))
        Strike(code);
    code.Line(4);
    // The image stands still while the delay runs. At delta 1 the delay takes ten steps; after
    // that, ten additions of 0.55 make 5.5, the first total past the strike frame.
    if (code.Self(var::spawn_delay) <= 0)
        code.Self(var::image_index) += code.Self(var::animation_speed) * delta;
    else
        code.Self(var::spawn_delay) -= delta;
    code.Line(5);
    code.Self(var::duration) -= delta;
    code.Line(6);
    // Going from 12 back to 8 repeats that stretch of the animation for as long as both duration
    // and hp stay above 0.
    if (code.Self(var::duration) > 0 && code.Self(var::image_index) >= kHoldFrom && code.Self(var::hp) > 0)
        code.Self(var::image_index) = kHoldTo;
    code.Line(7);
    // With an image_number of 14, an index of 13.9 still shows the last frame and 14.2 ends the
    // spike.
    if (code.Call(builtin::floor, code.Self(var::image_index)) >= code.Self(var::image_number))
        code.Call(builtin::instance_destroy);
}

// Drawn by the draw queue onto the camera-aligned surfaces, with the depth-encoding alpha.
void obj_player_spike_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spike_Draw_0", self, other);
    code.Line(1);
    // Converts room to surface coordinates: x 500 with camera_draw_x 420 is drawn at 80.
    const Value x = code.Self(var::x) - code.Global(var::camera_draw_x);
    const Value y = code.Self(var::y) - code.Global(var::camera_draw_y);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index), x, y, 1, 1,
              0, kWhite, code.Global(var::alpha_depth_value));
}

} // namespace vornak::game
