/*
 * Moves cards between a wheel of unequipped cards and a row of slots, spends level points on them
 * and drives the cursor, one step at a time. The wheel list holds card maps while the slot list
 * holds card numbers, with 0 for an empty slot, so a move between them converts one into the
 * other. Levels and slots are written to the game state data at once, but the player's stats are
 * rebuilt only on leaving. Latches kept on the instance make a held confirm or sideways key act
 * once.
 */
#include "game/blessings/blessing_keys.h"
#include "game/blessings/blessing_screen.h"
#include "game/boot/data_slots.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"

// The blessing screen's step: leave, upgrade, equip or unequip, the easing of its animations and
// the latched moves of the cursor, in that order.
namespace vornak::game {
namespace {

using namespace blessing_screen;

constexpr double kKeyE = 69;
/// Trophy row "familiar", for a card raised to the top level.
constexpr double kFamiliarTrophy = 1;
constexpr double kRefusedShake = 32;
/// The wheel's turn animation shows at most this many card steps of a jump.
constexpr double kMaxTurn = 6;

class BlessingScreenStep {
  public:
    BlessingScreenStep(CInstance* self, CInstance* other)
        : m_code("wzl_Object_obj_blessings_Step_0", self, other),
          m_pad(m_code.On(obj::obj_gamepad_handler, var::gp_players, 0).Get()) {}

    void Run() {
        m_code.Line(1);
        // The close frees both lists, so nothing after it may run.
        if (Leave()) return;
        m_code.Line(2);
        if (m_code.Call(builtin::keyboard_check_pressed, kKeyE) ||
            m_code.Call(builtin::gamepad_button_check_pressed, m_pad, input::kFace3))
            Upgrade();
        m_code.Line(3);
        Confirm();
        m_code.Line(4);
        Ease();
        m_code.Line(5);
        MoveAlongArea();
        m_code.Line(6);
        ChangeArea();
    }

  private:
    bool Pressed(ScriptFn predicate) const { return m_code.Script(predicate, m_pad) > 0.5; }
    // Opposite directions pressed together cancel to 0, which the callers treat as no press.
    int32_t Direction(ScriptFn towards, ScriptFn away) const {
        return (m_code.Script(towards, m_pad) - m_code.Script(away, m_pad)).int32();
    }
    Value Wheel() const { return m_code.Self(var::card_list); }
    Value Slots() const { return m_code.Self(var::card_slots); }
    // Gives -1 for an empty wheel, and Clamp passes that on to card_i.
    Value LastWheelIndex() const { return Value(ListSize(m_code, Wheel()) - 1); }
    // The upper bound is applied last and wins when the bounds cross: value 0 with bounds 0 and -1
    // gives -1.
    Value Clamp(const Value& value, const Value& low, const Value& high) const {
        return m_code.Call(builtin::min, high, m_code.Call(builtin::max, low, value));
    }
    void WriteSlot(const Value& card, const Value& slot) const {
        m_code.Script(scr_data_write, "blessing", CardField(m_code, card, blessing_property::kKey) + "slot",
                      slot, kGameStateSlot);
    }

    bool Leave() {
        if (!Pressed(scr_back_menu) && !m_code.Self(var::go_back)) return false;
        m_code.Self(var::go_back) = 0;
        // Levels and slots changed on this screen reach the stats here, before the profile is
        // saved.
        m_code.Script(scr_player_stats_update);
        m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
        PlaySound(m_code, snd::snd_490);
        m_code.Call(builtin::instance_destroy);
        return true;
    }

    // A level costs as many points as its own number: going from level 2 to 3 needs 3 points and
    // takes 3. A card numbered 0 and a card already at the top level are refused like a lack of
    // points.
    void Upgrade() {
        const Value card = ShownCard(m_code);
        const Value key = CardField(m_code, card, blessing_property::kKey);
        const Value next = CardLevel(m_code, card) + 1;
        const Value points = m_code.On(obj::obj_levelup_handler, var::player_level_points);
        const bool allowed = points >= next && CardField(m_code, card, blessing_property::kNumber) != 0 &&
                             next <= kBlessingTopLevel;
        if (!allowed) {
            PlaySound(m_code, snd::snd_488);
            m_code.Self(var::point_error_x) = kRefusedShake;
            return;
        }
        if (next == kBlessingTopLevel) {
            PlaySound(m_code, snd::snd_509);
            m_code.Script(scr_trophy_unlock, kFamiliarTrophy);
        } else {
            PlaySound(m_code, snd::snd_507, next * 0.1 + 1);
        }
        // Inside With, Self means the level-up handler, so the points come off the same field that
        // was compared above.
        m_code.With(obj::obj_levelup_handler, [&] { m_code.Self(var::player_level_points) -= next; });
        m_code.Script(scr_data_write, "blessing", key + "lvl", next, kGameStateSlot);
    }

    void Confirm() {
        if (!Pressed(scr_use_menu)) {
            m_code.Self(var::key_use) = 1;
            return;
        }
        if (m_code.Self(var::selected_card_section) == kSlotRow && m_code.Self(var::key_use) == 1) {
            // The latch must drop before the wheel test below. Unequipping selects the wheel, so
            // with key_use still set that test would pass and equip a card again in the same step.
            m_code.Self(var::key_use) = 0;
            UnequipSelected();
        }
        if (m_code.Self(var::selected_card_section) == kWheel && m_code.Self(var::key_use)) {
            m_code.Self(var::key_use) = 0;
            EquipCurrent();
        }
    }

