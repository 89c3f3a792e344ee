#include <cmath>

#include "game/animation/keyframe_property.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Playing an animation on self. The records are only read: the position, the speed and the loop
// counter are self's own variables, so any number of instances play one animation at once.
namespace vornak::game {
namespace {

/// Runs the animation's end callbacks in order on self.
void RunEndCallbacks(const GameCode& code, const Value& animation) {
    const Value callbacks = code.Script(scr_ds_map_get, animation, animation_key::kEndCallbacks, -1);
    for (int32_t i = 0; i < code.Call(builtin::array_length_1d, callbacks).int32(); ++i) {
        code.Script(scr_callback_execute, Element(callbacks, i));
    }
}

} // namespace

// scr_animation_start(animation): plays the animation from its first frame, replacing whatever
// played before
RValue& scr_animation_start(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_animation_start", self, other, argc, args);
    code.Line(1);
    code.Self(var::current_animation) = code.Argument(0);
    code.Line(2);
    code.Self(var::animation_progress) = 0;
    code.Line(3);
    code.Self(var::sprite_index) = code.Script(scr_ds_map_get, code.Self(var::current_animation),
                                               animation_key::kSprite, code.Self(var::sprite_index));
    code.Line(4);
    code.Self(var::image_index) = 0;
    code.Line(5);
    code.Self(var::new_action_ready) = 0;
    code.Self(var::heavy_attack_allowed) = 0;
    code.Line(6);
    code.Self(var::animation_loop_times) = -1;
    code.Line(7);
    code.Script(scr_keyframe_perform, code.Self(var::current_animation), 0);
    return code.Return(result, 0);
}

// scr_animation_advance(): moves the position on by animation_speed x delta_multiplier and
// performs every frame it passes, in order; 1 in the call that passes the last frame (the end
// callbacks have run and the animation has stopped), else 0.
//
// Every passed frame is performed, not only the one reached: a fast weapon or a slow frame rate
// moves more than one frame a step, and a frame passed over would lose its hit. A callback that
// jumps, starts or stops an animation ends the catch-up, since the frames after it are no longer
// the ones passed over. A negative speed counts as 0: the position never goes back.
RValue& scr_animation_advance(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_animation_advance", self, other, argc, args);
    code.Line(1);
    const Value animation = code.Self(var::current_animation);
    if (animation == -1) return code.Return(result, 0);
    code.Line(3);
    code.Self(var::image_speed) = 0;
    code.Line(4);
    const Value start = code.Self(var::animation_progress);
    const double previous = std::floor(start.real());
    code.Line(5);
    const double speed = std::max(code.Self(var::animation_speed).Get().real(), 0.0);
    const Value progress = start + speed * code.Global(var::delta_multiplier);
    code.Self(var::animation_progress) = progress;
    code.Line(6);
    const double current = std::floor(progress.real());
    if (Value(current) == previous) return code.Return(result, 0);
    code.Line(8);
    const double frames = code.Call(builtin::sprite_get_number, code.Self(var::sprite_index)).real();
    for (double frame = previous + 1; frame <= current && frame < frames; ++frame) {
        code.Self(var::image_index) = Value(frame);
        code.Script(scr_keyframe_perform, animation, frame);
        if (code.Self(var::current_animation) != animation ||
            code.Self(var::animation_progress).Get().real() != progress.real())
            return code.Return(result, 0);
    }
    if (Value(current) < frames) return code.Return(result, 0);
    code.Line(9);
    RunEndCallbacks(code, animation);
    code.Script(scr_animation_stop);
    return code.Return(result, 1);
}

// scr_animation_goto_frame(animation, frame): jumps the running animation to the frame and
// performs it
RValue& scr_animation_goto_frame(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_animation_goto_frame", self, other, argc, args);
    code.Line(1);
    const Value frame = code.Argument(1);
    code.Self(var::animation_progress) = frame;
    code.Self(var::image_index) = frame;
    code.Line(2);
    code.Script(scr_keyframe_perform, code.Self(var::current_animation), frame);
    return code.Return(result, 0);
}

// scr_animation_stop(): no animation plays; the sprite, the frame shown and every value the
// keyframes set stay as they are
RValue& scr_animation_stop(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_animation_stop", self, other, argc, args);
    code.Line(1);
    code.Self(var::animation_progress) = 0;
    code.Self(var::current_animation) = -1;
    return code.Return(result, 0);
}

// scr_animation_loop(frame, times): the first pass arms the counter with `times`; while it is
// above 0 the animation jumps back to the frame and the counter drops by 1
RValue& scr_animation_loop(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_animation_loop", self, other, argc, args);
    code.Line(1);
    if (code.Self(var::animation_loop_times) == -1) code.Self(var::animation_loop_times) = code.Argument(1);
    code.Line(2);
    if (code.Self(var::animation_loop_times) > 0) {
        code.Script(scr_animation_goto_frame, code.Self(var::current_animation), code.Argument(0));
        code.Line(3);
        code.Self(var::animation_loop_times) -= 1;
    }
    return code.Return(result, 0);
}

// scr_animation_loop_reset(): the next loop callback arms itself again
RValue& scr_animation_loop_reset(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_animation_loop_reset", self, other, argc, args);
    code.Line(1);
    code.Self(var::animation_loop_times) = -1;
    return code.Return(result, 0);
}

} // namespace vornak::game
