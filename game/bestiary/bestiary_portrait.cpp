#include "game/bestiary/bestiary_browser.h"
#include "game/bestiary/bestiary_page.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The portrait stretch of the bestiary page: the entry's animated sprite centred over the ribbon
// with a soft dark halo, black while the entry is locked, and the reveal of a newly discovered
// entry: an additive glow, a grey outline and a silver flash that fade once it has faded in.
namespace vornak::game::bestiary_page {
namespace {

using namespace bestiary_browser;

constexpr double kDefaultScale = 3;
/// The portrait's bottom edge stands this far above the text box.
constexpr double kAboveTextBox = 200;
/// The ribbon's centre line stands this far above the text box.
constexpr double kRibbonAboveTextBox = 90;
constexpr double kRibbonUnit = 10;
constexpr double kRibbonMarkSpacing = 4;
constexpr double kHaloShade = 4210752;
constexpr double kFogGrey = 8421504;
constexpr double kRevealDecay = 0.1;

/// The design offsets of the halo's three elliptical rings, outermost first.
constexpr double kPortraitRings[][2] = {{6, 5}, {4, 3}, {2, 1}};

class Portrait {
  public:
    Portrait(GameCode& code, const PageFrame& frame) : m_code(code), m_frame(frame) {}

    void Draw() {
        m_code.Line(4);
        const Value icon = ShownField(m_code, "icon");
        if (!IconExists(icon)) return;
        m_icon = icon;
        const Value scale =
            m_code.Script(scr_ds_map_get, m_code.Self(var::bestiary_data),
                          EntryPrefix(m_code, m_code.Self(var::current_entry)) + "scale", kDefaultScale);
        m_code.Line(5);
        Place(scale.real());
        m_code.Line(6);
        const double fade = Value(m_code.Self(var::icon_fade)).real();
        for (int32_t i = 0; i < kHaloDirections; ++i)
            for (const auto& ring : kPortraitRings)
                Copy(m_frame.xoff[i] * ring[0], m_frame.yoff[i] * ring[1], kHaloShade, 0.1 * fade);
        m_code.Line(7);
        const bool locked = m_code.Call(builtin::ds_map_find_value, m_code.Self(var::current_bestiary),
                                        m_code.Self(var::current_entry)) == kLocked;
        const bool revealing = m_code.Self(var::reveal_alpha) > 0;
        const bool black = locked || (revealing && m_code.Self(var::icon_fade) < 1);
        m_code.Line(8);
        Copy(0, 0, black ? kBlack : kWhite, fade);
        m_code.Line(9);
        if (revealing) Reveal(fade);
    }

  private:
    /// Checks the sprite once per entry shown: a missing one would be reported by every copy.
    bool IconExists(const Value& icon) {
        if (m_code.Self(var::icon_exists) == kIconUnchecked) {
            m_code.Self(var::icon_exists) = m_code.Call(builtin::sprite_exists, icon);
            if (!m_code.Self(var::icon_exists))
                m_code.Call(builtin::show_debug_message,
                            "[Warning] Bestiary icon " + m_code.Call(builtin::string, icon) + " missing");
        }
        return bool{m_code.Self(var::icon_exists)};
    }

    /// The portrait's centre at design x 960 plus the slide, its bottom edge on its line,
    /// whatever the sprite's origin.
    void Place(double scale) {
        const double width = m_code.Call(builtin::sprite_get_width, m_icon).real();
        const double height = m_code.Call(builtin::sprite_get_height, m_icon).real();
        const double xoffset = m_code.Call(builtin::sprite_get_xoffset, m_icon).real();
        const double yoffset = m_code.Call(builtin::sprite_get_yoffset, m_icon).real();
        m_x = kPageWidth * 0.5 + Value(m_code.Self(var::icon_offset_x)).real() +
              (xoffset - width * 0.5) * scale;
        m_y = kPageHeight - (Value(m_code.Self(var::text_box_height)).real() + kAboveTextBox) +
              (yoffset - height) * scale;
        m_xscale = scale * m_frame.scaleX;
        m_yscale = scale * m_frame.scaleY;
        m_subimage = m_code.Self(var::current_frame);
    }

    void Copy(double dx, double dy, double colour, double alpha) const {
        m_code.Call(builtin::draw_sprite_ext, m_icon, m_subimage, (m_x + dx) * m_frame.scaleX,
                    (m_y + dy) * m_frame.scaleY, m_xscale, m_yscale, 0, colour, alpha);
    }

    /// Rings of copies at `outer`, `outer` − 4 ... 4 steps out, each at `strength` / (steps / 2).
    void Rings(double outer, double strength) const {
        for (int32_t i = 0; i < kHaloDirections; ++i)
            for (double j = outer; j > 0; j -= 4)
                Copy(m_frame.xoff[i] * j, m_frame.yoff[i] * j, kWhite, strength / (j * 0.5));
    }

    void Reveal(double fade) {
        const Value reveal = m_code.Self(var::reveal_alpha);
        const double strength = reveal.real() * fade;
        m_code.Call(builtin::gpu_set_blendmode, kBlendAdd);
        Rings(24, strength * 0.25);
        m_code.Call(builtin::gpu_set_blendmode, kBlendNormal);
        m_code.Call(builtin::gpu_set_fog, Value::Bool(true), kFogGrey, 0, 1);
        Rings(16, strength * 0.075);
        m_code.Call(builtin::gpu_set_fog, Value::Bool(false), kWhite, 0, 0);
        Copy(0, 0, kWhite, 1);
        m_code.Call(builtin::gpu_set_blendmode, kBlendAdd);
        Copy(0, 0, kSilver, reveal.real() * 2);
        m_code.Call(builtin::gpu_set_blendmode, kBlendNormal);
        if (m_code.Self(var::icon_fade) >= 1)
            m_code.Self(var::reveal_alpha) -= reveal * kRevealDecay * m_code.Global(var::delta);
    }

    GameCode& m_code;
    const PageFrame& m_frame;
    Value m_icon;
    Value m_subimage;
    double m_x = 0;
    double m_y = 0;
    double m_xscale = 0;
    double m_yscale = 0;
};

} // namespace

void DrawPortrait(GameCode& code, const PageFrame& frame) {
    Portrait(code, frame).Draw();
}

RibbonAnchors RibbonAnchorsOf(const GameCode& code, const PageFrame& frame) {
    const double step = kRibbonUnit * frame.scaleX;
    return {kPageWidth * 0.5 * frame.scaleX,
            (kPageHeight - (Value(code.Self(var::text_box_height)).real() + kRibbonAboveTextBox)) *
                frame.scaleY,
            step, -(step * kRibbonMarkSpacing) * (Value(code.Self(var::current_entry_max)).real() * 0.5)};
}

} // namespace vornak::game::bestiary_page