    /// The wheel keeps card-number order, whatever handles the card maps have.
    void PutOnWheel(const Value& card) const {
        const Value number = CardField(m_code, card, blessing_property::kNumber);
        int32_t place = 0;
        // The size test comes first so that the read stays inside the list. With 2, 5 and 9 on the
        // wheel, card 7 goes in at index 2, and a card above them all is appended.
        while (place < ListSize(m_code, Wheel()) &&
               CardField(m_code, ListAt(m_code, Wheel(), place), blessing_property::kNumber) < number)
            ++place;
        m_code.Call(builtin::ds_list_insert, Wheel(), place, card);
    }

    void UnequipSelected() {
        const Value slot = m_code.Self(var::selected_card_slot);
        const Value number = ListAt(m_code, Slots(), slot);
        if (number == 0) {
            PlaySound(m_code, snd::snd_488);
            return;
        }
        const Value card = CardOfNumber(m_code, number);
        WriteSlot(card, -1);
        PlaySound(m_code, snd::snd_506);
        PutOnWheel(card);
        m_code.Call(builtin::ds_list_replace, Slots(), slot, 0);
        // Equipping the last card left card_i at -1. With a card back on the wheel the clamp makes
        // it 0, so the turn below is measured from a real index.
        m_code.Self(var::card_i) = Clamp(m_code.Self(var::card_i), 0, LastWheelIndex());
        m_code.Self(var::selected_card_section) = kWheel;
        const Value old = m_code.Self(var::card_i);
        m_code.Self(var::card_i) = m_code.Call(builtin::ds_list_find_index, Wheel(), card);
        // The turn starts as far off as the cursor jumped, within the cap: going from index 1 to
        // 10 adds 6 instead of 9, and Ease brings it back to 0.
        m_code.Self(var::card_switch_offset) += Clamp(m_code.Self(var::card_i) - old, -kMaxTurn, kMaxTurn);
    }

    void EquipCurrent() {
        // The first slot holding 0 is taken, wherever the slot cursor last stood; -1 means the row
        // is full.
        const Value free = m_code.Call(builtin::ds_list_find_index, Slots(), 0);
        if (free == -1) {
            PlaySound(m_code, snd::snd_488);
            return;
        }
        const Value index = m_code.Self(var::card_i);
        const Value card = ListAt(m_code, Wheel(), index);
        WriteSlot(card, free);
        m_code.Call(builtin::ds_list_replace, Slots(), free,
                    CardField(m_code, card, blessing_property::kNumber));
        m_code.Call(builtin::ds_list_delete, Wheel(), index);
        // The cursor follows the card to the slot row, so a wheel emptied by this is not left
        // selected.
        m_code.Self(var::selected_card_section) = kSlotRow;
        m_code.Self(var::selected_card_slot) = free;
        // The next card has moved into index, so the cursor can stay there. Taking index 4 of five
        // cards leaves four, and the clamp gives 3.
        m_code.Self(var::card_i) = Clamp(index, 0, LastWheelIndex());
        PlaySound(m_code, snd::snd_508);
    }

    // Each value covers a share of its remaining distance, scaled by delta: at delta 1 a card
    // offset of 4 becomes 3, then 2.25. Cursor moves come later in the step, so their offsets are
    // first eased in the next one.
    void Ease() {
        const Value delta = m_code.Global(var::delta);
        m_code.Self(var::card_switch_offset) =
            m_code.Call(builtin::lerp, m_code.Self(var::card_switch_offset), 0, delta * 0.25);
        m_code.Self(var::background_effect_alpha) =
            m_code.Call(builtin::lerp, m_code.Self(var::background_effect_alpha), 1, delta * 0.05);
        m_code.Self(var::card_section_off) =
            m_code.Call(builtin::lerp, m_code.Self(var::card_section_off),
                        m_code.Self(var::selected_card_section) * 48, delta * 0.5);
    }

    void Moved() {
        m_code.Self(var::background_effect_alpha) = 0.1;
        PlaySound(m_code, snd::snd_495);
    }

    void MoveAlongArea() {
        const int32_t h = Direction(scr_right_menu, scr_left_menu);
        if (h == 0) {
            m_code.Self(var::can_press) = 1;
            return;
        }
        if (!m_code.Self(var::can_press)) return;
        m_code.Self(var::can_press) = 0;
        if (m_code.Self(var::selected_card_section) == kWheel) {
            const Value old = m_code.Self(var::card_i);
            m_code.Self(var::card_i) = Clamp(old + h, 0, LastWheelIndex());
            // At either end of the wheel the index stays the same, and neither the turn nor the
            // sound starts.
            if (m_code.Self(var::card_i) == old) return;
            m_code.Self(var::card_switch_offset) += h;
            Moved();
        } else if (m_code.Self(var::selected_card_section) == kSlotRow) {
            const Value old = m_code.Self(var::selected_card_slot);
            m_code.Self(var::selected_card_slot) =
                Clamp(old + h, 0, m_code.Self(var::available_card_slots) - 1);
            if (m_code.Self(var::selected_card_slot) != old) Moved();
        }
    }

    // The direction is stored as the section itself, so a held key finds the section already equal
    // and does nothing more, without a latch. The wheel cannot be entered while empty, as
    // confirming there would have no card to read.
    void ChangeArea() {
        const int32_t v = Direction(scr_up_menu, scr_down_menu);
        if (v == 0 || m_code.Self(var::selected_card_section) == v) return;
        if (v != -1 && ListSize(m_code, Wheel()) < 1) return;
        m_code.Self(var::background_effect_alpha) = 0.1;
        m_code.Self(var::selected_card_section) = v;
        PlaySound(m_code, snd::snd_495);
    }

    // Must stay declared before m_pad, whose initialiser reads through it.
    GameCode m_code;
    Value m_pad;
};

} // namespace

void obj_blessings_Step_0(CInstance* self, CInstance* other) {
    BlessingScreenStep(self, other).Run();
}

} // namespace vornak::game
