/*
 * Draws the pause menu from instance variables that other events change, and advances the
 * background cross-fade as it goes. The draw event works out the scale from the view port, stops
 * early while the menu is inactive or its veil too faint, then compares the selected button's
 * background with the newest one and fades and paints the layers. Font and alignment have to be
 * set before the line height is measured, since measuring and list layout both depend on the
 * current font. The helpers pass draw colour, alpha and alignment on to each other through the
 * global draw state, so their order matters.
 */
#include "game/boot/player_notice.h"
#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"

// The menu over everything on the GUI layer: the selected button's background cross-fading
// behind, the veil, the title between rules and the buttons with their values. The layout is a
// 1920 x 1080 reference scaled to view 0's port.
namespace vornak::game {
namespace {

// Measured before scaling. DrawText passes it unscaled because the transform scales the wrapped
// block, and DrawList divides the unscaled text width by it to count lines.
constexpr double kWrapWidth = 960;
constexpr double kRuleHalf = 128;
// Share of the remaining distance covered per unit of delta. With delta 1 a new background's alpha
// runs 0.25, 0.4375, 0.578 and passes kSettled on the ninth draw.
constexpr double kBackgroundRate = 0.25;
// A lerp with a rate below 1 only approaches its target, so a background counts as arrived at this
// alpha rather than at 1.
constexpr double kSettled = 0.9;

// The units are mixed: centre is already in port pixels, while lineHeight is unscaled, so
// positions built from it must be multiplied by sy. Both stay 0 until the font is set.
struct Layout {
    Value sx;
    Value sy;
    Value centre;
    Value lineHeight;
};

// Moves each background one slot older and starts the wanted one at alpha 0. Copying runs from
// oldest to newest, because the reverse order would overwrite a slot before it was saved. A wanted
// value of -1 means no background and passes through the slots like a sprite.
void ShiftBackgrounds(const GameCode& code, const Value& wanted) {
    code.Self(var::previous_bg) = code.Self(var::current_bg);
    code.Self(var::previous_bg_alpha) = code.Self(var::current_bg_alpha);
    code.Self(var::current_bg) = code.Self(var::next_bg);
    code.Self(var::current_bg_alpha) = code.Self(var::next_bg_alpha);
    code.Self(var::next_bg) = wanted;
    code.Self(var::next_bg_alpha) = 0;
}

void FadeBackgrounds(const GameCode& code) {
    const Value rate = kBackgroundRate * Value(code.Global(var::delta));
    code.Self(var::next_bg_alpha) = code.Call(builtin::lerp, code.Self(var::next_bg_alpha), 1, rate);
    code.Self(var::current_bg_alpha) = code.Call(builtin::lerp, code.Self(var::current_bg_alpha), 1, rate);
    // While current holds a sprite, previous mirrors it. When a button without a background is
    // selected, next becomes -1, and once it settles current becomes -1 too; previous then still
    // holds the last picture and fades it to 0 instead of letting it vanish.
    if (Value(code.Self(var::current_bg)) == -1) {
        code.Self(var::previous_bg_alpha) =
            code.Call(builtin::lerp, code.Self(var::previous_bg_alpha), 0, rate);
    } else {
        code.Self(var::previous_bg) = code.Self(var::current_bg);
        code.Self(var::previous_bg_alpha) = code.Self(var::current_bg_alpha);
    }
    // Stays true on every draw after the fade has settled, keeping current equal to next until
    // another background is wanted.
    if (Value(code.Self(var::next_bg_alpha)) >= kSettled) {
        code.Self(var::current_bg) = code.Self(var::next_bg);
        code.Self(var::current_bg_alpha) = code.Self(var::next_bg_alpha);
    }
}

void DrawBackgrounds(const GameCode& code, const Layout& layout) {
    using namespace menu;
    // Painted from oldest to newest, so the incoming background covers the outgoing ones as its
    // alpha rises.
    const std::pair<int32_t, int32_t> layers[] = {{var::previous_bg, var::previous_bg_alpha},
                                                  {var::current_bg, var::current_bg_alpha},
                                                  {var::next_bg, var::next_bg_alpha}};
    for (const auto& [sprite, alpha] : layers) {
        if (Value(code.Self(sprite)) == -1) continue;
        code.Call(builtin::draw_sprite_ext, code.Self(sprite), 0, 0, 0, layout.sx, layout.sy, 0, kWhite,
                  code.Self(alpha));
    }
}

void DrawVeil(const GameCode& code, const Layout& layout) {
    const Value alpha = code.Self(var::bg_alpha);
    code.Call(builtin::draw_sprite_ext, spr::spr_1666, 0, 0, 0, 3 * layout.sx, 3 * layout.sy, 0, kWhite,
              alpha);
    // The black rectangle takes its alpha from the draw state, unlike the sprite above, which gets
    // it as an argument. This alpha stays set, so the event must set its own before drawing text.
    code.Call(builtin::draw_set_alpha, alpha);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_rectangle, 0, 0, Value(code.Self(var::view_width)) * layout.sx,
              Value(code.Self(var::view_height)) * layout.sy, Value::Bool(false));
    code.Call(builtin::draw_set_colour, kWhite);
}

// Shrinks the measured text height per language number; unlisted numbers get 0.85. For a height of
// 40 the line height becomes 40 * 0.85 + 8 = 42, or 38 with 0.75.
double LanguageFactor(const Value& language) {
    switch (language.int32()) {
    case 7:
    case 14:
    case 21:
        return 0.75;
    case 8:
    case 9:
    case 15:
    case 16:
    case 22:
    case 23:
        return 0.8;
    default:
        return 0.85;
    }
}

/// The text a button shows: its label with its value, brackets or switch state.
Value ButtonText(const GameCode& code, const Value& button) {
    using namespace menu;
    Value text = ButtonGet(code, button, ButtonProperty::text, "");
    const Value style = ButtonGet(code, button, ButtonProperty::style, Code(ButtonStyle::plain));
    // The stored value is multiplied for display only: 0.5 with a display factor of 100 shows as
    // ": 50".
    if (style == Code(ButtonStyle::slider)) {
        const Value shown =
            code.Call(builtin::round, ButtonGet(code, button, ButtonProperty::value, 0) *
                                          ButtonGet(code, button, ButtonProperty::display_factor, 1));
        text = text + ": " + code.Call(builtin::string, shown);
    }
    if (style == Code(ButtonStyle::chosen)) text = "[ " + text + " ]";
    // Tested apart from the style, so a toggle's state can follow a bracketed label. The fallback
    // of 1 makes a toggle without a value read as on.
    if (ButtonGet(code, button, ButtonProperty::is_toggle, 0)) {
        const bool on{ButtonGet(code, button, ButtonProperty::value, 1)};
        text = text + ": " + Text(code, "BATCH2", on ? "on" : "off");
    }
    return text;
}

void DrawText(const GameCode& code, const Layout& layout, const Value& x, const Value& y, const Value& text) {
    code.Call(builtin::draw_text_ext_transformed, x, y, text, layout.lineHeight, kWrapWidth, layout.sx,
              layout.sy, 0);
}

// Paints the red mark and four black copies of the text, one port pixel off on each diagonal, as
// an outline. It leaves the colour white, which the caller relies on when it draws the selected
// text on top.
void DrawSelectedMark(const GameCode& code, const Layout& layout, const Value& y, const Value& text) {
    code.Call(builtin::draw_sprite_ext, spr::spr_1679, 1, layout.centre, y + 32 * layout.sy, 0.4 * layout.sx,
              0.3 * layout.sy, 0, kRed, code.Self(var::black_alpha));
    code.Call(builtin::draw_set_colour, kBlack);
    for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{1, 1}})
        DrawText(code, layout, layout.centre + Value(dx), y + Value(dy), text);
    code.Call(builtin::draw_set_colour, kWhite);
}

