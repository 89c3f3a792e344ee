#include <cmath>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/scene_view.h"
#include "game/render/shadow_cache.h"
#include "game/render/shadow_maps.h"
#include "game_content.h"

// The shadow pass: every visible caster's frame drawn as a black sheared silhouette onto the
// shadow surface, whose opacity the ground, a darkening, the blood erasers and the light layer
// then cut back before it is laid over the view.
namespace vornak::game {
namespace {

constexpr double kSilhouetteAlphaRef = 125;
constexpr double kEraserAlphaRef = 10;
constexpr double kDarkening = 0.8;
constexpr double kBlurAlpha = 0.5;

// shadow_array slots of the caster's record
constexpr int32_t kAtlasX = 0, kAtlasY = 1, kCasterHeight = 2, kImageWidth = 3, kOriginX = 4, kOriginY = 5;
constexpr int32_t kFrame = 6, kSprite = 7, kFacing = 8, kKey = 9, kOffsetX = 10, kOffsetY = 11;

struct PassFrame {
    Value cx, cy;
    bool update;
    Value cache; ///< the cache map scr_shadow_read reads, which nothing the pass runs replaces
};

/// What the caster shows this pass: its sprite, frame and facing, read once.
struct CasterFrame {
    Value sprite, frame, facing;
};

/// Whether the caster's record was made for the frame the caster shows.
bool ShowsRecordedFrame(const Value& record, const CasterFrame& now) {
    return now.sprite == record.at(kSprite) && now.frame == record.at(kFrame) &&
           now.facing == record.at(kFacing);
}

/// The key of the frame the caster shows, kept in its record.
Value NewKey(GameCode& code, const CasterFrame& now) {
    const Value key = ShadowCache_Key(code, now.sprite, now.frame, now.facing);
    code.Self(var::shadow_array, kKey) = key;
    return key;
}

/// Renders the caster's silhouette into the atlas once per key between resets.
void KeepAtlasEntry(GameCode& code, const PassFrame& pass, const CasterFrame& now, const Value& key) {
    if (!code.Self(var::shadow_use_ram)) return;
    if (shadow_maps::FindIn(code, pass.cache, key, -1) != -1) return;
    const Value image = ShadowCache_Silhouette(code, now.sprite, now.frame, now.facing);
    code.Script(scr_shadow_write, key, code.Script(scr_shadow_add, image, key));
}

/// Refreshes the record of a caster whose sprite, frame or facing changed (or after a reset).
void RefreshRecord(GameCode& code, const CasterFrame& now, const Value& key) {
    const Value h = code.Call(builtin::sprite_get_height, now.sprite);
    const Value xo = code.Call(builtin::sprite_get_xoffset, now.sprite);
    const Value values[] = {
        code.Script(scr_shadow_read_tp, key + "X", -1),
        code.Script(scr_shadow_read_tp, key + "Y", -1),
        h,
        xo + code.Call(builtin::lengthdir_x, h + code.Call(builtin::sprite_get_width, now.sprite),
                       kShadowShearAngle),
        xo,
        code.Call(builtin::sprite_get_yoffset, now.sprite),
        now.frame,
        now.sprite,
        now.facing,
    };
    for (int32_t i = kAtlasX; i <= kFacing; ++i) {
        code.Self(var::shadow_array, i) = values[i];
    }
}

/// Draws the silhouette row by row from the sprite onto the shadow surface.
void DrawSilhouette(GameCode& code, const PassFrame& pass, const CasterFrame& now, const Value& record) {
    const bool mirrored = now.facing == -1;
    if (!mirrored && now.facing != 1) return;
    const Value h = code.Call(builtin::sprite_get_height, now.sprite);
    const Value w = code.Call(builtin::sprite_get_width, now.sprite);
    const Value xo = record.at(kOriginX);
    const Value x = code.Self(var::x) - pass.cx + record.at(kOffsetX);
    const Value dx = mirrored ? x + xo : x - xo;
    const Value dy = code.Self(var::y) - pass.cy - record.at(kOriginY) + record.at(kOffsetY);
    const ShadowShear& shear = ShadowCache_Shear(code);
    Value shift = 0;
    for (Value r = 0; r <= h; r += shear.step) {
        code.Call(builtin::draw_sprite_part_ext, now.sprite, now.frame, 0, h - r, w, 1, dx + shift,
                  dy + h - shift, now.facing, 1, kBlack, 1);
        shift += shear.skew;
    }
}

// The record is read whole, once, when it holds the frame shown; otherwise it is let go before
// anything writes to it and read again once refreshed.
void DrawCaster(GameCode& code, const PassFrame& pass) {
    const CasterFrame now{code.Self(var::sprite_index), std::floor(code.Self(var::image_index).Get().real()),
                          code.Self(var::image_xscale)};
    Value record = code.Self(var::shadow_array);
    const bool same = ShowsRecordedFrame(record, now) && !pass.update;
    Value key;
    if (same) {
        key = record.at(kKey);
    } else {
        record = Value();
        key = NewKey(code, now);
    }
    KeepAtlasEntry(code, pass, now, key);
    if (!same) {
        RefreshRecord(code, now, key);
        record = code.Self(var::shadow_array);
    }
    DrawSilhouette(code, pass, now, record);
}

/// Lowers the surface's alpha everywhere, then where erasers and light fall.
void ShapeOpacity(GameCode& code, const PassFrame& pass, const Value& surface, const Value& light) {
    scene::ColourWrite(code, false, true);
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    code.Call(builtin::draw_set_alpha, kDarkening);
    code.Call(builtin::draw_rectangle, 0, 0, code.Call(builtin::surface_get_width, surface),
              code.Call(builtin::surface_get_height, surface), Value::Bool(false));
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::gpu_set_blendenable, Value::Bool(true));
    code.Call(builtin::gpu_set_alphatestref, kEraserAlphaRef);
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    code.Script(scr_draw_blood_eraser, -pass.cx, -pass.cy, 0, 1, 1);
    code.Call(builtin::draw_surface, light, 0, 0);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    scene::ColourWrite(code, true, true);
    code.Call(builtin::gpu_set_blendenable, Value::Bool(true));
}

} // namespace

