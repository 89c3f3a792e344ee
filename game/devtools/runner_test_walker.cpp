/*
 * Create fixes the heading, hit points and mask bounds once; Step then moves, animates and queues
 * the walker, with walking speed and animation both scaled by the global delta. A turn at an edge
 * can leave a negative direction, which the next Step brings back into range before it moves. Draw
 * shifts the position into view coordinates for a single draw_self and then puts it back, so that
 * the next Step works in room coordinates again.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The developer's test walker: a target of the player's blows that walks straight in one of eight directions,
// turns back at the room's edges, flashes while hit and ends at no hit points.
namespace vornak::game {
namespace {

constexpr double kWalkerHp = 30;
constexpr double kWalkSpeed = 4.5;
constexpr double kAnimationSpeed = 0.25;
constexpr double kDirectionStep = 45;

} // namespace

void obj_runner_test_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_runner_test_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_runner_test_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_runner_test_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    // The runner's own animation is stopped because Step advances image_index itself.
    code.Self(var::image_speed) = 0;
    code.Line(3);
    // Dividing, rounding and multiplying snaps the angle to a multiple of 45: 100 / 45 is 2.22,
    // which rounds to 2 and gives 90. A roll of 350 gives 360, the same heading as 0.
    code.Self(var::direction) =
        kDirectionStep * code.Call(builtin::round, code.Call(builtin::irandom, 360) / kDirectionStep);
    code.Line(4);
    code.Self(var::hp) = kWalkerHp;
    code.Self(var::current_sprite) = code.Self(var::sprite_index);
    code.Line(5);
    const Value sprite = code.Self(var::sprite_index);
    code.Self(var::mask_data, 0) = code.Call(builtin::sprite_get_bbox_left, sprite);
    code.Self(var::mask_data, 1) = code.Call(builtin::sprite_get_bbox_top, sprite);
    code.Self(var::mask_data, 2) = code.Call(builtin::sprite_get_bbox_right, sprite);
    code.Self(var::mask_data, 3) = code.Call(builtin::sprite_get_bbox_bottom, sprite);
}

void obj_runner_test_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_runner_test_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    if (code.Self(var::direction) < 0) code.Self(var::direction) += 360;
    code.Line(3);
    const Value delta = code.Global(var::delta);
    code.Script(scr_moveto, kWalkSpeed * delta, code.Self(var::direction));
    code.Line(4);
    code.Self(var::image_index) += kAnimationSpeed * delta;
    code.Line(5);
    code.Self(var::image_xscale) = code.Self(var::x) < code.Self(var::xprevious) ? -1 : 1;
    code.Line(6);
    // instance_destroy does not end the event, so the lines below still run in this step.
    if (code.Self(var::hp) <= 0) code.Call(builtin::instance_destroy);
    code.Line(7);
    if (code.Self(var::shadow_inview))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    code.Line(8);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    if (x < 0 || y < 0 || x > code.Self(var::room_width) || y > code.Self(var::room_height)) {
        // Both coordinates go back even when only one edge was crossed, so the reversed walk
        // starts from where this step began. A heading of 90 becomes -90 here and 270 in the next
        // Step.
        code.Self(var::x) = code.Self(var::xprevious);
        code.Self(var::y) = code.Self(var::yprevious);
        code.Self(var::direction) -= 180;
    }
}

void obj_runner_test_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_runner_test_Draw_0", self, other);
    code.Line(1);
    const Value camera = code.Call(builtin::view_get_camera, 0);
    const Value vx = code.Call(builtin::camera_get_view_x, camera),
                vy = code.Call(builtin::camera_get_view_y, camera);
    code.Line(2);
    code.Self(var::x) -= vx;
    code.Self(var::y) -= vy;
    code.Line(3);
    if (code.Self(var::hit_timer) > 0) {
        code.Call(builtin::gpu_set_blendmode, kBlendAdd);
        code.Self(var::hit_timer) -= code.Global(var::delta);
    }
    code.Line(4);
    code.Call(builtin::draw_self);
    // Reset on both paths: the blend mode is global draw state and would otherwise stay additive
    // for whatever is drawn next.
    code.Call(builtin::gpu_set_blendmode, kBlendNormal);
    code.Line(5);
    code.Self(var::x) += vx;
    code.Self(var::y) += vy;
}

} // namespace vornak::game
