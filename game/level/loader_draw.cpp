/*
 * Draws the loader in two events that share its instance variables. The first turns entries of the
 * preload list into atlas shadows, moving shadow_list_spot and the "Shadows" row forward and, in
 * the check phase, the load phase as well. The second measures the port once per frame and hands
 * that Screen to each drawing step, painting from the black cover up to the progress bar. Colour,
 * alpha, font and alignment are global draw state that one step leaves to the next, so moving a
 * step can change how later ones look.
 */
#include <algorithm>
#include <initializer_list>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The loader's draw events: before the GUI, the shadows of the preload list rendered into the
// shadow atlas one per frame while the early phases run; in the GUI, the loading screen, laid
// out on a 1920 x 1080 design screen scaled to view 0's port.
namespace vornak::game {
namespace {

// Positions are written in design pixels and multiplied by sx and sy: on a 1280 x 720 port both
// are 2/3, so 60 design pixels become 40.
constexpr double kDesignWidth = 1920, kDesignHeight = 1080;
// Design pixels too. The capsule's end circles have radius 7, half of this height, so the two
// change together.
constexpr double kBarWidth = 1280, kBarHeight = 14;
// Has to equal the number of entries Create writes to xlength and ylength.
constexpr int32_t kDirections = 16;
/// The backdrop behind the prompt to continue.
constexpr int32_t kPromptBackdropSprite = spr::spr_loading_prompt_backdrop;
// The most shadows the check phase renders in its single pass before the load moves on.
constexpr int32_t kShadowBatch = 5;

/// What every frame of the loading screen measures first.
struct Screen {
    // barY is the middle line of the progress bar. All positions are in port pixels, but hintWidth
    // and hintHeight stay in design pixels, so their users still have to scale them.
    Value width, height, centre, sx, sy, barY, bandBottom, contentAlpha, hintWidth, hintHeight;
};

// On a 1280 x 720 port the scales are 2/3, barY is 720 - 40 = 680 and bandBottom is 640.
Screen Measure(const GameCode& code) {
    Screen s;
    s.width = code.Call(builtin::view_get_wport, 0);
    s.height = code.Call(builtin::view_get_hport, 0);
    s.centre = s.width * 0.5;
    s.sx = s.width / kDesignWidth;
    s.sy = s.height / kDesignHeight;
    s.barY = s.height - 60 * s.sy;
    s.bandBottom = s.barY - 60 * s.sy;
    // The content appears only once black_alpha passes 1: at 1.5 the cover is fully black and the
    // content half visible.
    s.contentAlpha = code.Self(var::black_alpha) - 1;
    s.hintWidth = code.Self(var::loading_text_data, 1);
    s.hintHeight = code.Self(var::loading_text_data, 2);
    return s;
}

/// Calls `draw(dx, dy, d)` for the 16 ellipse directions at each of the distances.
template <typename Draw>
void AroundEllipse(const GameCode& code, std::initializer_list<double> distances, Draw&& draw) {
    // Four distances make 64 calls and seven make 112. The offsets arrive unscaled, and the
    // callers multiply them by d: at distance 8 the widest direction reaches 16 pixels sideways
    // and 8 up or down.
    for (int32_t i = 0; i < kDirections; ++i) {
        const Value dx = code.Self(var::xlength, i);
        const Value dy = code.Self(var::ylength, i);
        for (const double d : distances)
            draw(dx, dy, d);
    }
}

/// The level's picture covers the whole design screen, whatever the size of its art: art of the
/// design size is drawn at the design scale.
void DrawPicture(const GameCode& code, const Screen& s) {
    const Value sprite = code.Self(var::loading_sprite);
    // Art 960 wide on a 1280 port: 2/3 * 1920 / 960 = 1.333, and 960 * 1.333 fills the 1280.
    const Value xscale = s.sx * kDesignWidth / code.Call(builtin::sprite_get_width, sprite);
    const Value yscale = s.sy * kDesignHeight / code.Call(builtin::sprite_get_height, sprite);
    code.Call(builtin::draw_sprite_ext, sprite, 0, 0, 0, xscale, yscale, 0, kWhite, s.contentAlpha);
}

// The band is as tall as the measured hint and ends 120 design pixels above the bottom, where
// RenderHint also ends its text block, so the two line up.
void DrawBand(const GameCode& code, const Screen& s) {
    const Value top = s.bandBottom - s.hintHeight * s.sy;
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_alpha, s.contentAlpha * 0.35);
    code.Call(builtin::draw_rectangle, 0, top, s.width, s.bandBottom, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, s.contentAlpha);
    code.Call(builtin::draw_line_width, 0, top, s.width, top, 3);
    code.Call(builtin::draw_line_width, 0, s.bandBottom, s.width, s.bandBottom, 3);
}

void DrawLevelName(const GameCode& code, const Screen& s) {
    code.Call(builtin::draw_set_font, code.Global(var::font_splash));
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Call(builtin::draw_set_valign, kAlignMiddle);
    const Value name = code.Self(var::level_name_shown);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_alpha, s.contentAlpha * 0.3);
    // Ten faint copies from 2 pixels above the name to 7 below it. Where they overlap their alpha
    // adds up, which gives a soft shadow falling downwards.
    for (int32_t k = -2; k <= 7; ++k)
        code.Call(builtin::draw_text_transformed, s.centre, Value(70 + k) * s.sy, name, s.sx, s.sy, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, s.contentAlpha);
    code.Call(builtin::draw_text_transformed, s.centre, 70 * s.sy, name, s.sx, s.sy, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_valign, kAlignTop);
}