// scr_shadows_draw(): runs as the draw handler, with the view as target
RValue& scr_shadows_draw(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadows_draw", self, other, argc, args);
    code.Line(1);
    PassFrame pass{code.Global(var::camera_draw_x), code.Global(var::camera_draw_y), false,
                   shadow_maps::Handler(code, var::shadow_data)};
    Value surface, list;
    code.With(obj::obj_shadow_handler, [&] {
        surface = code.Self(var::pause_screen);
        list = code.Self(var::entity_list);
        pass.update = bool{code.Self(var::update_shadows)};
        if (pass.update) code.Self(var::update_shadows) = Value::Bool(false);
    });
    const Value light = code.Self(var::light_surf);
    code.Line(2);
    code.Call(builtin::gpu_set_alphatestref, kSilhouetteAlphaRef);
    const Value camera = code.Call(builtin::view_get_camera, 0);
    scene::SetLayerTarget(code, surface,
                          {pass.cx, pass.cy, code.Call(builtin::camera_get_view_width, camera),
                           code.Call(builtin::camera_get_view_height, camera)});
    code.Call(builtin::draw_clear, kBlack);
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    code.Script(scr_draw_ground, -pass.cx, -pass.cy, 0, 1, 1);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Line(3);
    const Value count = code.Call(builtin::ds_list_size, list);
    for (Value i = 0; i < count; i += 1) {
        code.With(code.Call(builtin::ds_list_find_value, list, i).int32(), [&] { DrawCaster(code, pass); });
    }
    code.Line(4);
    code.Call(builtin::gpu_set_alphatestref, 0);
    ShapeOpacity(code, pass, surface, light);
    code.Call(builtin::surface_reset_target);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Line(5);
    const bool glow{code.On(obj::obj_draw_handler, var::black_glow)};
    if (glow) {
        for (const auto& [ox, oy] :
             {std::pair{-1, -1}, std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}}) {
            code.Call(builtin::draw_surface_ext, surface, pass.cx + ox, pass.cy + oy, 1, 1, 0, kWhite,
                      kBlurAlpha);
        }
    }
    code.Call(builtin::draw_surface, surface, pass.cx, pass.cy);
    if (!glow) code.Call(builtin::draw_surface, surface, pass.cx, pass.cy);
    return code.Return(result, 0);
}

} // namespace vornak::game
