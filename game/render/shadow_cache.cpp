#include "game/render/shadow_cache.h"

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/shadow_maps.h"

// The shadow cache: which shadow images have been rendered and handed to the atlas, keyed by
// sprite, frame and facing; and the sheared silhouette that turns one frame into a shadow image.
namespace vornak::game {

const ShadowShear& ShadowCache_Shear(const GameCode& code) {
    static const ShadowShear shear{
        code.Call(builtin::lengthdir_x, 1, kShadowShearAngle),
        code.Call(builtin::abs, code.Call(builtin::lengthdir_y, kShadowRowLength, kShadowShearAngle))};
    return shear;
}

Value ShadowCache_Key(const GameCode& code, const Value& sprite, const Value& frame, const Value& facing) {
    return code.Call(builtin::string, sprite) + "|" + code.Call(builtin::string, (frame + 1) * facing) + "TP";
}

Value ShadowCache_ImageSurface(const GameCode& code, const Value& sprite) {
    const Value h = code.Call(builtin::sprite_get_height, sprite);
    const Value w = code.Call(builtin::sprite_get_width, sprite);
    const Value xo = code.Call(builtin::sprite_get_xoffset, sprite);
    return code.Call(builtin::surface_create, code.Call(builtin::lengthdir_x, h + w, kShadowShearAngle) + xo,
                     code.Call(builtin::round, h));
}

void ShadowCache_RenderSilhouette(const GameCode& code, const Value& surface, const Value& sprite,
                                  const Value& frame, const Value& facing) {
    code.Call(builtin::surface_set_target, surface);
    code.Call(builtin::draw_clear_alpha, 0, 0);
    const Value h = code.Call(builtin::sprite_get_height, sprite);
    const Value w = code.Call(builtin::sprite_get_width, sprite);
    const ShadowShear& shear = ShadowCache_Shear(code);
    Value shift = 0;
    for (Value r = 0; r <= h; r += shear.step) {
        if (facing == 1) {
            code.Call(builtin::draw_sprite_part_ext, sprite, frame, 0, h - r, w, 1, shift, h - shift, 1, 1,
                      kWhite, 1);
        } else if (facing == -1) {
            code.Call(builtin::draw_sprite_part_ext, sprite, frame, 0, h - r, w, 1, shift + w, h - shift, -1,
                      1, kWhite, 1);
        }
        shift += shear.skew;
    }
    code.Call(builtin::surface_reset_target);
}

Value ShadowCache_Silhouette(const GameCode& code, const Value& sprite, const Value& frame,
                             const Value& facing) {
    const Value image = ShadowCache_ImageSurface(code, sprite);
    ShadowCache_RenderSilhouette(code, image, sprite, frame, facing);
    return image;
}

// scr_shadow_write(key, value): the map holds the last value, the list every write
RValue& scr_shadow_write(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_write", self, other, argc, args);
    code.Line(1);
    const Value value = code.Argument(1);
    code.Call(builtin::ds_map_replace, shadow_maps::Handler(code, var::shadow_data), code.Argument(0),
              code.Call(builtin::real, value));
    code.Call(builtin::ds_list_add, shadow_maps::Handler(code, var::shadow_list), value);
    return result;
}

// scr_shadow_read(key, default)
RValue& scr_shadow_read(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_read", self, other, argc, args);
    code.Line(1);
    return code.Return(result,
                       shadow_maps::FindOr(code, var::shadow_data, code.Argument(0), code.Argument(1)));
}

// scr_shadow_flush([count]): the full reset in both forms. The count form's walk of the write
// log would free and look up the stored statuses as if they were surfaces and keys, which has
// no sound meaning, so it is not made.
RValue& scr_shadow_flush(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_flush", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::ds_list_clear, shadow_maps::Handler(code, var::shadow_list));
    code.Call(builtin::ds_map_clear, shadow_maps::Handler(code, var::shadow_data));
    code.Call(builtin::ds_map_clear, shadow_maps::Handler(code, var::shadow_info));
    code.Line(2);
    code.Script(tp_reset);
    return result;
}

// scr_shadow_preload_sprite(sprite, both): every frame facing right, then mirrored when asked;
// keys already cached are skipped.
RValue& scr_shadow_preload_sprite(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_shadow_preload_sprite", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Argument(0);
    const bool both = static_cast<bool>(code.Argument(1));
    const Value frames = code.Call(builtin::sprite_get_number, sprite);
    code.Line(2);
    for (const double facing : {1.0, -1.0}) {
        if (facing < 0 && !both) break;
        for (Value frame = 0; frame < frames; frame += 1) {
            const Value key = ShadowCache_Key(code, sprite, frame, facing);
            if (code.Script(scr_shadow_read, key, -1) != -1) continue;
            code.Script(scr_shadow_add, ShadowCache_Silhouette(code, sprite, frame, facing), key);
            code.Script(scr_shadow_write, key, 1);
        }
    }
    return result;
}

} // namespace vornak::game
