#include "game/animation/keyframe_property.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// Building and freeing animations: an animation map holds the sprite, its speed, one keyframe
// map per frame of the sprite and the end callbacks; a keyframe map holds the frame's speed, its
// callbacks and the instance variables that reaching the frame sets.
namespace vornak::game {

// scr_animation_create(sprite, speed): a new animation with one keyframe of that speed per
// frame of the sprite and no callbacks
RValue& scr_animation_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_animation_create", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Argument(0);
    const Value speed = code.Argument(1);
    const Value animation = code.Call(builtin::ds_map_create);
    code.Line(2);
    code.Call(builtin::ds_map_set, animation, animation_key::kSprite, sprite);
    code.Call(builtin::ds_map_set, animation, animation_key::kSpeed, speed);
    code.Call(builtin::ds_map_set, animation, animation_key::kEndCallbacks,
              code.Call(builtin::array_create, 0));
    code.Line(3);
    Value keyframes = code.Call(builtin::array_create, code.Call(builtin::sprite_get_number, sprite));
    const int32_t frames = code.Call(builtin::array_length_1d, keyframes).int32();
    for (int32_t i = 0; i < frames; ++i) {
        keyframes.set(i, code.Script(scr_keyframe_create, speed));
    }
    code.Line(4);
    code.Call(builtin::ds_map_set, animation, animation_key::kKeyframes, keyframes);
    return code.Return(result, animation);
}

// scr_keyframe_create(speed): a keyframe of that speed with an empty callback list
RValue& scr_keyframe_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_keyframe_create", self, other, argc, args);
    code.Line(1);
    const Value keyframe = code.Call(builtin::ds_map_create);
    code.Call(builtin::ds_map_set, keyframe, keyframe_property::kCallbacks,
              code.Call(builtin::array_create, 0));
    code.Call(builtin::ds_map_set, keyframe, keyframe_property::kAnimationSpeed, code.Argument(0));
    return code.Return(result, keyframe);
}

// scr_keyframe_set_property(keyframe, property, value)
RValue& scr_keyframe_set_property(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_keyframe_set_property", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::ds_map_set, code.Argument(0), code.Argument(1), code.Argument(2));
    return code.Return(result, 0);
}

// scr_keyframe_add_callback(keyframe, callback): appended in place, so the map sees it
RValue& scr_keyframe_add_callback(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_keyframe_add_callback", self, other, argc, args);
    code.Line(1);
    const Value callbacks =
        code.Call(builtin::ds_map_find_value, code.Argument(0), keyframe_property::kCallbacks);
    code.Script(scr_array_add, callbacks, code.Argument(1));
    return code.Return(result, 0);
}

// scr_animation_set_keyframe(animation, frame, property, value): a negative frame counts from
// the end (-1 is the last frame)
RValue& scr_animation_set_keyframe(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_animation_set_keyframe", self, other, argc, args);
    code.Line(1);
    const Value keyframes =
        code.Call(builtin::ds_map_find_value, code.Argument(0), animation_key::kKeyframes);
    Value frame = code.Argument(1);
    code.Line(2);
    if (frame < 0) frame = code.Call(builtin::array_length_1d, keyframes) + frame;
    code.Line(3);
    code.Script(scr_keyframe_set_property, Element(keyframes, frame.int32()), code.Argument(2),
                code.Argument(3));
    return code.Return(result, 0);
}

// scr_animation_add_callback(animation, frame, callback)
RValue& scr_animation_add_callback(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_animation_add_callback", self, other, argc, args);
    code.Line(1);
    const Value keyframes =
        code.Call(builtin::ds_map_find_value, code.Argument(0), animation_key::kKeyframes);
    code.Line(2);
    code.Script(scr_keyframe_add_callback, Element(keyframes, code.Argument(1).int32()), code.Argument(2));
    return code.Return(result, 0);
}

// scr_animation_add_end_callback(animation, callback): run in order once the last frame is passed
RValue& scr_animation_add_end_callback(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_animation_add_end_callback", self, other, argc, args);
    code.Line(1);
    const Value callbacks = code.Script(scr_ds_map_get, code.Argument(0), animation_key::kEndCallbacks, -1);
    code.Script(scr_array_add, callbacks, code.Argument(1));
    return code.Return(result, 0);
}

// scr_animation_destroy(animation): frees the animation and the keyframes it owns; a handle that
// names no map is left alone. The keyframes go with it because the minions that build their own
// animations destroy them with every instance, and nothing else can reach those maps.
RValue& scr_animation_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_animation_destroy", self, other, argc, args);
    code.Line(1);
    const Value animation = code.Argument(0);
    if (!code.Call(builtin::ds_exists, animation, kDsTypeMap)) return code.Return(result, 0);
    code.Line(2);
    const Value keyframes = code.Call(builtin::ds_map_find_value, animation, animation_key::kKeyframes);
    const int32_t frames = code.Call(builtin::array_length_1d, keyframes).int32();
    for (int32_t i = 0; i < frames; ++i) {
        const Value keyframe = keyframes.at(i);
        if (code.Call(builtin::ds_exists, keyframe, kDsTypeMap)) code.Call(builtin::ds_map_destroy, keyframe);
    }
    code.Line(3);
    code.Call(builtin::ds_map_destroy, animation);
    return code.Return(result, 0);
}

} // namespace vornak::game
