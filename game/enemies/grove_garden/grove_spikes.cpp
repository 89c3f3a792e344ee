/*
 * Gives the garden's spikes their common step and draw work. A spike's step keeps its shadow and
 * draw request current, advances its animation and tests for contact, and GroveSpike_Sink destroys
 * the instance when its animation ends. Drawing happens apart from this, in GroveSpike_Draw.
 */
#include "game/enemies/grove_garden/grove_spikes.h"

#include "game/enemies/framework/enemy_template.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

void GroveSpike_ShadowAndDraw(GameCode& code) {
    code.Line(1);
    code.Script(scr_shadow_step);
    if (code.Self(var::shadow_inview)) EnemyTemplate_QueueDraw(code);
}

bool GroveSpike_Advance(GameCode& code, double step) {
    code.Self(var::image_index) += step * code.Global(var::delta);
    return EnemyTemplate_AnimationEnded(code);
}

bool GroveSpike_HurtsOnContact(GameCode& code, double damage) {
    // The hurt script runs only while the two overlap, because && stops at a failed place_meeting.
    return code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player) &&
           code.Script(scr_player_hurt, damage) > 0.5;
}

void GroveSpike_Sink(GameCode& code, double step) {
    if (GroveSpike_Advance(code, step)) code.Call(builtin::instance_destroy);
}

// draw_self draws at the instance's place, so the place itself is moved for the event.
void GroveSpike_Draw(const char* frame, CInstance* self, CInstance* other) {
    GameCode code(frame, self, other);
    code.Line(1);
    const Value cx = code.Global(var::camera_draw_x), cy = code.Global(var::camera_draw_y);
    code.Self(var::x) -= cx;
    code.Self(var::y) -= cy;
    code.Line(2);
    if (code.Self(var::hit_timer) > 0) {
        // Fog from 0 to 1 paints the whole sprite white. It is a drawing setting that outlasts
        // this call, so it must be switched off again before other things are drawn.
        code.Call(builtin::gpu_set_fog, Value::Bool(true), kWhite, 0, 1);
        code.Self(var::hit_timer) -= code.Global(var::delta);
        code.Call(builtin::draw_self);
        code.Call(builtin::gpu_set_fog, Value::Bool(false), kWhite, 0, 0);
    } else {
        code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
                  code.Self(var::x), code.Self(var::y), 1, 1, 0, kWhite, code.Global(var::alpha_depth_value));
    }
    code.Line(3);
    // Undoes the shift with the same saved camera values; an early return above would leave the
    // spike displaced.
    code.Self(var::x) += cx;
    code.Self(var::y) += cy;
}

} // namespace vornak::game