// The surface already holds the text at its design position, so it is drawn at the origin and only
// scaled. Blending with black turns the same surface into its own shadow, fainter with distance:
// 0.25 at distance 2, 0.0625 at 8, each times the text's alpha.
void DrawHint(const GameCode& code, const Screen& s) {
    const Value surface = code.Self(var::loading_surface);
    const Value alpha = code.Self(var::loading_text_alpha);
    AroundEllipse(code, {8, 6, 4, 2}, [&](const Value& dx, const Value& dy, double d) {
        code.Call(builtin::draw_surface_ext, surface, dx * Value(d) * s.sx, dy * Value(d) * s.sy, s.sx, s.sy,
                  0, kBlack, alpha * Value(0.5 / d));
    });
    code.Call(builtin::draw_surface_ext, surface, 0, 0, s.sx, s.sy, 0, kWhite, alpha);
}

void DrawHintIcon(const GameCode& code, const Screen& s) {
    const Value sprite = code.Self(var::level_item_sprite);
    if (sprite == -1) return;
    const Value image = code.Self(var::level_item_image);
    const Value angle = code.Self(var::level_item_angle);
    const Value alpha = code.Self(var::loading_text_alpha);
    // The middle of the free space left of the hint: a hint 800 wide starts at 960 - 400 = 560, so
    // the icon stands at 280 design pixels.
    const Value x = (Value(kDesignWidth / 2) - s.hintWidth / 2) / 2 * s.sx;
    const Value y = s.bandBottom - s.hintHeight * s.sy / 2;
    // The negative x scale mirrors the icon, and its art is enlarged four times.
    const Value xscale = -4 * s.sx, yscale = 4 * s.sy;
    // The copies add their light to the picture and so form a glow. The mode must be set back
    // before the icon itself, or it and everything drawn later would be added as well.
    code.Call(builtin::gpu_set_blendmode, kBlendAdd);
    AroundEllipse(code, {14, 12, 10, 8, 6, 4, 2}, [&](const Value& dx, const Value& dy, double d) {
        code.Call(builtin::draw_sprite_ext, sprite, image, x + dx * Value(d) * s.sx, y + dy * Value(d) * s.sy,
                  xscale, yscale, angle, kWhite, alpha * Value(0.1 / (d * 0.5)));
    });
    code.Call(builtin::gpu_set_blendmode, kBlendNormal);
    code.Call(builtin::draw_sprite_ext, sprite, image, x, y, xscale, yscale, angle, kWhite, alpha);
}

