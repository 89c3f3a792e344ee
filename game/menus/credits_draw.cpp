/*
 * Paints the credits screen anew on each draw event from the fields that the create and step
 * events keep, and changes none of them. obj_credits_Draw_64 measures the view once into a Frame
 * and hands it down, so the rules, page, logo and prompt share one layout. It paints from back to
 * front, which puts the logo over the page and the prompt over both. Font, alignment, colour and
 * alpha are shared draw state, so each part sets what it needs before drawing, and the event
 * resets all but the font at its end.
 */
#include <array>

#include "game/facade/script_constants.h"
#include "game/menus/credits.h"
#include "game/menus/pause_menu.h"

// The credits' picture over the whole GUI: a black ground, the backdrop, two rules, the page's
// title and names with a soft glow, the logo with a white glow and the prompt on its banner. All
// of it is laid out for 1920 x 1080 and scaled to view 0's port; the rules keep their width.
namespace vornak::game {
namespace {

constexpr double kRuleWidth = 3;
constexpr double kTitleLift = 20;
// Multipliers for the stored glow offsets, outermost first. Those offsets are 2 long, so the rings
// lie 16, 12, 8 and 4 layout pixels from the text.
constexpr std::array kTextRings{8, 6, 4, 2};
constexpr int32_t kLogoRings = 8;
// Tied to the 22.5 degree step in DrawPrompt: 16 x 22.5 = 360 closes the circle, so the two change
// together.
constexpr int32_t kOutlineSteps = 16;

/// The port of view 0 and its scale against the 1920 x 1080 layout.
struct Frame {
    // `rule` is the distance of the upper rule from the top edge and of the lower one from the
    // bottom edge, already in port pixels, so it must not be scaled again.
    Value width, height, xscale, yscale, rule;
};

// A 2560 x 1440 port gives 1.333 for both scales and 288 for `rule`.
Frame FrameOf(const GameCode& code) {
    const Value width = code.Call(builtin::view_get_wport, 0);
    const Value height = code.Call(builtin::view_get_hport, 0);
    return {width, height, width / 1920, height / 1080, 0.2 * height};
}

// credit_alpha brings in the whole screen once, while text_alpha rises and falls with each page.
// Their product lets the first page fade in together with the backdrop.
Value TextAlpha(const GameCode& code) {
    return Value(code.Self(var::credit_alpha)) * Value(code.Self(var::text_alpha));
}

void DrawCreditsText(const GameCode& code, const Frame& f, const Value& x, const Value& y,
                     const Value& text) {
    code.Call(builtin::draw_text_transformed, x, y, text, f.xscale, f.yscale, 0);
}

/// The text at (x, y) in `colour` at the page's alpha, over four rings of fainter copies whose
/// offsets both scale with the vertical factor.
void DrawGlowingText(const GameCode& code, const Frame& f, const Value& x, const Value& y, const Value& text,
                     double glowColour) {
    code.Call(builtin::draw_set_colour, glowColour);
    for (int32_t j = 0; j < menu::kCreditGlowPoints; ++j) {
        const Value dx = code.Self(var::xoff, j);
        const Value dy = code.Self(var::yoff, j);
        for (int32_t k : kTextRings) {
            // Dividing by the ring number thins the glow outwards: at full text alpha the ring at
            // 8 draws at 0.031 and the ring at 2 at 0.125. Copies overlap, so the visible glow is
            // stronger than one copy.
            code.Call(builtin::draw_set_alpha, TextAlpha(code) * 0.25 / Value(k));
            DrawCreditsText(code, f, x + dx * Value(k) * f.yscale, y + dy * Value(k) * f.yscale, text);
        }
    }
    // The sharp text comes last, over its glow, and needs the full page alpha back after the loop
    // left it at a ring's value.
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, TextAlpha(code));
    DrawCreditsText(code, f, x, y, text);
}

void DrawPage(const GameCode& code, const Frame& f) {
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    const Value title = code.Self(var::current_title);
    code.Call(builtin::draw_set_font, code.Global(var::font_popup));
    // The page without a title key carries this name as its title, so the font is picked by
    // comparing the text itself.
    if (title == Value(menu::kStudioName)) code.Call(builtin::draw_set_font, font::font_credits_names);
    const Value centre = f.width / 2;
    // With bottom alignment the title ends just above the upper rule: at 1080 high, 216 - 20 =
    // 196.
    const Value titleY = f.rule - kTitleLift * f.yscale;
    DrawGlowingText(code, f, centre, titleY, title, kDarkGray);
    code.Call(builtin::draw_set_valign, kAlignMiddle);
    code.Call(builtin::draw_set_font, font::font_credits_names);
    // Middle alignment centres the whole block of names, however many rows it has.
    DrawGlowingText(code, f, centre, f.height / 2, code.Self(var::current_credits), kBlack);
}

void DrawLogo(const GameCode& code, const Frame& f) {
    const Value x = f.width / 2;
    const Value y = f.height / 2;
    const Value glow = Value(code.Self(var::credit_alpha)) * Value(code.Self(var::logo_alpha)) * 0.1;
    for (int32_t j = 0; j < menu::kCreditGlowPoints; ++j) {
        const Value dx = code.Self(var::xoff, j);
        const Value dy = code.Self(var::yoff, j);
        // Counts down to 1 and not 0, because the ring number also divides the alpha. With both
        // alphas at 1 the outermost copies draw at 0.0125 and the innermost at 0.1.
        for (int32_t k = kLogoRings; k >= 1; --k)
            code.Call(builtin::draw_sprite_ext, spr::spr_1886, 0, x + dx * Value(k) * f.xscale,
                      y + dy * Value(k) * f.yscale, f.xscale, f.yscale, 0, kWhite, glow / Value(k));
    }
    code.Call(builtin::draw_sprite_ext, spr::spr_1886, 0, x, y, f.xscale, f.yscale, 0, kWhite,
              code.Self(var::logo_alpha));
}

void DrawPromptText(const GameCode& code, const Frame& f, const Value& x, const Value& y, const Value& text) {
    code.Script(scr_draw_text_colors, x, y, text, -1, -1, -1, code.Global(var::button_prompts), f.xscale,
                f.yscale, 1);
}

void DrawPrompt(const GameCode& code, const Frame& f) {
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    const Value alpha = Value(code.Self(var::credit_alpha)) * Value(code.Self(var::button_alpha));
    const Value text = code.Call(
        builtin::string, code.Script(scr_text_convert_buttons,
                                     code.Script(scr_localization_get_text, "BATCH2", "loading_continue")));
    // Measured with the same text, prompt set and scales that DrawPromptText uses, so that the
    // width fits what is drawn.
    const Value width = code.Script(scr_draw_text_colors_get_data, 0, 0, text, -1, -1, -1,
                                    code.Global(var::button_prompts), f.xscale, f.yscale, 1)
                            .at(1);
    const Value x = f.width / 2;
    // At 1080 high this is 1080 - 54 = 1026, well below the lower rule at 864; the raised banner
    // copies sit at 1018.
    const Value y = f.height - f.rule / 4;
    const Value raised = y - 8 * f.yscale;
    const Value bannerX = 0.5 * f.xscale;
    const Value bannerY = 0.25 * f.yscale;
    code.Call(builtin::draw_sprite_ext, spr::spr_1679, 1, x, y, bannerX, bannerY, 0, kBlack, alpha);
    code.Call(builtin::draw_sprite_ext, spr::spr_1679, 1, x, raised, bannerX, bannerY, 0, kBlack, alpha);
    // The red tint goes over the two black copies at about a third of their alpha, which keeps the
    // banner dark.
    code.Call(builtin::draw_sprite_ext, spr::spr_1679, 1, x, raised, bannerX, bannerY, 0, kRed, 0.35 * alpha);
    // The text is left-aligned, so it is centred by hand from the measured width.
    const Value left = x - width / 2;
    code.Call(builtin::draw_set_colour, kDarkGray);
    code.Call(builtin::draw_set_alpha, 0.5 * alpha);
    for (int32_t step = 0; step < kOutlineSteps; ++step) {
        const double angle = 22.5 * step;
        // The horizontal offset is subtracted and the vertical one added; over a full circle that
        // still reaches the same 16 points around the text.
        DrawPromptText(code, f, left - code.Call(builtin::lengthdir_x, 2, angle) * f.xscale,
                       y + code.Call(builtin::lengthdir_y, 2, angle) * f.yscale, text);
    }
    code.Call(builtin::draw_set_alpha, alpha);
    code.Call(builtin::draw_set_colour, kWhite);
    DrawPromptText(code, f, left, y, text);
}

} // namespace

