#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The dialogue box's step: the appear delay, the confirm input, the reveal, the choice keys and
// the selection, the timer, in that order. The reveal counts raw steps; the delay and the timer
// count steps scaled by delta.
namespace vornak::game {
namespace {

/// The digit keys 1 to 9 of the main keyboard row: digit k picks choice k - 1.
constexpr int32_t kFirstDigitKey = 49;
constexpr int32_t kDigitKeys = 9;

class DialogBoxStep {
  public:
    explicit DialogBoxStep(GameCode& code) : m_code(code) {}

    void Run() {
        m_code.Line(1);
        if (!Appeared()) return;
        m_code.Line(2);
        const bool confirmed = Confirm();
        m_code.Line(3);
        if (!confirmed && m_code.Self(var::in_progress))
            m_code.Self(var::char_limit) += m_code.Self(var::progress_speed);
        m_code.Line(4);
        ChoiceKeys();
        m_code.Line(5);
        Selection();
        m_code.Line(6);
        Timer();
    }

  private:
    /// False while the appear delay runs; the box shows in the step the delay has run out.
    bool Appeared() {
        if (m_code.Self(var::visible)) return true;
        if (m_code.Self(var::appear_delay) > 0) {
            m_code.Self(var::appear_delay) -= m_code.Global(var::delta);
            return false;
        }
        m_code.Self(var::visible) = Value::Bool(true);
        return true;
    }

    /// An accepted confirm press completes a line still revealing or goes on; whether one came.
    /// The pad asked is the first player's, slot 0 when no pad handler keeps the players' slots.
    bool Confirm() {
        if (!m_code.Self(var::can_be_destroyed)) return false;
        const bool pads = bool{m_code.Call(builtin::instance_exists, obj::obj_gamepad_handler)};
        const Value pad = pads ? Value(m_code.On(obj::obj_gamepad_handler, var::gp_players, 0)) : Value(0);
        if (!(m_code.Script(scr_use_menu, pad) > 0.5)) return false;
        m_code.With(obj::obj_player, [&] { m_code.Self(var::exit_dialog) = 1; });
        if (m_code.Self(var::in_progress)) {
            m_code.Self(var::char_limit) = -1;
            m_code.Self(var::skip) = 1;
            return true;
        }
        const Value choice =
            m_code.Self(var::verse_end) ? Value(m_code.Self(var::selected_choice)) : Value(-1);
        m_code.Script(scr_dialog_active_next, m_code.Self(var::id), choice);
        return true;
    }

    /// Digit k advances with choice k - 1, whatever the box's state.
    void ChoiceKeys() {
        for (int32_t k = 1; k <= kDigitKeys; ++k) {
            if (m_code.Call(builtin::keyboard_check_pressed, kFirstDigitKey + k - 1))
                m_code.Script(scr_dialog_active_next, m_code.Self(var::id), k - 1);
        }
    }

    /// Down and Up move the selection, held within the visible choices (-1 with none).
    void Selection() {
        if (m_code.Call(builtin::keyboard_check_pressed, input::kKeyDown))
            m_code.Self(var::selected_choice) += 1;
        if (m_code.Call(builtin::keyboard_check_pressed, input::kKeyUp))
            m_code.Self(var::selected_choice) -= 1;
        const Value choices = m_code.Call(builtin::array_length_1d, m_code.Self(var::verse_choices));
        m_code.Self(var::selected_choice) = m_code.Call(
            builtin::min, choices - 1, m_code.Call(builtin::max, m_code.Self(var::selected_choice), 0));
    }

    void Timer() {
        if (!(m_code.Self(var::timer) >= 0)) return;
        m_code.Self(var::timer) -= m_code.Global(var::delta);
        if (m_code.Self(var::timer) <= 0) m_code.Call(builtin::instance_destroy);
    }

    GameCode& m_code;
};

} // namespace

void obj_active_dialog_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_active_dialog_Step_0", self, other);
    DialogBoxStep step(code);
    step.Run();
}

} // namespace vornak::game
