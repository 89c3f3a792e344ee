#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/world/asset_props.h"
#include "game_content.h"

// Plain props: each settles its sprite and animation one step after creation, so that its
// creator can copy its asset record in first, then queues itself in the draw queue every step.
namespace vornak::game {
namespace {

enum AssetType { kStatic = 0, kAnimated = 1, kTwoLayer = 2 };

/// Props of this sprite draw further to the front.
constexpr int32_t kForwardSprite = spr::spr_164;
constexpr double kForwardDepth = 410;
/// Props of this sprite are the pot enemy in disguise.
constexpr int32_t kPotSprite = spr::spr_13;
/// Props of this sprite start a loop effect at every loop of their animation.
constexpr int32_t kLoopEffectSprite = spr::spr_35;
constexpr int32_t kLoopEffectSpriteShown = spr::spr_1663;

/// Queues frame `frame` of the prop's sprite at `depth`, mirrored by `xscale`.
void QueueFrame(const GameCode& code, const Value& depth, const Value& frame, const Value& xscale) {
    code.Script(scr_draw, depth, 0, code.Self(var::sprite_index), frame, code.Self(var::x), code.Self(var::y),
                xscale, 1, 0, kWhite, code.Global(var::alpha_depth_value));
}

/// Advances an animated prop; the loop-effect sprite wraps and starts its effect.
void Animate(const GameCode& code) {
    code.Self(var::image_index) += code.Self(var::anim_speed) * code.Global(var::delta);
    if (code.Self(var::sprite_index) != kLoopEffectSprite) return;
    const Value lastFrame = code.Self(var::image_number) - 1;
    if (code.Self(var::image_index) <= lastFrame) return;
    code.Self(var::image_index) -= lastFrame;
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), kLoopEffectSpriteShown,
                code.Self(var::image_index), 999, code.Self(var::anim_speed), 1);
}

} // namespace

void obj_asset_parent_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_asset_parent_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_asset_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_asset_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_asset_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_asset_Create_0", self, other);
    AssetProps_Settle(code);
    code.Line(3);
    code.Self(var::alarm, 0) = 1;
    code.Line(4);
    code.Self(var::asset_type) = kStatic;
    code.Self(var::setup) = 0;
}

void obj_asset_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_asset_Alarm_0", self, other);
    code.Line(1);
    if (code.Self(var::setup) == 0) {
        const Value record = code.Script(scr_breakable_asset, code.Self(var::sprite_index));
        code.Self(var::anim_speed) = record.at(2);
        code.Self(var::sprite_index) = record.at(3);
    }
    code.Line(2);
    AssetProps_WarnIfDuplicate(code);
    code.Line(3);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == kForwardSprite) code.Self(var::my_depth) += kForwardDepth;
    code.Line(4);
    if (sprite == kPotSprite) {
        code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Asset_instances",
                  obj::obj_enemy_yagamoer_pot);
        code.Call(builtin::instance_destroy);
    }
    code.Line(5);
    if (code.Self(var::anim_speed) != 0) {
        code.Self(var::image_index) = code.Call(builtin::irandom, code.Self(var::image_number) - 1);
        code.Self(var::asset_type) = kAnimated;
    } else if (code.Self(var::image_number) > 1) {
        code.Self(var::asset_type) = kTwoLayer;
    }
}

void obj_asset_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_asset_Step_0", self, other);
    code.Line(1);
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) return;
    code.Line(2);
    const Value type = code.Self(var::asset_type);
    const Value depth = code.Self(var::my_depth);
    if (type == kStatic) {
        QueueFrame(code, depth, code.Self(var::image_index), code.Self(var::image_xscale));
    } else if (type == kAnimated) {
        QueueFrame(code, depth, code.Self(var::image_index), code.Self(var::image_xscale));
        Animate(code);
    } else if (type == kTwoLayer) {
        QueueFrame(code, depth, code.Self(var::image_index), code.Self(var::image_xscale));
        QueueFrame(code, depth - code.Call(builtin::sprite_get_height, code.Self(var::sprite_index)), 1, 1);
    }
}

} // namespace vornak::game
