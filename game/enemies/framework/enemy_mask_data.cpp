#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// An enemy's collision-mask record, [left, top, right, bottom, sprite, width, height], kept once
// per mask sprite by the mask handler so the player's shots can widen every enemy box to the
// whole image for a few steps.
namespace vornak::game {
namespace {

constexpr int32_t kUncachedMask = spr::spr_1229;
constexpr double kDefaultWideningSteps = 2;
constexpr int32_t kMaskSpriteEntry = 4;

Value MaskRecord(const GameCode& code, const Value& mask) {
    Value data;
    data.set(0, code.Call(builtin::sprite_get_bbox_left, mask));
    data.set(1, code.Call(builtin::sprite_get_bbox_top, mask));
    data.set(2, code.Call(builtin::sprite_get_bbox_right, mask));
    data.set(3, code.Call(builtin::sprite_get_bbox_bottom, mask));
    data.set(kMaskSpriteEntry, mask);
    data.set(5, Element(data, 2) - Element(data, 0));
    data.set(6, Element(data, 3) - Element(data, 1));
    return data;
}

} // namespace

// The enemy's mask_data: the handler's record of its mask sprite when there is one, else a new
// record, which the handler keeps (with a log line) unless the sprite is 1229 or there is none.
// Without a handler the enemy still gets its own record.
RValue& scr_enemy_save_mask_data(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_enemy_save_mask_data", self, other, argc, args);
    code.Line(1);
    const Value mask = code.Self(var::mask_index);
    const bool cached = static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_enemy_mask_handler));
    const Value list = cached ? code.On(obj::obj_enemy_mask_handler, var::mask_list).Get() : Value(-1);
    if (cached && code.Call(builtin::ds_list_find_index, list, mask) != -1) {
        code.Line(8);
        code.Self(var::mask_data) =
            code.Call(builtin::ds_map_find_value, code.On(obj::obj_enemy_mask_handler, var::mask_map), mask);
        return result;
    }
    code.Line(2);
    code.Self(var::mask_data) = MaskRecord(code, mask);
    code.Line(4);
    // Differs from the script: an enemy with no mask sprite (mask_index -1) keeps its record to
    // itself. The script registers -1 too, logging a name-less sprite, and the handler's widening
    // of every kept mask would then be asked to change a sprite that does not exist.
    if (!cached || mask == kUncachedMask || !code.Call(builtin::sprite_exists, mask)) return result;
    code.Line(5);
    code.Call(builtin::ds_list_add, list, mask);
    code.Call(builtin::ds_map_add, code.On(obj::obj_enemy_mask_handler, var::mask_map), mask,
              code.Self(var::mask_data));
    code.Line(6);
    code.Call(builtin::show_debug_message,
              "Mask data saved (" + code.Call(builtin::string, code.Call(builtin::sprite_get_name, mask)) +
                  ")");
    return result;
}

// scr_enemy_mask_fullimage([steps = 2]): every kept mask sprite collides with its whole image
// until the handler's alarm 0, which this (re)arms, puts the boxes back
RValue& scr_enemy_mask_fullimage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_enemy_mask_fullimage", self, other, argc, args);
    code.Line(1);
    const Value steps = argc > 0 ? code.Argument(0) : Value(kDefaultWideningSteps);
    code.With(obj::obj_enemy_mask_handler, [&] {
        code.Line(2);
        const Value list = code.Self(var::mask_list), map = code.Self(var::mask_map);
        for (Value i = 0; i < code.Call(builtin::ds_list_size, list); i += 1) {
            code.Line(3);
            const Value record =
                code.Call(builtin::ds_map_find_value, map, code.Call(builtin::ds_list_find_value, list, i));
            code.Call(builtin::sprite_set_bbox_mode, Element(record, kMaskSpriteEntry), kBboxModeFullImage);
        }
        code.Line(5);
        code.Self(var::alarm, 0) = steps;
    });
    return result;
}

} // namespace vornak::game