void DrawRule(const GameCode& code, const Layout& layout, const Value& y) {
    const Value middle = Value(code.Self(var::view_width)) * 0.5;
    // Only x is scaled here; y arrives in port pixels. With a view width of 1920 the rule runs
    // from 832 to 1088 before scaling.
    code.Call(builtin::draw_line, (middle - kRuleHalf) * layout.sx, y, (middle + kRuleHalf) * layout.sx, y);
}

void DrawList(const GameCode& code, const Layout& layout) {
    using namespace menu;
    const Value menu = code.Self(var::current_menu);
    const int32_t count = SizeOf(code, menu);
    // Starts half the list's height above the middle, counting one line per button. With a view
    // height of 1080, five buttons, a line height of 42 and sy 1, that is 540 - 105 = 435. Wrapped
    // lines only extend the list downwards.
    Value y =
        Value(code.Self(var::view_height)) * 0.5 * layout.sy - layout.lineHeight * layout.sy * count * 0.5;
    const Value gap = 8 * layout.sy;
    const Value titles = code.Self(var::menu_title_list);
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    // The last title belongs to the open menu. Bottom alignment makes it grow upwards from the
    // rule; the buttons need top alignment again, as y is the top of each row.
    code.Call(builtin::draw_text_transformed, layout.centre, y - gap,
              ButtonAt(code, titles, SizeOf(code, titles) - 1), layout.sx, layout.sy, 0);
    code.Call(builtin::draw_set_valign, kAlignTop);
    DrawRule(code, layout, y - gap);
    const int32_t selected = Value(code.Self(var::selected_button)).int32();
    for (int32_t i = 0; i < count; ++i) {
        const Value text = ButtonText(code, ButtonAt(code, menu, i));
        if (i == selected) {
            DrawSelectedMark(code, layout, y, text);
        } else {
            code.Call(builtin::draw_set_colour, kGray);
        }
        DrawText(code, layout, layout.centre, y, text);
        // Advances by the number of wrapped lines: a text 1000 wide gives ceil(1000 / 960) = 2
        // lines.
        y = y + code.Call(builtin::ceil, code.Call(builtin::string_width, text) / kWrapWidth) *
                    layout.lineHeight * layout.sy;
    }
    code.Call(builtin::draw_set_colour, kWhite);
    DrawRule(code, layout, y + gap);
}

} // namespace

