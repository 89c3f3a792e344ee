#include "game/animation/keyframe_property.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Performing a frame: its keyframe's values become the animated instance's variables, then its
// callbacks run on the instance.
namespace vornak::game {
namespace {

constexpr int32_t kPoseElements = 9;

/// The keyframe's value under `property`, or `fallback` when it has none. The keyframe is one of
/// the animation's own maps, so only the key can be missing: one map read, as scr_ds_map_get
/// would end up doing, without its checks of the map itself on every property of every frame.
Value KeyframeValue(const GameCode& code, const Value& keyframe, int32_t property, const Value& fallback) {
    Value value = code.Call(builtin::ds_map_find_value, keyframe, property);
    if (value.kind() == KIND_UNDEFINED) return fallback;
    return value;
}

/// Copies the pose element by element, so the keyframe's own pose is never written.
void ApplyPose(const GameCode& code, const Value& pose) {
    if (pose == -1) {
        code.Self(var::weapon_animation, 0) = Value(0);
        return;
    }
    code.Self(var::weapon_animation, 0) = Value(1);
    for (int32_t i = 1; i < kPoseElements; ++i) {
        code.Self(var::weapon_animation, i) = Element(pose, i);
    }
}

/// The player's permissions and block state keep their values where the frame sets none.
void ApplyPlayerProperties(const GameCode& code, const Value& keyframe) {
    code.Self(var::animation_speed) = code.Self(var::animation_speed) * code.Self(var::melee_speed);
    code.Self(var::roll_allowed) =
        KeyframeValue(code, keyframe, keyframe_property::kRollAllowed, code.Self(var::roll_allowed));
    code.Self(var::heavy_attack_allowed) = KeyframeValue(
        code, keyframe, keyframe_property::kHeavyAttackAllowed, code.Self(var::heavy_attack_allowed));
    code.Self(var::heavy_attack_advantage) = KeyframeValue(
        code, keyframe, keyframe_property::kHeavyAttackAdvantage, code.Self(var::heavy_attack_advantage));
    code.Self(var::block_state) =
        KeyframeValue(code, keyframe, keyframe_property::kBlockState, code.Self(var::block_state));
}

/// Every performed frame decides anew whether an enemy can be damaged.
void ApplyEnemyProperties(const GameCode& code, const Value& keyframe) {
    code.Self(var::damage_resistance) = KeyframeValue(code, keyframe, keyframe_property::kDamageResistance,
                                                      code.Self(var::damage_resistance));
    code.Self(var::can_be_damaged) = Value(code.Self(var::damage_resistance) < 1 ? 1 : 0);
}

} // namespace

// scr_keyframe_perform(animation, frame): applies the frame's keyframe to self; a frame at or
// past the animation's last one, or a handle that names no map, performs nothing
RValue& scr_keyframe_perform(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_keyframe_perform", self, other, argc, args);
    code.Line(1);
    const Value keyframes = code.Script(scr_ds_map_get, code.Argument(0), animation_key::kKeyframes, -1);
    const Value frame = code.Argument(1);
    code.Line(2);
    if (keyframes == -1 || !(code.Call(builtin::array_length_1d, keyframes) > frame))
        return code.Return(result, Value(0));
    code.Line(3);
    const Value keyframe = Element(keyframes, frame.int32());
    code.Line(4);
    ApplyPose(code, KeyframeValue(code, keyframe, keyframe_property::kWeaponAnimation, -1));
    code.Line(5);
    code.Self(var::animation_speed) = KeyframeValue(code, keyframe, keyframe_property::kAnimationSpeed, 1);
    code.Line(6);
    code.Self(var::move_speed) = KeyframeValue(code, keyframe, keyframe_property::kMoveSpeed, 1);
    code.Line(7);
    if (code.Self(var::is_player))
        ApplyPlayerProperties(code, keyframe);
    else
        ApplyEnemyProperties(code, keyframe);
    code.Line(9);
    // A keyframe always holds its list; -1 stands for the empty list without making one per frame.
    const Value callbacks = KeyframeValue(code, keyframe, keyframe_property::kCallbacks, -1);
    for (int32_t i = 0; i < code.Call(builtin::array_length_1d, callbacks).int32(); ++i) {
        code.Script(scr_callback_execute, Element(callbacks, i));
    }
    return code.Return(result, Value(0));
}

} // namespace vornak::game
