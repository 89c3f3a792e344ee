#include "game/boot/boot_handlers.h"
#include "game/effects/effect_rows.h"
#include "game/facade/game_code.h"
#include "game/facade/grid_row.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/scene_view.h"
#include "game_content.h"

// The second half of the composition: the layer surfaces laid into the view, the object cut-out
// of the asset-shadow layer, and the screen effects drawn over the whole picture.
namespace vornak::game {
namespace {

constexpr int32_t kBlindness = spr::spr_1637;
constexpr double kDyingAct = 11;
constexpr double kObjectGlowAlpha = 0.15;
constexpr double kAssetGlowAlpha = 0.1;
constexpr double kGreyCopyAlpha = 0.45;
constexpr double kCutOutAlphaRef = 250;
constexpr double kFullBlindness = 200;
constexpr double kFullDamage = 5;
constexpr double kMaxDamageAlpha = 0.5;
constexpr double kDyingDarkness = 0.55;
constexpr double kMinVignetteAlpha = 0.5;

void DrawCopies(const GameCode& code, const Value& surface, const SceneView& view,
                std::initializer_list<std::pair<int, int>> offsets, double colour, double alpha) {
    for (const auto& [ox, oy] : offsets) {
        code.Call(builtin::draw_surface_ext, surface, view.cx + ox, view.cy + oy, 1, 1, 0, colour, alpha);
    }
}

/// A base-picture-sized image stretched over the view.
void DrawOverView(const GameCode& code, const SceneView& view, double sprite, double colour,
                  const Value& alpha) {
    code.Call(builtin::draw_sprite_ext, sprite, 0, view.cx, view.cy, view.cw / code.Global(var::game_width),
              view.ch / code.Global(var::game_height), 0, colour, alpha);
}

void DrawLayers(const GameCode& code, const SceneView& view, bool glow) {
    const Value objects = code.Self(var::object_surface);
    if (glow)
        DrawCopies(code, objects, view, {{-1, -1}, {-2, -2}, {1, -1}, {2, -2}, {0, 1}}, kBlack,
                   kObjectGlowAlpha);
    code.Call(builtin::gpu_set_blendenable, Value::Bool(false));
    code.Call(builtin::draw_surface, objects, view.cx, view.cy);
    code.Call(builtin::gpu_set_blendenable, Value::Bool(true));
    code.Call(builtin::draw_surface, code.Self(var::test2_surf), view.cx, view.cy);
    if (code.Self(var::advanced_lights)) {
        code.Call(builtin::draw_surface, code.Self(var::object_surface_light), view.cx, view.cy);
    }
    code.Call(builtin::draw_surface_ext, code.Self(var::test_surf), view.cx, view.cy, 1, 1, 0, kDarkGray,
              kGreyCopyAlpha);
}

/// Takes the objects out of the asset-shadow layer: subtracting the inverted object layer clears
/// it outside the objects, subtracting the opaque objects clears it under them.
void CutOutObjects(const GameCode& code, const SceneView& view) {
    const Value objects = code.Self(var::object_surface), inverted = code.Self(var::object_surface_inv);
    scene::SetLayerTarget(code, inverted, view);
    code.Call(builtin::draw_clear, kLime);
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    scene::DrawLayerPart(code, objects, view);
    code.Call(builtin::surface_reset_target);
    scene::SetLayerTarget(code, code.Self(var::asset_shadow_surf), view);
    scene::DrawLayerPart(code, inverted, view);
    code.Call(builtin::gpu_set_alphatestref, kCutOutAlphaRef);
    scene::DrawLayerPart(code, objects, view);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Call(builtin::surface_reset_target);
}

void DrawPlayerEffects(GameCode& code, const SceneView& view) {
    code.With(obj::obj_player, [&] {
        const Value blindness = code.Self(var::blindness);
        if (blindness > 0) {
            DrawOverView(code, view, kBlindness, code.Call(builtin::make_colour_rgb, 50, 0, 0).real(),
                         code.Call(builtin::clamp, blindness / kFullBlindness, 0, 1));
        }
        const Value damage = code.Self(var::damage_taken);
        if (damage > 0) {
            DrawOverView(code, view, spr::spr_vignette, kRed,
                         code.Call(builtin::min, damage / kFullDamage, kMaxDamageAlpha));
        }
        if (code.Self(var::current_act) != kDyingAct) return;
        const Value frames = code.Self(var::image_number);
        const Value left = (frames - code.Self(var::image_index)) / frames;
        code.On(obj::obj_UI, var::ui_alpha_target) = 0;
        code.Call(builtin::draw_set_alpha, kDyingDarkness - left * kDyingDarkness);
        code.Call(builtin::draw_set_colour, kBlack);
        code.Call(builtin::draw_rectangle, view.cx, view.cy, view.cx + view.cw, view.cy + view.ch,
                  Value::Bool(false));
        code.Call(builtin::draw_set_colour, kWhite);
        code.Call(builtin::draw_set_alpha, 1);
        DrawOverView(code, view, spr::spr_vignette, kBlack, 2 - left);
        code.Call(builtin::draw_self);
    });
}

/// A cell as the draw passes it on: a value as it is, a plain number as its number (the same
/// record).
const Value& DrawnCell(const Value& cell) {
    return cell;
}
double DrawnCell(PlainNumber cell) {
    return cell.real();
}

/// Draws the effect of a row of the pool, of values or of numbers; false for a free row, which
/// ends the run of live rows.
template <typename Row>
[[gnu::always_inline]] inline bool DrawEffect(const GameCode& code, const Row& cells) {
    using namespace effect_rows;
    const auto sprite = cells.Get(kSprite);
    if (sprite == -1) return false;
    code.Call(builtin::draw_sprite_ext, sprite.int32(), cells.Get(kFrame).int32(), DrawnCell(cells.Get(kX)),
              DrawnCell(cells.Get(kY)), DrawnCell(cells.Get(kXScale)), DrawnCell(cells.Get(kYScale)),
              DrawnCell(cells.Get(kAngle)),
              static_cast<double>(static_cast<uint32_t>(cells.Get(kColour).int64())),
              DrawnCell(cells.Get(kAlpha)));
    return true;
}

/// DrawEffect of row `row` as values, out of line: the common row holds numbers.
[[gnu::noinline]] bool DrawEffectOfValues(const GameCode& code, const GridRows& rows, PlainNumber row) {
    return DrawEffect(code, rows.Row(row.real()));
}

} // namespace

void SceneComposition_ViewPass(GameCode& code, const SceneView& view) {
    code.Line(12);
    const bool glow{code.Self(var::black_glow)};
    DrawLayers(code, view, glow);
    code.Line(13);
    if (!Boot_FlagIsTrue(code.Global(var::pause))) CutOutObjects(code, view);
    code.Line(14);
    if (glow) {
        DrawCopies(code, code.Self(var::asset_shadow_surf), view, {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {0, 0}},
                   kWhite, kAssetGlowAlpha);
    }
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Line(15);
    DrawPlayerEffects(code, view);
    code.Line(16);
    SceneComposition_DrawPoolEffects(code);
    code.Line(17);
    const Value width = view.cw + 2, height = view.ch + 2;
    code.Call(builtin::draw_sprite_ext, spr::spr_vignette, 0, view.cx - 1, view.cy - 1,
              width / code.Global(var::game_width), height / code.Global(var::game_height), 0, kBlack,
              code.Call(builtin::max, code.Self(var::vignette_alpha), kMinVignetteAlpha));
}

void SceneComposition_DrawPoolEffects(GameCode& code) {
    using namespace effect_rows;
    code.With(obj::obj_hud_effect_handler, [&] {
        if (!Boot_FlagIsTrue(code.Self(var::active_fx))) return;
        constexpr int32_t kDrawnColumns = kColour + 1;
        const GridRows rows(code, code.Self(var::fx), kDrawnColumns);
        // The loop calls draw_sprite_ext, and ds_grid_get for rows it does not reach: while both
        // run no game code, nothing in it writes max_fx.
        const LoopBound count(code.Self(var::max_fx), code.RunsNoCode(builtin::draw_sprite_ext) &&
                                                          code.RunsNoCode(builtin::ds_grid_get));
        for (PlainNumber row = 0; row < count; row += 1) {
            const NumberRow numbers = rows.Numbers<kDrawnColumns>(row);
            if (!(numbers ? DrawEffect(code, numbers) : DrawEffectOfValues(code, rows, row))) break;
        }
    });
}

} // namespace vornak::game