void obj_credits_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_credits_Draw_64", self, other);
    code.Line(1);
    const Frame f = FrameOf(code);
    // The ground is opaque from the first frame, before credit_alpha has risen, so nothing drawn
    // earlier shows through while the rest fades in.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_rectangle, 0, 0, f.width, f.height, false);
    code.Line(2);
    const Value credit = code.Self(var::credit_alpha);
    code.Call(builtin::draw_sprite_ext, spr::spr_1666, 0, 0, 0, 3 * f.xscale, 3 * f.yscale, 0, kWhite,
              credit);
    code.Line(3);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, credit);
    code.Call(builtin::draw_line_width, 0, f.rule, f.width, f.rule, kRuleWidth);
    code.Call(builtin::draw_line_width, 0, f.height - f.rule, f.width, f.height - f.rule, kRuleWidth);
    code.Line(4);
    DrawPage(code, f);
    code.Line(5);
    // EndRoll empties the title and names when it sets show_logo, so the logo does not share the
    // centre with a page.
    if (code.Self(var::show_logo)) DrawLogo(code, f);
    code.Line(6);
    // Not tied to the logo: a confirm during the roll can bring up the prompt while pages still
    // run.
    if (code.Self(var::show_button)) DrawPrompt(code, f);
    code.Line(7);
    // Draw state outlives the event, so later draws would otherwise inherit the prompt's alpha and
    // alignment.
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_valign, kAlignTop);
    code.Call(builtin::draw_set_halign, kAlignLeft);
}

} // namespace vornak::game
