#include <array>
#include <cstddef>

#include "game/animation/keyframe_property.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/map_reads_ahead.h"
#include "game/registry/game_functions.h"

// Performing a frame: its keyframe's values become the animated instance's variables, then its
// callbacks run on the instance.
namespace vornak::game {
namespace {

constexpr int32_t kPoseElements = 9;

/// The keyframe's properties that performing it reads, in the order it reads them: the player's
/// or the enemy's are read ahead with the rest, since a read that finds a number shows nothing.
enum KeyframeRead : size_t {
    kPose,
    kSpeed,
    kMove,
    kRoll,
    kHeavy,
    kAdvantage,
    kBlock,
    kResistance,
    kReadCount
};
using KeyframeReads = MapReadsAhead<kReadCount>;
const std::array<MapNumberKey, kReadCount>& KeyframeReadKeys() {
    static const std::array<MapNumberKey, kReadCount> keys = MapReads_NumberKeys<kReadCount>(
        {keyframe_property::kWeaponAnimation, keyframe_property::kAnimationSpeed,
         keyframe_property::kMoveSpeed, keyframe_property::kRollAllowed,
         keyframe_property::kHeavyAttackAllowed, keyframe_property::kHeavyAttackAdvantage,
         keyframe_property::kBlockState, keyframe_property::kDamageResistance});
    return keys;
}

/// A keyframe's read value, or `fallback` when it has none. The keyframe is one of the
/// animation's own maps, so only the key can be missing: one map read, as scr_ds_map_get would
/// end up doing, without its checks of the map itself on every property of every frame.
[[gnu::always_inline]] inline Value OrFallback(Value value, const Value& fallback) {
    if (value.kind() == KIND_UNDEFINED) return fallback;
    return value;
}

[[gnu::always_inline]] inline Value KeyframeValue(KeyframeReads& reads, KeyframeRead read,
                                                  const Value& fallback) {
    return OrFallback(reads.Find(read), fallback);
}

/// Copies the pose element by element, so the keyframe's own pose is never written.
void ApplyPose(const GameCode& code, const Value& pose) {
    if (pose == -1) {
        code.Self(var::weapon_animation, 0) = 0;
        return;
    }
    code.Self(var::weapon_animation, 0) = 1;
    for (int32_t i = 1; i < kPoseElements; ++i) {
        code.Self(var::weapon_animation, i) = Element(pose, i);
    }
}

/// The player's permissions and block state keep their values where the frame sets none.
void ApplyPlayerProperties(const GameCode& code, KeyframeReads& reads) {
    code.Self(var::animation_speed) = code.Self(var::animation_speed) * code.Self(var::melee_speed);
    code.Self(var::roll_allowed) = KeyframeValue(reads, kRoll, code.Self(var::roll_allowed));
    code.Self(var::heavy_attack_allowed) = KeyframeValue(reads, kHeavy, code.Self(var::heavy_attack_allowed));
    code.Self(var::heavy_attack_advantage) =
        KeyframeValue(reads, kAdvantage, code.Self(var::heavy_attack_advantage));
    code.Self(var::block_state) = KeyframeValue(reads, kBlock, code.Self(var::block_state));
}

/// Every performed frame decides anew whether an enemy can be damaged.
void ApplyEnemyProperties(const GameCode& code, KeyframeReads& reads) {
    code.Self(var::damage_resistance) = KeyframeValue(reads, kResistance, code.Self(var::damage_resistance));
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
        return code.Return(result, 0);
    code.Line(3);
    const Value keyframe = Element(keyframes, frame.int32());
    code.Line(4);
    KeyframeReads reads(code, keyframe, KeyframeReadKeys());
    ApplyPose(code, KeyframeValue(reads, kPose, -1));
    code.Line(5);
    code.Self(var::animation_speed) = KeyframeValue(reads, kSpeed, 1);
    code.Line(6);
    code.Self(var::move_speed) = KeyframeValue(reads, kMove, 1);
    code.Line(7);
    if (code.Self(var::is_player))
        ApplyPlayerProperties(code, reads);
    else
        ApplyEnemyProperties(code, reads);
    code.Line(9);
    // A keyframe always holds its list; -1 stands for the empty list without making one per frame.
    // The list is read at its own point, after the writes above.
    const Value callbacks =
        OrFallback(code.Call(builtin::ds_map_find_value, keyframe, keyframe_property::kCallbacks), -1);
    for (int32_t i = 0; i < code.Call(builtin::array_length_1d, callbacks).int32(); ++i) {
        code.Script(scr_callback_execute, Element(callbacks, i));
    }
    return code.Return(result, 0);
}

} // namespace vornak::game
