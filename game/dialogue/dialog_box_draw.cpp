#include <cmath>

#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The dialogue box's drawing: placed from its anchor by the size the previous frame measured, a
// rectangle, the revealed line and, at a verse's end, the numbered choices beside the box. The
// layout is of a 1920 x 1080 screen scaled to the port of view 0.
namespace vornak::game {
namespace {

constexpr double kReferenceWidth = 1920;
constexpr double kReferenceHeight = 1080;
constexpr double kChoiceGrey = 11184810;
constexpr double kChoiceIndent = 16;
constexpr double kSelectedChoiceIndent = 8;

/// The two edges of one axis: orientation 0 starts at the anchor, 1 centres on it, 2 ends at it,
/// any other puts both edges on it.
struct Edges {
    Value low;
    Value high;
};

Edges EdgesOf(const Value& orientation, const Value& anchor, const Value& size, const Value& margin) {
    if (orientation == 0) return {anchor, anchor + size + margin * 2};
    if (orientation == 1) return {anchor - size / 2 - margin, anchor + size / 2 + margin};
    if (orientation == 2) return {anchor - size - margin * 2, anchor};
    return {anchor, anchor};
}

class DialogBoxDraw {
  public:
    explicit DialogBoxDraw(GameCode& code) : m_code(code) {}

    void Run() {
        m_code.Line(1);
        const Value width = m_code.Call(builtin::view_get_wport, 0);
        const Value height = m_code.Call(builtin::view_get_hport, 0);
        m_code.Self(var::x) = width * 0.5;
        m_code.Self(var::y) = height * 0.875;
        m_xscale = width / kReferenceWidth;
        m_yscale = height / kReferenceHeight;
        m_code.Line(2);
        m_code.Call(builtin::draw_set_font, m_code.Global(var::font_hud));
        m_code.Line(3);
        const Value marginX = m_code.Self(var::border_width) * m_xscale;
        const Edges horizontal = EdgesOf(m_code.Self(var::orientation_horizontal), m_code.Self(var::x),
                                         m_code.Self(var::box_width), marginX);
        m_code.Line(4);
        const Value marginY = m_code.Self(var::border_height) * m_yscale;
        const Edges vertical = EdgesOf(m_code.Self(var::orientation_vertical), m_code.Self(var::y),
                                       m_code.Self(var::box_height), marginY);
        m_code.Line(5);
        const Value textX = horizontal.low + marginX;
        const Value textY = vertical.low + marginY;
        m_code.Line(6);
        Background(horizontal, vertical);
        m_code.Line(7);
        m_code.Call(builtin::draw_set_colour, kWhite);
        m_code.Call(builtin::draw_set_halign, kAlignLeft);
        m_code.Call(builtin::draw_set_valign, kAlignTop);
        m_code.Line(8);
        if (m_code.Self(var::skip)) {
            m_code.Call(builtin::draw_set_alpha, 0);
            m_code.Self(var::skip) = 0;
        }
        m_code.Line(9);
        const Value drawn = Line(scr_draw_text_colors, textX, textY, m_code.Self(var::char_limit));
        m_code.Line(10);
        if (!m_code.Self(var::always_use_full_width)) m_code.Self(var::box_width) = Element(drawn, 1);
        if (!m_code.Self(var::always_use_full_height)) m_code.Self(var::box_height) = Element(drawn, 2);
        m_code.Self(var::in_progress) = Element(drawn, 3);
        m_code.Line(11);
        if (m_code.Self(var::verse_end)) Choices(horizontal.high, vertical.low);
        m_code.Line(12);
        FullLineSize(textX, textY);
        m_code.Line(13);
        m_code.Call(builtin::draw_set_alpha, 1);
    }

  private:
    void Background(const Edges& horizontal, const Edges& vertical) {
        if (!m_code.Self(var::draw_box)) return;
        m_code.Call(builtin::draw_set_colour, std::trunc(Value(m_code.Self(var::box_color)).real()));
        m_code.Call(builtin::draw_set_alpha, m_code.Self(var::box_alpha));
        m_code.Call(builtin::draw_rectangle, horizontal.low, vertical.low, horizontal.high, vertical.high,
                    false);
        m_code.Call(builtin::draw_set_alpha, 1);
    }

    /// The active line through one of the rich-text scripts, with the box's limits scaled.
    Value Line(ScriptFn script, const Value& x, const Value& y, const Value& limit) {
        return m_code.Script(script, x, y, m_code.Self(var::active_line), limit,
                             m_code.Self(var::max_width) * m_xscale, m_code.Self(var::max_height) * m_yscale,
                             m_code.Self(var::icon_sprite_strip), m_xscale, m_yscale);
    }

    /// "1. text", "2. text", ... to the right of the box: the selected one white and nearer.
    void Choices(const Value& right, const Value& top) {
        const Value choices = m_code.Self(var::verse_choices);
        for (int32_t i = 0; Value(i) < m_code.Call(builtin::array_length_1d, choices); ++i) {
            const bool selected = Value(i) == m_code.Self(var::selected_choice);
            m_code.Call(builtin::draw_set_colour, selected ? kWhite : kChoiceGrey);
            const double indent = selected ? kSelectedChoiceIndent : kChoiceIndent;
            const Value text = m_code.Call(builtin::string, i + 1) + ". " +
                               m_code.Script(scr_dialog_choice_get_text, Element(choices, i));
            m_code.Script(scr_draw_text_colors, right + indent,
                          top + m_code.Self(var::border_height) + m_code.Self(var::choice_spacing) * i, text,
                          -1, -1, -1, -1, m_xscale, m_yscale);
        }
    }

    /// The box keeps the whole line's width (or height) while the line reveals.
    void FullLineSize(const Value& x, const Value& y) {
        const bool fullWidth{m_code.Self(var::always_use_full_width)};
        const bool fullHeight{m_code.Self(var::always_use_full_height)};
        if (!fullWidth && !fullHeight) return;
        const Value whole = Line(scr_draw_text_colors_get_data, x, y, -1);
        if (fullWidth) m_code.Self(var::box_width) = Element(whole, 1);
        if (fullHeight) m_code.Self(var::box_height) = Element(whole, 2);
    }

    GameCode& m_code;
    Value m_xscale;
    Value m_yscale;
};

} // namespace

void obj_active_dialog_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_active_dialog_Draw_64", self, other);
    DialogBoxDraw draw(code);
    draw.Run();
}

} // namespace vornak::game
