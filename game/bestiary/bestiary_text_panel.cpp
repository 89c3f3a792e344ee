#include <cmath>

#include "game/bestiary/bestiary_browser.h"
#include "game/bestiary/bestiary_page.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The title and text panel of the bestiary page: the entry's name over a translucent band, the
// description rendered once into the pooled text surface and copied at its scroll position, two
// rules and a scroll bar whose thumb stands at the target scroll while the text glides there.
namespace vornak::game::bestiary_page {
namespace {

using namespace bestiary_browser;

/// The name's top stands this far above the text box, the panel's top this far below the name.
constexpr double kNameAboveTextBox = 174;
constexpr double kPanelBelowName = 120;
constexpr double kTextTop = 15;
constexpr double kLineWidth = 3;
constexpr double kRuleShare = 0.65;
constexpr double kWrapShare = 0.9;
constexpr double kBarMargin = 64;
constexpr double kBarLeftLimit = 440;
constexpr double kBarGap = 32;
constexpr double kArrowHalfWidth = 16;
constexpr double kArrowLength = 28;
constexpr double kThumbRadius = 8;
constexpr double kThumbStep = 40;
/// The halo's rings, 6, 4 and 2 design units out.
constexpr double kNameAndTextRings[] = {3, 2, 1};

class TextPanel {
  public:
    TextPanel(GameCode& code, const PageFrame& frame)
        : m_code(code), m_frame(frame), m_boxWidth(Value(code.Self(var::text_box_width)).real()),
          m_boxHeight(Value(code.Self(var::text_box_height)).real()),
          m_nameY(kPageHeight - (m_boxHeight + kNameAboveTextBox)), m_text(code.Self(var::text_data)) {}

    void Draw() {
        m_code.Line(18);
        Colour(kBlack, 0.3);
        m_code.Call(builtin::draw_rectangle, 0, PanelTop(), kPageWidth * m_frame.scaleX,
                    (m_nameY + kPanelBelowName + m_boxHeight) * m_frame.scaleY, false);
        m_code.Line(19);
        DrawName();
        m_code.Line(21);
        m_code.Call(builtin::draw_set_halign, kAlignLeft);
        // A lost surface comes back blank under a new id: the text is rendered into it again.
        const Value surface = m_code.Self(var::text_surface);
        if (surface != m_code.Self(var::text_surface_built)) m_code.Self(var::update_text) = 1;
        if (m_code.Call(builtin::surface_exists, surface)) {
            m_code.Line(22);
            if (m_code.Self(var::update_text)) Rebuild(surface);
            m_code.Line(23);
            DrawText(surface);
        }
        m_code.Line(26);
        DrawScrollBar();
        m_code.Line(29);
        m_code.Call(builtin::draw_set_colour, kWhite);
    }

  private:
    double PanelTop() const { return (m_nameY + kPanelBelowName) * m_frame.scaleY; }
    void Colour(double colour, double alpha) const {
        m_code.Call(builtin::draw_set_colour, colour);
        m_code.Call(builtin::draw_set_alpha, alpha);
    }

    void DrawName() const {
        const Value name = m_code.Self(var::current_name);
        m_code.Call(builtin::draw_set_font, m_code.Global(var::font_hud));
        m_code.Call(builtin::draw_set_halign, kAlignCentre);
        m_code.Call(builtin::draw_set_alpha, 0.1);
        for (int32_t i = 0; i < kHaloDirections; ++i)
            for (double k : kNameAndTextRings)
                Name(name, m_frame.xoff[i] * k, m_frame.yoff[i] * k);
        m_code.Line(20);
        Colour(kWhite, 1);
        Name(name, 0, 0);
    }
    void Name(const Value& name, double dx, double dy) const {
        m_code.Call(builtin::draw_text_transformed, (kPageWidth * 0.5 + dx) * m_frame.scaleX,
                    (m_nameY + dy) * m_frame.scaleY, name, m_frame.scaleX, m_frame.scaleY, 0);
    }

    /// The description in silver, centred in the surface's width, at its own size.
    void Rebuild(const Value& surface) const {
        m_code.Self(var::update_text) = 0;
        m_code.Self(var::text_surface_built) = surface;
        m_code.Call(builtin::surface_set_target, surface);
        m_code.Call(builtin::draw_clear_alpha, 0, 0);
        const Value centre = m_code.Call(builtin::surface_get_width, surface) * 0.5;
        m_code.Call(builtin::draw_set_colour, kSilver);
        m_code.Call(builtin::draw_set_font, m_code.Global(var::font_loading));
        m_code.Script(scr_draw_text_colors, centre - m_text.at(1) * 0.5, kTextTop,
                      m_code.Script(scr_text_convert_buttons, m_code.Self(var::current_description)), -1,
                      m_boxWidth * kWrapShare, -1, m_code.Global(var::button_prompts).Get(), 1, 1, 1);
        m_code.Call(builtin::surface_reset_target);
    }

