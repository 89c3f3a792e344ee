/*
 * Supplies the shared steps of spike-like objects: shadow, queued draw, pending hit, contact
 * damage, and an animation that pauses while raised. The instance's `can_hurt`, `duration` and
 * `hp` carry the state between steps and decide whether the spike still hurts and holds.
 */
#include "game/enemies/framework/spike_steps.h"

#include <cmath>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kArmedAbove = 3;
constexpr double kRaisedFrame = 7;

// Zero `duration` also ends the hold, so a raised spike starts to sink.
void Disarm(const GameCode& code) {
    code.Self(var::duration) = 0;
    code.Self(var::can_hurt) = 0;
}

} // namespace

void Spike_ShadowDrawAndHurt(GameCode& code) {
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    code.Line(3);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
    }
}

bool Spike_HurtsOnContact(GameCode& code, bool armed, double damage) {
    // The order matters: scr_player_hurt acts on the player, so it must run only after the other
    // tests pass.
    return code.Self(var::can_hurt) && armed &&
           code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player) &&
           code.Script(scr_player_hurt, damage) > 0.5;
}

void Spike_SetUpChained(GameCode& code) {
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::original) = 0;
    code.Self(var::master) = code.Self(var::id);
    code.Self(var::hp) = 1;
    code.Self(var::spikes_left) = 0;
}

void Spike_RiseHoldAndSink(GameCode& code, double damage) {
    const Value delta = code.Global(var::delta);
    code.Line(4);
    // The frame stays as it is until the advance of step 5.
    const Value frame = code.Self(var::image_index);
    if (Spike_HurtsOnContact(code, frame > kArmedAbove, damage) || code.Self(var::hp) <= 0) Disarm(code);
    code.Line(5);
    // Any frame from 7 up to 8 counts as raised: one arriving at 7.2 stays at 7.2 until the
    // duration is used up. Losing its health releases it early.
    if (std::floor(frame.real()) == kRaisedFrame && code.Self(var::duration) > 0 && code.Self(var::hp) > 0)
        code.Self(var::duration) -= delta;
    else
        code.Self(var::image_index) = frame + code.Self(var::animation_speed) * delta;
    code.Line(6);
    // With 12 images, a frame of 11.9 advanced by 0.3 reaches 12.2 and ends the spike.
    if (std::floor(code.Self(var::image_index).Get().real()) >= code.Self(var::image_number))
        code.Call(builtin::instance_destroy);
}

void Spike_DrawAtCamera(const char* frame, CInstance* self, CInstance* other) {
    GameCode code(frame, self, other);
    code.Line(1);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
              code.Self(var::x) - code.Global(var::camera_draw_x),
              code.Self(var::y) - code.Global(var::camera_draw_y), 1, 1, 0, kWhite,
              code.Global(var::alpha_depth_value));
}

} // namespace vornak::game
