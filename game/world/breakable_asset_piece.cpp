/*
 * Moves one thrown piece until it rests, then hands it over for painting. Create leaves both
 * speeds at 0, so the thrower must set them before the first step, or that step already retires
 * the piece. Each active step runs Slide, then Fall, then turns the sprite by the distance
 * covered. The piece is queued for drawing whether active or not.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game/world/asset_props.h"
#include "game_content.h"

// One broken part of a prop: it slides on the ground plane while it hops in a height of its
// own, bounces ever lower, and once still is left for the blood handler to paint into the asset
// surface. Friction and bounce losses are per step or per bounce; only motion scales with delta.
namespace vornak::game {
namespace {

// Friction only multiplies the speed and would never bring it to 0, so this cut-off ends the
// slide. At weight 0.5 a step keeps three quarters: a speed of 4 goes 3, 2.25, 1.69 and falls
// below 0.1 after 13 steps.
constexpr double kStopSpeed = 0.1;
constexpr double kSpinPerPixelX = 10;
constexpr double kSpinPerPixelY = 5;

void Slide(const GameCode& code, const Value& d) {
    if (code.Self(var::h_speed) <= kStopSpeed) {
        code.Self(var::h_speed) = 0;
        return;
    }
    const Value distance = code.Self(var::h_speed) * d;
    const Value direction = code.Self(var::direction);
    const Value nx = code.Self(var::x) + code.Call(builtin::lengthdir_x, distance, direction);
    const Value ny = code.Self(var::y) + code.Call(builtin::lengthdir_y, distance, direction);
    if (code.Script(scr_place_free, nx, ny)) {
        code.Self(var::x) = nx;
        code.Self(var::y) = ny;
    } else {
        // A wall turns the piece round and keeps its speed, so it leaves the wall next step.
        code.Self(var::direction) = direction - 180;
        // Back at its previous position the piece also gets no spin this step, because the spin is
        // measured from that position.
        code.Self(var::x) = code.Self(var::xprevious);
        code.Self(var::y) = code.Self(var::yprevious);
    }
    // While zspeed is not 0 there is no friction; h_speed then drops only at landings.
    if (code.Self(var::zspeed) == 0) {
        const Value speed = code.Self(var::h_speed);
        code.Self(var::h_speed) = speed - speed * code.Self(var::weight) * 0.5;
    }
}

// Runs at every landing, the last included, so a piece with create_blood above 0 leaves a puddle
// each time.
void Land(const GameCode& code, const Value& d) {
    const Value blood = code.Self(var::create_blood);
    if (blood > 0) {
        const int32_t puddle = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                         "Asset_instances", obj::obj_blood_puddle)
                                   .int32();
        code.On(puddle, var::full_size) = blood;
    }
    code.Self(var::z) = 0;
    const Value weight = code.Self(var::weight);
    const Value hop = code.Self(var::zspeed_original);
    // The hop shrinks from its launch speed, kept in zspeed_original because zspeed itself changes
    // during flight. At weight 0.5 a launch of 2.5 rebounds at 1.25, 0.625 and 0.3125; the fourth
    // landing finds 0.3125 not above 0.5 and stops. The weight is the share a hop loses but the
    // share h_speed keeps.
    if (hop > weight) {
        code.Self(var::zspeed_original) = hop - hop * weight;
        code.Self(var::zspeed) = code.Self(var::zspeed_original);
        code.Self(var::z) += code.Self(var::zspeed) * d;
        code.Self(var::h_speed) = code.Self(var::h_speed) * weight;
    } else {
        code.Self(var::zspeed) = 0;
        code.Self(var::z) = 0;
        code.Self(var::zspeed_original) = 0;
    }
}

void Fall(const GameCode& code, const Value& d) {
    // A settled piece has z 0 and would otherwise take the falling branch again, gain a negative
    // zspeed and never come to rest.
    if (code.Self(var::zspeed) == 0) return;
    // Landing is noticed one step after z has passed below 0. With zspeed 1.5, weight 0.5 and
    // delta 1, z runs 1.5, 2, 1.5, 0, -2.5, and the sixth step lands.
    if (code.Self(var::z) >= 0) {
        code.Self(var::z) += code.Self(var::zspeed) * d;
        code.Self(var::zspeed) -= code.Self(var::weight) * 2 * d;
    } else {
        Land(code, d);
    }
}

} // namespace

void obj_breakable_asset_piece_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_piece_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_breakable_asset_piece_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_piece_Create_0", self, other);
    code.Line(1);
    code.Self(var::z) = 0;
    code.Self(var::zspeed) = 0;
    code.Self(var::zspeed_original) = 0;
    code.Self(var::h_speed) = 0;
    code.Line(2);
    code.Self(var::weight) = 0.5;
    code.Self(var::create_blood) = 0;
    code.Self(var::active) = Value::Bool(true);
    code.Line(3);
    code.Self(var::image_speed) = 0;
}

void obj_breakable_asset_piece_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_piece_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::active)) {
        const Value d = code.Global(var::delta);
        code.Line(2);
        Slide(code, d);
        code.Line(3);
        Fall(code, d);
        code.Line(4);
        if (code.Self(var::zspeed) != 0 || code.Self(var::h_speed) != 0) {
            const Value moved = (code.Self(var::x) - code.Self(var::xprevious)) * kSpinPerPixelX +
                                (code.Self(var::y) - code.Self(var::yprevious)) * kSpinPerPixelY;
            // Moving 3 right and 2 down at delta 1 gives 3 * 10 + 2 * 5 = 40, a clockwise turn of
            // 40 degrees; moving left or up turns it the other way.
            code.Self(var::image_angle) -= moved * d;
        } else {
            // Inside With, Self is the blood handler, so active has to be cleared after the block
            // to reach the piece.
            code.With(obj::obj_blood_handler, [&] { code.Self(var::update_drawables) = Value::Bool(true); });
            code.Self(var::active) = Value::Bool(false);
        }
    }
    code.Line(5);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // The order key uses the ground y and only the picture is raised: y 200 with z 12 sorts at 200
    // and draws at 188. The max hides the step in which z is below 0.
    code.Script(scr_draw, DrawQueue_Key(y, x), 0, code.Self(var::sprite_index), code.Self(var::image_index),
                x, y - code.Call(builtin::max, 0, code.Self(var::z)), code.Self(var::image_xscale),
                code.Self(var::image_yscale), code.Self(var::image_angle), kWhite,
                code.Global(var::alpha_depth_value));
}

} // namespace vornak::game
