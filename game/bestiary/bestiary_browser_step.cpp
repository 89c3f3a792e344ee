#include "game/bestiary/bestiary_browser.h"
#include "game/registry/game_functions.h"

// The bestiary browser's step: back, the portrait's animation, the moves between entries with
// key repeat, the loading of the entry shown and the scrolling of its text, in that order.
namespace vornak::game {
namespace {

using namespace bestiary_browser;

constexpr double kRepeatDelay = 10;
constexpr double kRepeatInterval = 2;
/// A blocked move nudges the portrait; a move to another entry slides it in from this far.
constexpr double kNudge = 16;
constexpr double kSlide = 164;
constexpr double kScrollStep = 40;
/// A held scroll direction repeats from this many steps on.
constexpr double kScrollRepeat = 30;
/// The text starts this far low on each entry and glides up.
constexpr double kTextStart = 15;
/// The deepest scroll leaves this much of the text box below the text's last line.
constexpr double kScrollFloor = 35;
constexpr double kScrollEase = 0.85;
/// The text is wrapped at this share of the text box's width.
constexpr double kWrapShare = 0.9;
/// The text surface is this much taller than the measured text.
constexpr double kSurfaceBelowText = 20;

class BestiaryBrowserStep {
  public:
    BestiaryBrowserStep(CInstance* self, CInstance* other)
        : m_code("wzl_Object_obj_bestiary_Step_0", self, other),
          m_pad(m_code.On(obj::obj_gamepad_handler, var::gp_players, 0).Get()) {}

    void Run() {
        if (!m_code.Self(var::setup)) return;
        m_code.Line(1);
        // The destroy event frees the records the rest of the step reads.
        if (Back()) return;
        m_code.Line(2);
        m_code.Self(var::current_frame) += m_code.Self(var::current_anim_speed) * m_code.Global(var::delta);
        m_code.Line(3);
        MoveBetweenEntries();
        m_code.Line(4);
        if (Changed()) m_code.Self(var::icon_offset_x) = Moved() * kNudge;
        m_code.Line(5);
        m_code.Self(var::current_entry) = Clamp(m_code.Self(var::current_entry), 0, LastEntry());
        m_code.Line(6);
        if (Changed()) ShowEntry();
        // A category without entries has no text to scroll.
        if (!EntryLoaded(m_code)) return;
        m_code.Line(7);
        Scroll();
    }

  private:
    Value Held(ScriptFn towards, ScriptFn away) const {
        return m_code.Script(towards, m_pad) - m_code.Script(away, m_pad);
    }
    Value Clamp(const Value& value, const Value& low, const Value& high) const {
        return m_code.Call(builtin::clamp, value, low, high);
    }
    Value LastEntry() const { return m_code.Self(var::current_entry_max); }
    Value Moved() const { return m_code.Self(var::current_entry) - m_code.Self(var::previous_entry); }
    bool Changed() const { return m_code.Self(var::previous_entry) != m_code.Self(var::current_entry); }
    Value Records() const { return m_code.Self(var::current_bestiary); }
    void PlaySound(int32_t sound) const { m_code.Script(scr_audio_sfx_play_centered, sound, 1, 1); }

    bool Back() {
        if (m_code.Script(scr_back_menu, m_pad) <= 0.5 && !m_code.Self(var::go_back)) return false;
        m_code.Self(var::go_back) = 0;
        PlaySound(snd::snd_490);
        m_code.Call(builtin::instance_destroy);
        return true;
    }

    void MoveBetweenEntries() {
        const Value h = Held(scr_right_menu, scr_left_menu);
        if (h != m_code.Self(var::horizontal_press)) {
            m_code.Self(var::current_entry) += h;
            m_code.Self(var::horizontal_press) = h;
            m_code.Self(var::horizontal_timer) = kRepeatDelay;
            return;
        }
        if (h == 0) return;
        m_code.Self(var::horizontal_timer) -= m_code.Global(var::delta);
        if (m_code.Self(var::horizontal_timer) > 0) return;
        m_code.Self(var::horizontal_timer) = kRepeatInterval;
        m_code.Self(var::current_entry) =
            Clamp(m_code.Self(var::current_entry) + m_code.Self(var::horizontal_press), 0, LastEntry());
    }