void obj_pause_menu_Draw_75(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Draw_75", self, other);
    code.Line(1);
    Layout layout{code.Call(builtin::view_get_wport, 0) / 1920, code.Call(builtin::view_get_hport, 0) / 1080,
                  0, 0};
    code.Line(2);
    // PauseMenu_Open lifts bg_alpha to at least 0.1, so drawing begins only after a step has
    // raised it further. The closing event sets it to 0, which stops drawing.
    if (!code.Self(var::active) || Value(code.Self(var::bg_alpha)) <= 0.1) return;
    code.Line(3);
    const Value selected = ButtonAt(code, code.Self(var::current_menu), code.Self(var::selected_button));
    const Value wanted = ButtonGet(code, selected, ButtonProperty::background, -1);
    // Compared with next rather than current, so a fade already under way is not restarted on
    // every draw.
    if (wanted != Value(code.Self(var::next_bg))) ShiftBackgrounds(code, wanted);
    FadeBackgrounds(code);
    code.Line(5);
    DrawBackgrounds(code, layout);
    if (!InMainMenuRoom(code)) DrawVeil(code, layout);
    code.Line(7);
    // black_alpha is raised only while it is below 0.5, so doubling it brings the text to full
    // opacity.
    code.Call(builtin::draw_set_alpha, 2 * Value(code.Self(var::black_alpha)));
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Line(8);
    layout.centre = Value(code.Self(var::view_width)) * 0.5 * layout.sx;
    layout.lineHeight =
        code.Call(builtin::string_height, "AA") * Value(LanguageFactor(code.Global(var::language))) + 8;
    DrawList(code, layout);
    PlayerNotice_Draw(code);
    code.Line(12);
    // Draw state is shared by everything drawn afterwards, so alpha and horizontal alignment are
    // put back.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_halign, kAlignLeft);
}

} // namespace vornak::game