/// The hint's rich text, laid out once into the loading surface.
void RenderHint(const GameCode& code, const Screen& s) {
    // From the next frame on, the GUI event takes the branch that shows the band, name, hint and
    // icon.
    code.Self(var::drawn_on_surface) = 1;
    code.Call(builtin::surface_set_target, code.Self(var::loading_surface));
    // A new surface has undefined content, so it is cleared to full transparency before the text
    // goes in.
    code.Call(builtin::draw_clear_alpha, kBlack, 0);
    code.Call(builtin::draw_set_font, code.Global(var::font_loading));
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_set_halign, kAlignLeft);
    // Design coordinates without sx and sy, since DrawHint scales the whole surface. The x is the
    // block's left edge, which is why the alignment was set to left.
    code.Script(scr_draw_text_colors, Value(kDesignWidth / 2) - s.hintWidth / 2,
                Value(kDesignHeight - 120) - s.hintHeight, "\n" + code.Self(var::level_flavor), -1,
                loader::kHintWrapWidth, -1, -1, 1, 1);
    code.Call(builtin::draw_set_colour, kWhite);
    // Until the target is reset, every later draw would land in the hint's surface instead of on
    // the screen.
    code.Call(builtin::surface_reset_target);
    code.Call(builtin::draw_set_alpha, s.contentAlpha);
}

// Takes the progress bar's place: WaitForPlayer raises continue_text_alpha only after
// loading_bar_alpha has run down.
void DrawPrompt(const GameCode& code, const Screen& s) {
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    const Value p = code.Self(var::continue_text_alpha) * s.contentAlpha;
    const Value prompts = code.Global(var::button_prompts);
    const Value text = code.Call(
        builtin::string, code.Script(scr_text_convert_buttons,
                                     code.Script(scr_localization_get_text, "BATCH2", "loading_continue")));
    // Measured with sx and sy passed in, unlike the hint, so the width is already in port pixels
    // and is halved below without further scaling.
    const Value m =
        code.Script(scr_draw_text_colors_get_data, 0, 0, text, -1, -1, -1, prompts, s.sx, s.sy, 1);
    const Value px = s.centre;
    const Value py = s.barY + 16 * s.sy;
    const Value bx = 0.5 * s.sx, by = 0.25 * s.sy;
    code.Call(builtin::draw_sprite_ext, kPromptBackdropSprite, 1, px, py - 8 * s.sy, bx, by, 0, kBlack, p);
    code.Call(builtin::draw_sprite_ext, kPromptBackdropSprite, 1, px, py - 16 * s.sy, bx, by, 0, kBlack, p);
    // Red at half strength over the black copy in the same place tints it dark red, while the copy
    // 8 design pixels lower stays black.
    code.Call(builtin::draw_sprite_ext, kPromptBackdropSprite, 1, px, py - 16 * s.sy, bx, by, 0, kRed,
              p * 0.5);
    const Value left = px - m.at(1) / 2;
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_alpha, p * 0.5);
    // 16 half-transparent black copies on a circle of radius 2 make the outline. The text itself
    // must come after them to lie on top.
    for (double angle = 0; angle < 360; angle += 22.5) {
        code.Script(scr_draw_text_colors, left + code.Call(builtin::lengthdir_x, 2, angle) * s.sx,
                    py + code.Call(builtin::lengthdir_y, 2, angle) * s.sy, text, -1, -1, -1, prompts, s.sx,
                    s.sy, 1);
    }
    code.Call(builtin::draw_set_alpha, p);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Script(scr_draw_text_colors, left, py, text, -1, -1, -1, prompts, s.sx, s.sy, 1);
    code.Call(builtin::draw_set_colour, kWhite);
    // The prompt was aligned to its bottom edge. The alignment goes back to left and top for the
    // text that follows.
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_valign, kAlignTop);
}

void DrawProgressText(const GameCode& code, const Screen& s) {
    // The state line is shown only while obj_debugger exists.
    if (!code.Call(builtin::instance_exists, obj::obj_debugger)) return;
    code.Call(builtin::draw_set_font, 0);
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_colour, kGray);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_text_transformed, 16 * s.sx, s.height - 24 * s.sy, code.Self(var::load_state),
              s.sx, s.sy, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_valign, kAlignTop);
}

