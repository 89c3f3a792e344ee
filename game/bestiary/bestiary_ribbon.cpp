#include <algorithm>
#include <cmath>

#include "game/bestiary/bestiary_browser.h"
#include "game/bestiary/bestiary_page.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The entry ribbon of the bestiary page: one mark per entry of the category between two rails,
// coloured by its unlock record and silver for the shown entry, an arrow at each end pushed out
// as the portrait slides, all over a soft black halo.
namespace vornak::game::bestiary_page {
namespace {

using namespace bestiary_browser;

constexpr double kRailWidth = 3;
constexpr double kMaxPush = 12;

struct Offset {
    double x;
    double y;
};

class Ribbon {
  public:
    Ribbon(GameCode& code, const PageFrame& frame, const RibbonAnchors& anchors)
        : m_code(code), m_frame(frame), m_r(anchors), m_entry(Value(code.Self(var::current_entry)).real()),
          m_last(Value(code.Self(var::current_entry_max)).real()),
          m_push(Value(code.Self(var::icon_offset_x)).real() * 0.25) {}

    void Draw() {
        m_code.Line(11);
        Colour(kBlack, 0.05);
        m_code.Line(12);
        for (int32_t i = 0; i < kHaloDirections; ++i) {
            const Offset d3{m_frame.xoff[i] * 3 * m_frame.scaleX, m_frame.yoff[i] * 3 * m_frame.scaleY};
            const Offset d2{m_frame.xoff[i] * 2 * m_frame.scaleX, m_frame.yoff[i] * 2 * m_frame.scaleY};
            Arrow(-1, d3);
            Arrow(-1, d2);
            Arrow(1, d3);
            Arrow(1, d2);
            Rail(-1, d3);
            Rail(1, d3);
            Rail(-1, d2);
            Rail(1, d2);
            for (double j = 0, x = m_r.start; j <= m_last; ++j, x += m_r.step * 4) {
                Square(x, d3);
                Square(x, d2);
            }
        }
        m_code.Line(13);
        m_code.Call(builtin::draw_set_alpha, 1);
        m_code.Line(14);
        m_code.Call(builtin::draw_set_colour, m_entry != 0 ? kSilver : kDarkGray);
        Arrow(-1, {});
        m_code.Line(15);
        m_code.Call(builtin::draw_set_colour, m_entry != m_last ? kSilver : kDarkGray);
        Arrow(1, {});
        m_code.Line(16);
        m_code.Call(builtin::draw_set_colour, kDarkGray);
        Rail(-1, {});
        Rail(1, {});
        m_code.Line(17);
        Marks();
    }

  private:
    void Colour(double colour, double alpha) const {
        m_code.Call(builtin::draw_set_colour, colour);
        m_code.Call(builtin::draw_set_alpha, alpha);
    }

    /// The arrow on `side` (-1 left, 1 right), pushed outward while the portrait slides that way.
    void Arrow(double side, Offset d) const {
        const double push = side < 0 ? std::clamp(m_push, -kMaxPush, 0.0) : std::clamp(m_push, 0.0, kMaxPush);
        const double s = m_r.step;
        const double base = m_r.x + push + side * (std::abs(m_r.start) + 4 * s) + d.x;
        const double tip = m_r.x + push + side * (std::abs(m_r.start) + 8 * s) + d.x;
        const double y = m_r.y + d.y;
        m_code.Call(builtin::draw_triangle, base, y - 2 * s, base, y + 2 * s, tip, y, false);
    }

    /// The rail above (-1) or below (1) the marks.
    void Rail(double side, Offset d) const {
        const double y = m_r.y + side * 2.5 * m_r.step + d.y;
        m_code.Call(builtin::draw_line_width, m_r.x + m_r.start + d.x, y, m_r.x - m_r.start + d.x, y,
                    kRailWidth);
    }

    void Square(double x, Offset d) const {
        const double s = m_r.step;
        m_code.Call(builtin::draw_rectangle, m_r.x + x - s + d.x, m_r.y - s + d.y, m_r.x + x + s + d.x,
                    m_r.y + s + d.y, false);
    }

    // A record that is none of the three keeps the style of the mark before it.
    void Marks() const {
        const Value records = m_code.Self(var::current_bestiary);
        double x = m_r.start;
        for (double k = 0; k <= m_last; ++k, x += m_r.step * 4) {
            if (k == m_entry) {
                Colour(kSilver, 1);
            } else {
                const Value record = m_code.Call(builtin::ds_map_find_value, records, k);
                if (record == kLocked) Colour(kDarkGray, 0.15);
                if (record == kViewed) Colour(kDarkGray, 1);
                if (record == kDiscovered) Colour(kRed, 0.3);
            }
            m_code.Call(builtin::draw_circle, m_r.x + x, m_r.y, m_r.step, false);
        }
    }

    GameCode& m_code;
    const PageFrame& m_frame;
    const RibbonAnchors& m_r;
    double m_entry;
    double m_last;
    double m_push;
};

} // namespace

void DrawRibbon(GameCode& code, const PageFrame& frame, const RibbonAnchors& anchors) {
    Ribbon(code, frame, anchors).Draw();
}

} // namespace vornak::game::bestiary_page