    void ShowEntry() {
        const Value entry = m_code.Self(var::current_entry);
        m_code.Self(var::current_name) = ShownField(m_code, "name");
        m_code.Self(var::current_description) = ShownField(m_code, "description");
        m_code.Self(var::current_anim_speed) = ShownField(m_code, "anim_speed");
        m_code.Self(var::current_frame) = m_code.Script(scr_ds_map_get, m_code.Self(var::bestiary_data),
                                                        EntryPrefix(m_code, entry) + "frame", 0);
        m_code.Self(var::reveal_alpha) = 0;
        m_code.Self(var::update_text) = 1;
        m_code.Self(var::icon_exists) = kIconUnchecked;
        if (m_code.Call(builtin::ds_map_find_value, Records(), entry) == kLocked) {
            m_code.Self(var::current_name) =
                m_code.Script(scr_localization_get_text, "BATCH3", "lore_undiscovered");
            m_code.Self(var::current_description) = "";
        } else if (m_code.Script(scr_ds_map_get, Records(), entry, 0) == kDiscovered) {
            m_code.Self(var::reveal_alpha) = 1;
            m_code.Self(var::save_bestiary) = 1;
            m_code.Call(builtin::ds_map_replace, Records(), entry, kViewed);
        }
        PlaySound(snd::snd_495);
        m_code.Self(var::icon_fade) = 0;
        m_code.Self(var::icon_offset_x) = Moved() * kSlide;
        m_code.Self(var::text_scroll) = kTextStart;
        m_code.Self(var::text_scroll_cur) = kTextStart;
        m_code.Self(var::previous_entry) = entry;
        Measure();
    }

    /// Measures the description as the page draws it, one line taller, and sizes the surface.
    void Measure() {
        m_code.Call(builtin::draw_set_font, m_code.Global(var::font_loading));
        const Value text =
            m_code.Script(scr_text_convert_buttons, m_code.Self(var::current_description) + "\n ");
        m_code.Self(var::text_data) = m_code.Script(scr_draw_text_colors_get_data, 0, 0, text, -1,
                                                    m_code.Self(var::text_box_width) * kWrapShare, -1,
                                                    m_code.Global(var::button_prompts), 1, 1, 1);
        m_code.Script(scr_surface_resize, "text_surface", kPageWidth,
                      TextHeight() + m_code.Self(var::text_box_height) - kSurfaceBelowText);
    }

    Value TextHeight() const { return Value(m_code.Self(var::text_data)).at(2); }

    // Reversing without a neutral step keeps counting from the held count, as the page always did.
    void Scroll() {
        const Value v = Held(scr_up_menu, scr_down_menu);
        if (v == 0) m_code.Self(var::vertical_press) = 0;
        m_code.Self(var::vertical_press) += v;
        const Value held = m_code.Call(builtin::abs, m_code.Self(var::vertical_press));
        if (held == 1 || held - kScrollRepeat * m_code.Global(var::delta) > 0)
            m_code.Self(var::text_scroll) += v * kScrollStep;
        m_code.Self(var::text_scroll) =
            Clamp(m_code.Self(var::text_scroll),
                  m_code.Self(var::text_box_height) - kScrollFloor - TextHeight(), 0);
        m_code.Self(var::text_scroll_cur) +=
            (m_code.Self(var::text_scroll) - m_code.Self(var::text_scroll_cur)) * kScrollEase *
            m_code.Global(var::delta);
    }

    GameCode m_code;
    Value m_pad;
};

} // namespace

void obj_bestiary_Step_0(CInstance* self, CInstance* other) {
    BestiaryBrowserStep(self, other).Run();
}

} // namespace vornak::game