    /// The scrolled slice of the surface over its dark halo, framed by the two rules, which take
    /// the colour the draw state has.
    void DrawText(const Value& surface) const {
        const double top = std::abs(std::round(Value(m_code.Self(var::text_scroll_cur)).real()));
        const auto slice = [&](double dx, double dy, double colour, double alpha) {
            m_code.Call(builtin::draw_surface_part_ext, surface, 0, top, m_boxWidth * 2, m_boxHeight,
                        dx * m_frame.scaleX, (m_nameY + kPanelBelowName + dy) * m_frame.scaleY,
                        m_frame.scaleX, m_frame.scaleY, colour, alpha);
        };
        for (int32_t i = 0; i < kHaloDirections; ++i)
            for (double k : kNameAndTextRings)
                slice(m_frame.xoff[i] * k, m_frame.yoff[i] * k, kBlack, 0.1);
        slice(0, 0, kWhite, 1);
        m_code.Line(24);
        m_code.Call(builtin::draw_set_alpha, 1);
        const double centre = m_code.Call(builtin::view_get_wport, 0).real() * 0.5;
        const double half = m_boxWidth * kRuleShare * m_frame.scaleX;
        const double bottom = (m_nameY + kPanelBelowName + m_boxHeight) * m_frame.scaleY - kLineWidth;
        for (double y : {PanelTop(), bottom})
            m_code.Call(builtin::draw_line_width, centre - half, y, centre + half, y, kLineWidth);
    }

    // A text that fits the panel has no range to scroll: its thumb fills the track, at the top.
    void DrawScrollBar() const {
        const double sx = m_frame.scaleX;
        const double sy = m_frame.scaleY;
        const double range = m_text.at(2).real() - m_boxHeight;
        const double barX =
            (std::min(kPageWidth * 0.5 - m_text.at(1).real() * 0.5, kBarLeftLimit) - kBarGap) * sx;
        const double track = m_boxHeight - 2 * kBarMargin;
        const bool scrolls = Value(range) > 0;
        const double thumb = scrolls ? std::min(kThumbStep / range * track, track) : track;
        const double offset =
            scrolls ? std::abs(Value(m_code.Self(var::text_scroll)).real() / (range + kThumbStep)) *
                          (track - thumb) * sy
                    : 0;
        const double radius = kThumbRadius * sx;
        const double top = PanelTop() + kBarMargin * sy;
        const double bottom = PanelTop() + m_boxHeight * sy - kBarMargin * sy;
        m_code.Line(27);
        m_code.Call(builtin::draw_set_colour, kGray);
        m_code.Call(builtin::draw_line_width, barX, top, barX, bottom, kLineWidth);
        m_code.Call(builtin::draw_triangle, barX - kArrowHalfWidth * sx, top - kLineWidth,
                    barX + kArrowHalfWidth * sx, top - kLineWidth, barX, top - kArrowLength * sy, false);
        m_code.Call(builtin::draw_triangle, barX - kArrowHalfWidth * sx, bottom + kLineWidth,
                    barX + kArrowHalfWidth * sx, bottom + kLineWidth, barX, bottom + kArrowLength * sy,
                    false);
        m_code.Line(28);
        m_code.Call(builtin::draw_set_colour, kSilver);
        const double t = top + offset;
        const double length = thumb * sy;
        m_code.Call(builtin::draw_circle, barX, t + radius * 0.5, radius, false);
        m_code.Call(builtin::draw_circle, barX, t + length - radius * 0.5, radius, false);
        m_code.Call(builtin::draw_rectangle, barX - (radius - 1), t + radius * 0.5, barX + radius,
                    t + length - radius * 0.5, false);
    }

    GameCode& m_code;
    const PageFrame& m_frame;
    double m_boxWidth;
    double m_boxHeight;
    double m_nameY;
    Value m_text;
};

} // namespace

void DrawTitleAndText(GameCode& code, const PageFrame& frame) {
    TextPanel(code, frame).Draw();
}

} // namespace vornak::game::bestiary_page