/// The bar's white capsule, made once while the screen shows and again only when lost.
Value Capsule(const GameCode& code) {
    const Value kept = code.Self(var::capsule_surface);
    if (code.Call(builtin::surface_exists, kept)) return kept;
    const Value capsule = code.Call(builtin::surface_create, kBarWidth, kBarHeight);
    code.Self(var::capsule_surface) = capsule;
    code.Call(builtin::surface_set_target, capsule);
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    // The two circles round the ends and the rectangle fills from the centre of one to the centre
    // of the other, x 7 to 1273. The corners keep the transparent clear. White lets one surface
    // serve as shadow, track and fill through the blend colour.
    code.Call(builtin::draw_circle, 7, 7, 7, 0);
    code.Call(builtin::draw_circle, kBarWidth - 7, 7, 7, 0);
    code.Call(builtin::draw_rectangle, 7, 0, kBarWidth - 7, kBarHeight, 0);
    code.Call(builtin::surface_reset_target);
    return capsule;
}

// Draws the shadow, then the dark track, then the white fill, all from the one capsule and all
// faded by loading_bar_alpha.
void DrawProgressBar(const GameCode& code, const Screen& s) {
    const Value capsule = Capsule(code);
    code.Call(builtin::draw_set_alpha, 1);
    const Value left = s.centre - Value(kBarWidth / 2) * s.sx;
    const Value top = s.barY - kBarHeight * s.sy / 2;
    const Value barAlpha = code.Self(var::loading_bar_alpha);
    AroundEllipse(code, {8, 6, 4, 2}, [&](const Value& dx, const Value& dy, double d) {
        code.Call(builtin::draw_surface_ext, capsule, left + dx * Value(d), top + dy * Value(d), s.sx, s.sy,
                  0, kBlack, s.contentAlpha * Value(0.25 / d) * barAlpha);
    });
    code.Call(builtin::draw_surface_ext, capsule, left, top, s.sx, s.sy, 0, kDarkGray,
              s.contentAlpha * 0.5 * barAlpha);
    // The done share of the total weight: 80 of 320 gives 0.25, so the leftmost 320 of the
    // capsule's 1280 pixels are drawn. The fill is cut, not squeezed, so its left end stays round.
    const Value filled = code.Self(var::load_percentage) / code.Self(var::load_percentage_full);
    code.Call(builtin::draw_surface_part_ext, capsule, 0, 0, kBarWidth * filled, kBarHeight, left, top, s.sx,
              s.sy, kWhite, s.contentAlpha * barAlpha);
}

/// One shadow of the preload list into the atlas, crediting the "Shadows" row.
void PreloadShadow(const GameCode& code, const Value& index) {
    code.Self(var::shadow_list_spot) += 1;
    code.Script(scr_shadow_preload_sprite,
                code.Call(builtin::ds_list_find_value, code.Self(var::preload_shadow_list), index), 1);
}

// Adds one unit to the "Shadows" row, whose weight is the list's size, so 23 rendered sprites fill
// a row of 23. If the bar is already full before the unit is added, the position in the list is
// logged, and with logRows each row too.
void CreditShadow(const GameCode& code, bool logRows) {
    if (code.Self(var::load_percentage) >= code.Self(var::load_percentage_full)) {
        code.Call(builtin::show_debug_message,
                  "What is the what now? " + code.Call(builtin::string, code.Self(var::shadow_list_spot)) +
                      "/" +
                      code.Call(builtin::string,
                                code.Call(builtin::ds_list_size, code.Self(var::preload_shadow_list))));
        const int32_t rows =
            logRows ? code.Call(builtin::array_height_2d, code.Self(var::load_full)).int32() : 0;
        for (int32_t row = 0; row < rows; ++row) {
            code.Call(builtin::show_debug_message,
                      "Row " + code.Call(builtin::string, row) + ": " +
                          code.Call(builtin::string, loader::Row(code, row)) + "/" +
                          code.Call(builtin::string, loader::Row(code, row, loader::kWeightColumn)));
        }
    }
    loader::Row(code, loader::kShadowsRow) += 1;
}

} // namespace

