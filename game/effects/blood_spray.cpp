#include "game/facade/constant_text.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Blood thrown by a hit: a particle flies on a flat arc under a gravity that grows each step,
// drips stains as it goes and may leave one when its animation has played out. A stain draws
// under everything until the blood handler paints it into its surface and destroys it.
namespace vornak::game {
namespace {

/// Stains appear this far below the particle.
constexpr double kStainDrop = 4;
/// A drip is a small stain.
constexpr double kDripMaxSize = 0.3;

/// A stain at the particle's foot, turned as the particle is; its id.
int32_t LeaveStain(const GameCode& code) {
    const int32_t stain =
        code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y) + kStainDrop,
                  ConstantText<"Instances">(), obj::obj_blood_puddle)
            .int32();
    code.On(stain, var::image_angle) = code.Self(var::image_angle);
    return stain;
}

} // namespace

void obj_blood_particle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_particle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_blood_particle_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_particle_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_speed) = 0;
    code.Self(var::img_speed) = code.Call(builtin::random_range, 0.2, 0.5);
    code.Line(2);
    code.Self(var::v_speed) = -code.Call(builtin::irandom_range, 2, 6);
    code.Self(var::v_gravity) = 0.1;
    code.Self(var::h_speed) = code.Call(builtin::irandom_range, -4, 4);
    code.Line(3);
    code.Self(var::x) += code.Self(var::h_speed) * 4;
    code.Self(var::y) += code.Self(var::v_speed) * 2;
}

void obj_blood_particle_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_particle_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    code.Self(var::x) += code.Self(var::h_speed) * delta;
    code.Self(var::y) += code.Self(var::v_speed) * delta;
    code.Line(2);
    code.Self(var::v_speed) += code.Self(var::v_gravity) * delta;
    code.Self(var::v_gravity) += 0.05 * delta;
    code.Line(3);
    if (code.Self(var::image_index) > code.Self(var::image_number) - 1) {
        if (code.Call(builtin::irandom, 2) == 2) LeaveStain(code);
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(4);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::image_angle) =
        code.Call(builtin::point_direction, x, y, code.Self(var::xprevious), code.Self(var::yprevious));
    code.Self(var::image_index) += code.Self(var::img_speed) * delta;
    DrawQueue_AddSprite(code, y + 16, code.Self(var::sprite_index), code.Self(var::image_index), x, y, 1, 1,
                        code.Self(var::image_angle), kWhite, 1);
    if (code.Call(builtin::irandom, 5) == 5) {
        const int32_t drip = LeaveStain(code);
        code.On(drip, var::full_size) =
            code.Call(builtin::clamp, code.On(drip, var::full_size), 0, kDripMaxSize);
    }
}

void obj_blood_puddle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_puddle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_blood_puddle_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_puddle_Create_0", self, other);
    code.Line(1);
    // Every size and scale takes the one random size: a variable reads back what it was given,
    // and each scale rounds it to a float alike.
    const Value size = code.Call(builtin::random_range, 0.3, 0.5);
    code.Self(var::full_size) = size;
    code.Self(var::scale) = size;
    code.Self(var::full_scale) = size;
    code.Line(2);
    code.Self(var::image_index) = code.Call(builtin::irandom, code.Self(var::image_number) - 1);
    code.Self(var::image_speed) = 0;
    code.Line(3);
    code.Self(var::image_xscale) = size;
    code.Self(var::image_yscale) = size;
    code.Line(4);
    code.On(obj::obj_blood_handler, var::update_drawables) = Value::Bool(true);
}

void obj_blood_puddle_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_puddle_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::image_xscale) < code.Self(var::full_size)) {
        const Value growth = 0.1 * code.Global(var::delta);
        code.Self(var::image_xscale) += growth;
        code.Self(var::image_yscale) += growth;
    }
    code.Line(2);
    DrawQueue_AddSprite(code, 0, code.Self(var::sprite_index), code.Self(var::image_index), code.Self(var::x),
                        code.Self(var::y), code.Self(var::image_xscale), code.Self(var::image_yscale),
                        code.Self(var::image_angle), kWhite, 1);
}

} // namespace vornak::game