// Draw GUI Begin: the shadow pre-render pass
void obj_level_loader_Draw_74(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_Draw_74", self, other);
    code.Line(1);
    const bool handler = static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_shadow_handler));
    const Value page = handler ? code.On(obj::obj_shadow_handler, var::surface_page).Get() : Value(-1);
    if (!handler || !code.Call(builtin::surface_exists, page)) {
        // Without an atlas page there is nothing to render into. Going back to the start makes the
        // whole list render again once a page exists.
        code.Self(var::shadow_list_spot) = 0;
        return;
    }
    const Value phase = code.Self(var::current_load_phase);
    // Past phase 13 the list is gone: only the phases that render read it.
    const bool rendering = phase > 0 && phase <= Value(loader::kPhaseShadowCheck);
    if (!rendering) return;
    const Value size = code.Call(builtin::ds_list_size, code.Self(var::preload_shadow_list));
    code.Line(2);
    // The check phase gets one pass here. With 27 of 29 shadows done it renders the last two; with
    // 10 done it renders entries 10 to 14. Either way the phase then moves on, and after that this
    // event renders no more. When the atlas is missing, CheckShadows ends the phase instead.
    if (phase == Value(loader::kPhaseShadowCheck)) {
        code.Self(var::load_state) = "Loading shadows..";
        const double start = code.Self(var::shadow_list_spot).Get().real();
        // Both bounds are fixed before the loop, because PreloadShadow moves shadow_list_spot on
        // with each entry.
        const double end = std::min(start + kShadowBatch, size.real());
        for (double i = start; i < end; ++i) {
            PreloadShadow(code, Value(i));
            CreditShadow(code, false);
        }
        code.Self(var::current_load_phase) = loader::kPhaseShadowCheck + 1;
        return;
    }
    code.Line(3);
    // The page is wiped only before the first entry. Clearing it later would erase the shadows
    // already rendered.
    if (code.Self(var::shadow_list_spot) == 0) {
        code.Call(builtin::surface_set_target, page);
        code.Call(builtin::draw_clear_alpha, kWhite, 0);
        code.Call(builtin::surface_reset_target);
    }
    if (code.Self(var::shadow_list_spot) >= size) return;
    PreloadShadow(code, code.Self(var::shadow_list_spot));
    CreditShadow(code, true);
}

// Draw GUI: the loading screen
void obj_level_loader_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_Draw_64", self, other);
    const Screen s = Measure(code);
    code.Line(1);
    code.Call(builtin::draw_set_colour, kBlack);
    // Stays fully black while the alpha is between 1 and 2, and lets the level show through only
    // as it falls below 1.
    code.Call(builtin::draw_set_alpha, code.Self(var::black_alpha));
    code.Call(builtin::draw_rectangle, 0, 0, s.width, s.height, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Line(2);
    DrawPicture(code, s);
    code.Line(3);
    if (code.Self(var::drawn_on_surface)) {
        DrawBand(code, s);
        DrawLevelName(code, s);
        DrawHint(code, s);
        DrawHintIcon(code, s);
    } else {
        // Counts draws, not time. The band, name, hint and icon wait until the surface holds the
        // text.
        code.Self(var::draw_surface_timer) -= 1;
        if (code.Self(var::draw_surface_timer) <= 0) RenderHint(code, s);
    }
    code.Line(5);
    // Confirming moves the phase on, so the prompt is gone from the next drawn frame and does not
    // fade with the rest.
    if (code.Self(var::current_load_phase) == Value(loader::kPhaseWaitForPlayer)) DrawPrompt(code, s);
    code.Line(6);
    DrawProgressText(code, s);
    code.Line(7);
    code.Call(builtin::draw_set_valign, kAlignTop);
    // The bar may have to create its capsule, whose shapes are drawn with the current alpha, so
    // the alpha must be 1 by now or the capsule would keep a faded look.
    code.Call(builtin::draw_set_alpha, 1);
    code.Line(8);
    DrawProgressBar(code, s);
}

} // namespace vornak::game
